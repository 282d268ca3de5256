#!/usr/bin/env bash
# Runs one test program with a private home, config and runtime folder, headless by default.
set -euo pipefail
scratch=$(mktemp -d "${TMPDIR:-/tmp}/veyra-test.XXXXXX")
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config" "$scratch/runtime"
chmod 0700 "$scratch/runtime"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
export QT_QPA_PLATFORM="${VEYRA_TEST_QPA:-offscreen}"
"$@"
