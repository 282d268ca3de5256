#!/usr/bin/env bash
# Runs the end-to-end tests that the test command runs under openbox and mutter (tests/e2e/CMakeLists.txt,
# VEYRA_WM_TESTS) under each of openbox (with xcompmgr), xfwm4, mutter and KWin, and prints a table:
# one line per test case, one column per window manager. Installs the window managers that are missing.
#   bash scripts/wm-matrix.sh [window managers...]    (default: openbox xfwm4 mutter kwin)
# The debug build of the test command (build/test) is configured and built if needed. Logs of every run
# are kept in build/test/wm-matrix/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/deps.sh
veyra_install_deps "${VEYRA_PACKAGES[@]}" "${VEYRA_WM_MATRIX_PACKAGES[@]}"

build=build/test
if [[ ! -f $build/build.ninja ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEYRA_WERROR=ON -DVEYRA_SANITIZE=ON
fi
cmake --build "$build" -j2 --target planet veyra-grab veyra-e2e-click-target veyra-e2e-xprobe \
    $(sed -E 's#^([^ ]*/)?([^ /]+)( .*)?$#\2#' "$build/wm-tests.txt" 2>/dev/null || true)
# The list is written at generation time; after the build it names programs that exist.
[[ -f $build/wm-tests.txt ]] || { echo "no $build/wm-tests.txt" >&2; exit 1; }

wms=("$@")
((${#wms[@]} > 0)) || wms=(openbox xfwm4 mutter kwin)
logs=$build/wm-matrix
rm -rf "$logs"
mkdir -p "$logs"

declare -A result   # "case|wm" -> PASS / FAIL / SKIP
cases=()
for wm in "${wms[@]}"; do
    while read -r program functions; do
        [[ -n $program ]] || continue
        name=$(basename "$program")
        log=$logs/$wm-$name.txt
        echo "== $name under $wm" >&2
        # shellcheck disable=SC2086  # the test functions are separate words
        VEYRA_E2E_WM=$wm VEYRA_WM_MATRIX=1 bash tests/isolated.sh "$program" $functions -o "$log,txt" >/dev/null 2>&1 || true
        while IFS= read -r line; do
            status=${line%%:*}
            status=${status//[ !]/}
            case $status in PASS | FAIL | SKIP | XFAIL) ;; *) continue ;; esac
            case_name=${line#*::}
            case_name=${case_name%%)*}
            [[ $case_name == *"("* ]] && case_name="$case_name)"
            [[ $case_name == initTestCase* || $case_name == cleanupTestCase* ]] && continue
            key="$name::$case_name"
            [[ -v "result[$key|$wm]" ]] || { [[ " ${cases[*]-} " == *" $key "* ]] || cases+=("$key"); }
            # A failure of a data row outweighs its pass lines.
            if [[ ${result[$key|$wm]-} != FAIL ]]; then result[$key|$wm]=$status; fi
        done < <(grep -E '^(PASS|FAIL!|SKIP|XFAIL) ' "$log" 2>/dev/null || true)
        # A test program that crashed or timed out leaves no verdict for its later cases.
        grep -qE '^Totals:' "$log" 2>/dev/null || echo "   $name under $wm ended without totals: see $log" >&2
    done < "$build/wm-tests.txt"
done

printf '\n%-100s' "test case"
for wm in "${wms[@]}"; do printf ' %-8s' "$wm"; done
printf '\n'
failures=0
for key in "${cases[@]}"; do
    printf '%-100.100s' "$key"
    for wm in "${wms[@]}"; do
        verdict=${result[$key|$wm]-"-"}
        [[ $verdict == FAIL ]] && failures=$((failures + 1))
        printf ' %-8s' "$verdict"
    done
    printf '\n'
done
echo
echo "$failures failed; logs in $logs"
((failures == 0))
