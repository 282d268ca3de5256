#!/usr/bin/env bash
# Fuzzes the settings-file reader and writer with libFuzzer under the address and undefined-behaviour
# sanitizers, starting from the fixture files.
#   scripts/fuzz.sh [seconds] [libFuzzer options...]   seconds: 60 by default, 0 for no limit
# Builds with clang into build/fuzz; the corpus grows in build/fuzz/corpus and any input that breaks
# the target is saved as build/fuzz/crash-*, timeout-* or leak-*. Exits non-zero on a finding.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
shift || true

source scripts/deps.sh
veyra_install_deps

cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz

mkdir -p build/fuzz/corpus
# A use after free shows within one input, so a small quarantine of freed memory finds it as well, and
# keeps a run of millions of inputs from growing to gigabytes.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}
# A settings file is read at start-up and written one key at a time: a second for one input is a hang,
# and a couple of kilobytes hold many lines of every kind.
build/fuzz/profile_fuzz -max_total_time="$seconds" -timeout=10 -max_len=2048 -print_final_stats=1 \
    -dict=tests/fuzz/profile.dict -artifact_prefix=build/fuzz/ "$@" \
    build/fuzz/corpus tests/platform/fixtures
