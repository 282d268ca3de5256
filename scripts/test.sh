#!/usr/bin/env bash
# The test command: installs what is missing, builds a debug build with warnings as errors and
# the address and undefined-behaviour sanitizers into build/test, runs every test, compile-checks the
# Windows build, and fuzzes the settings-file reader and writer for half a minute.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/deps.sh
veyra_install_deps

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEYRA_WERROR=ON -DVEYRA_SANITIZE=ON
cmake --build build/test

status=0
(cd build/test && ctest --output-on-failure -j2) || status=$?

# No Qt for Windows can be installed here: the Windows build is compiled with MinGW-w64, not linked.
bash scripts/windows-check.sh || status=$?

# A short run of the settings-file fuzz target; scripts/fuzz.sh alone runs it for longer.
if command -v clang++ >/dev/null 2>&1; then
    bash scripts/fuzz.sh 30 || status=$?
fi
exit "$status"
