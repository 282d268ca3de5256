#!/usr/bin/env bash
# Compiles, checked only (-fsyntax-only), each "<folder><tab><command>" line read from standard input,
# two at a time, with the commands CMake wrote (cmake/WindowsCheckCommands.cmake). Each file's messages
# are printed in one piece, so two files checked at once do not interleave. Exits non-zero when any fails.
#   bash scripts/syntax-check.sh < commands.txt
set -euo pipefail
check_one() {
    local folder=${1%%$'\t'*} command=${1#*$'\t'} output
    if output=$(cd "$folder" && eval "$command -fsyntax-only" 2>&1); then
        [[ -z $output ]] || printf '%s\n' "$output"
        return 0
    fi
    printf 'FAILED: %s\n%s\n' "${command##* }" "$output"
    return 1
}
export -f check_one
xargs -d '\n' -n 1 -P 2 bash -c 'check_one "$1"' _
