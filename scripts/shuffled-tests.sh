#!/usr/bin/env bash
# Runs every unit test program's rows in a random order, each program in its own private folders as
# ctest runs it, to show that no test function or row depends on one run before it. The seed is printed;
# give it back to repeat an order:
#   bash scripts/shuffled-tests.sh [build dir, default build/test] [seed] [name filter, a grep pattern]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/test}
seed=${2:-$RANDOM$RANDOM}
filter=${3:-.}
echo "seed $seed"

# shuf takes its randomness from a stream; the same seed gives the same order.
random_source() { openssl enc -aes-256-ctr -pass pass:"$seed-$1" -nosalt </dev/zero 2>/dev/null; }

failed=()
mapfile -t programs < <(ctest --test-dir "$build" -N -L unit | sed -n 's/^ *Test *#[0-9]*: //p' |
    grep -v '^e2e_' | grep -E -- "$filter")
for name in "${programs[@]}"; do
    binary=$(find "$build" -type f -name "$name" -perm -u+x | head -n 1)
    # A check run by a script (layer_dependencies) has no rows; a program not built is not run.
    [[ -n $binary ]] || { echo "skip $name (no Qt Test program of that name in $build)"; continue; }
    # Every row as function:tag, and every function without rows by its name alone.
    mapfile -t rows < <(QT_QPA_PLATFORM=offscreen "$binary" -datatags 2>/dev/null | awk '
        { fn = $2; if (!(fn in seen)) { seen[fn] = 1; order[++n] = fn }
          if (NF > 2) { tag = $0; sub("^[^ ]+ [^ ]+ ", "", tag); tags[fn] = tags[fn] "\n" fn ":" tag } }
        END { for (i = 1; i <= n; ++i) { fn = order[i];
              if (fn == "initTestCase" || fn == "cleanupTestCase" || fn == "init" || fn == "cleanup") continue;
              if (fn in tags) printf "%s\n", substr(tags[fn], 2); else print fn } }')
    mapfile -t shuffled < <(printf '%s\n' "${rows[@]}" | shuf --random-source=<(random_source "$name"))
    if bash "$root/tests/isolated.sh" "$binary" "${shuffled[@]}" >"/tmp/shuffled-$name.log" 2>&1; then
        echo "ok   $name (${#shuffled[@]} rows)"
    else
        echo "FAIL $name (${#shuffled[@]} rows), see /tmp/shuffled-$name.log"
        failed+=("$name")
    fi
done
if ((${#failed[@]})); then
    echo "failed with seed $seed: ${failed[*]}"
    exit 1
fi
echo "all passed with seed $seed"
