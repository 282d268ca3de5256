#!/usr/bin/env bash
# The test command: installs what is missing, builds a debug build with warnings as errors and
# the address and undefined-behaviour sanitizers into build/test, runs every test, compile-checks the
# benchmark, the Windows build and src/ with Clang, and runs the settings-file fuzz target over a fixed
# set of inputs.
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

# The checks that need no test display run beside the build and the tests at the lowest priority, so
# they take the processor time the build's last links and the end-to-end tests' waits leave over.
# Each writes its output to a log of its own, printed after the tests, and its time to the summary.
mkdir -p build
checks_times=build/checks-times.txt
: >"$checks_times"
# check_beside <name> <command...>: runs the command in the background, niced; its job id is in $!.
check_beside() {
    local name=$1
    shift
    (
        renice -n 19 -p "$BASHPID" >/dev/null
        start=$SECONDS
        check_status=0
        "$@" >"build/$name.log" 2>&1 || check_status=$?
        echo "$name $((SECONDS - start)) s" >>"$checks_times"
        exit "$check_status"
    ) &
}
# end_check <name> <pid>: waits for a check started by check_beside and prints its output.
end_check() {
    local check_status=0
    wait "$2" || check_status=$?
    echo "=== $1 ==="
    cat "build/$1.log"
    return "$check_status"
}

# No Qt for Windows can be installed here: the Windows build is compiled with MinGW-w64, not linked.
check_beside windows-check bash scripts/windows-check.sh
windows_check=$!
# A short run of the settings-file fuzz target, the same inputs every time; scripts/fuzz.sh alone runs
# it for longer from a random seed. And src/ compiled with Clang, whose warnings GCC's build does not
# show.
fuzz=""
clang_check=""
if command -v clang++ >/dev/null 2>&1; then
    check_beside fuzz bash scripts/fuzz.sh smoke
    fuzz=$!
    check_beside clang-check bash scripts/clang-check.sh
    clang_check=$!
fi

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEYRA_WERROR=ON -DVEYRA_SANITIZE=ON
status=0
cmake --build build/test || status=$?
step_done build

# The benchmark is not built into the sanitized build (no test runs it); its sources are compiled with
# the build's own commands, checked only, so that they keep up with the code they measure.
bench_check() {
    local commands=build/test/syntax-commands.txt
    cmake -DBUILD_DIR="$PWD/build/test" -DSOURCE_DIR="$PWD" -DOUTPUT="$commands" -P cmake/WindowsCheckCommands.cmake
    if ! grep -q "$PWD/bench/" "$commands"; then
        echo "bench-check: the build has no compile commands for bench/" >&2
        return 1
    elif ! grep "$PWD/bench/" "$commands" | bash scripts/syntax-check.sh; then
        echo "bench-check: the benchmark does not compile (see FAILED above)" >&2
        return 1
    fi
}

if ((status == 0)); then
    check_beside bench-check bench_check
    bench_check_job=$!
    (cd build/test && ctest --output-on-failure -j "$(nproc)") || status=$?
    step_done ctest
    end_check bench-check "$bench_check_job" || status=1
fi
end_check windows-check "$windows_check" || status=1
[[ -z $fuzz ]] || end_check fuzz "$fuzz" || status=1
[[ -z $clang_check ]] || end_check clang-check "$clang_check" || status=1
step_done "waiting for the checks"

mapfile -t beside <"$checks_times"
echo "test.sh: ${timings[*]/%/;} beside them: ${beside[*]/%/;} total $SECONDS s, $([[ $status == 0 ]] && echo passed || echo FAILED)"
exit "$status"
