#!/usr/bin/env bash
# The test command: installs what is missing, builds a debug build with warnings as errors and
# the address and undefined-behaviour sanitizers into build/test, and runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/deps.sh
veyra_install_deps

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEYRA_WERROR=ON -DVEYRA_SANITIZE=ON
cmake --build build/test

cd build/test
status=0
ctest --output-on-failure -j2 || status=$?
exit "$status"
