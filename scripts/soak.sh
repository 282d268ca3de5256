#!/usr/bin/env bash
# The settings-file soak: a writing process killed at random moments, every time followed by a check
# that the file is whole and parses, and two processes writing keys at once, checked for lost keys.
# The same tests run in the test suite with a few rounds; here they run long.
#   scripts/soak.sh [kills] [keys per writer]   1000 and 1000 by default
# Uses the sanitized test build in build/test, as scripts/test.sh does.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
kills=${1:-1000}
keys=${2:-1000}
seed=${VEYRA_SOAK_SEED:-$((RANDOM * 32768 + RANDOM + 1))}

source scripts/deps.sh
veyra_install_deps

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEYRA_WERROR=ON -DVEYRA_SANITIZE=ON >/dev/null
cmake --build build/test --target profile_crash_safety_test profile_concurrency_test

# Qt Test ends a test function after five minutes; these take longer.
export QTEST_FUNCTION_TIMEOUT=$((24 * 3600 * 1000))
echo "Killing a writer $kills times (moments from seed $seed; VEYRA_SOAK_SEED=$seed repeats them)"
VEYRA_SOAK_KILLS=$kills VEYRA_SOAK_SEED=$seed tests/isolated.sh build/test/bin/profile_crash_safety_test \
    aWriterKilledAtRandomMomentsNeverLeavesATornFile
echo "Two writers, $keys keys each"
VEYRA_SOAK_KEYS=$keys tests/isolated.sh build/test/bin/profile_concurrency_test twoWritersAtOnceLoseNoKey
