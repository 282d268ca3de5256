#!/usr/bin/env bash
# Runs one test program with a private home, config, cache, runtime and temporary folder, headless by
# default, so that no test writes the developer's own picture cache or meets another test's files.
set -euo pipefail
scratch=$(mktemp -d "${TMPDIR:-/tmp}/veyra-test.XXXXXX")
trap 'chmod -R u+w "$scratch" 2>/dev/null; rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/config" "$scratch/cache" "$scratch/runtime" "$scratch/tmp"
chmod 0700 "$scratch/runtime"
# Others may pass through (not list) the scratch folder, so that a test can run a row as nobody.
chmod 0711 "$scratch"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache" \
    XDG_RUNTIME_DIR="$scratch/runtime" TMPDIR="$scratch/tmp"
export QT_QPA_PLATFORM="${VEYRA_TEST_QPA:-offscreen}"
"$@"
