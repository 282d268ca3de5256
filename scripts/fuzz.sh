#!/usr/bin/env bash
# Fuzzes the settings-file reader and writer with libFuzzer under the address and undefined-behaviour
# sanitizers, starting from the fixture files.
#   scripts/fuzz.sh [seconds] [libFuzzer options...]   seconds: 60 by default, 0 for no limit
#   scripts/fuzz.sh smoke [libFuzzer options...]       the test command's short run, the same every time
# Builds with clang into build/fuzz; the corpus grows in build/fuzz/corpus and any input that breaks
# the target is saved as build/fuzz/crash-*, timeout-* or leak-*. Exits non-zero on a finding.
# A timed run starts from a random seed (libFuzzer prints it: "INFO: Seed: N"); `-seed=N` repeats it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mode=${1:-60}
shift || true

source scripts/deps.sh
veyra_install_deps

cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz

# A use after free shows within one input, so a small quarantine of freed memory finds it as well, and
# keeps a run of millions of inputs from growing to gigabytes.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}
# A settings file is read at start-up and written one key at a time: a second for one input is a hang,
# and a couple of kilobytes hold many lines of every kind.
options=(-timeout=10 -max_len=2048 -print_final_stats=1 -dict=tests/fuzz/profile.dict
    -artifact_prefix=build/fuzz/)

if [[ $mode == smoke ]]; then
    # The same seed, the same number of inputs and the fixtures alone to start from: its verdict depends
    # on the code only, not on the machine's speed or on what earlier runs left in a corpus. Nothing
    # is read back from the corpus folder during the run (-reload=0; by default it is, every second), and
    # Qt's hashes take a fixed seed, so the same inputs are tried in the same order every time.
    seed=${VEYRA_FUZZ_SEED:-1213}
    runs=${VEYRA_FUZZ_RUNS:-200000}
    corpus=$(mktemp -d "${TMPDIR:-/tmp}/veyra-fuzz.XXXXXX")
    trap 'rm -rf "$corpus"' EXIT
    echo "fuzz smoke run: seed $seed, $runs inputs from tests/platform/fixtures (VEYRA_FUZZ_SEED, VEYRA_FUZZ_RUNS)"
    QT_HASH_SEED=0 build/fuzz/profile_fuzz -seed="$seed" -runs="$runs" -reload=0 "${options[@]}" "$@" \
        "$corpus" tests/platform/fixtures
    exit
fi

mkdir -p build/fuzz/corpus
build/fuzz/profile_fuzz -max_total_time="$mode" "${options[@]}" "$@" build/fuzz/corpus tests/platform/fixtures
