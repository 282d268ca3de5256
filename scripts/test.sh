#!/usr/bin/env bash
# The test command: installs what is missing, builds a debug build with warnings as errors and
# the address and undefined-behaviour sanitizers into build/test, runs every test, compile-checks the
# benchmark and the Windows build, and runs the settings-file fuzz target over a fixed set of inputs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/deps.sh
veyra_install_deps

timings=()
step_start=$SECONDS
# Adds "<name> <seconds>" for the step that ends now to the summary printed at the end.
step_done() {
    timings+=("$1 $((SECONDS - step_start)) s")
    step_start=$SECONDS
}

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEYRA_WERROR=ON -DVEYRA_SANITIZE=ON
cmake --build build/test
step_done build

status=0
(cd build/test && ctest --output-on-failure -j2) || status=$?
step_done ctest

# The benchmark is not built into the sanitized build (no test runs it); its sources are compiled with
# the build's own commands, checked only, so that they keep up with the code they measure.
commands=build/test/syntax-commands.txt
cmake -DBUILD_DIR="$PWD/build/test" -DSOURCE_DIR="$PWD" -DOUTPUT="$commands" -P cmake/WindowsCheckCommands.cmake
if ! grep -q "$PWD/bench/" "$commands"; then
    echo "bench-check: the build has no compile commands for bench/" >&2
    status=1
elif ! grep "$PWD/bench/" "$commands" | bash scripts/syntax-check.sh; then
    echo "bench-check: the benchmark does not compile (see FAILED above)" >&2
    status=1
fi
step_done bench-check

# No Qt for Windows can be installed here: the Windows build is compiled with MinGW-w64, not linked.
bash scripts/windows-check.sh || status=$?
step_done windows-check

# A short run of the settings-file fuzz target, the same inputs every time; scripts/fuzz.sh alone runs
# it for longer from a random seed.
if command -v clang++ >/dev/null 2>&1; then
    bash scripts/fuzz.sh smoke || status=$?
    step_done fuzz
fi
echo "test.sh: ${timings[*]/%/;} total $SECONDS s, $([[ $status == 0 ]] && echo passed || echo FAILED)"
exit "$status"
