#!/usr/bin/env bash
# Compile-checks every source file of src/ with Clang: configures the project with clang++ into
# build/clang-check, then compiles each file with -fsyntax-only, using the commands CMake wrote for it:
# its definitions and the project's warnings as errors, as Clang is given them. Clang's warnings are
# found in this pass; nothing is generated or linked. Exits non-zero when any file fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/deps.sh
veyra_install_deps

build=build/clang-check
if ! configure_log=$(cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DVEYRA_WERROR=ON -DVEYRA_BUILD_TESTS=OFF -DVEYRA_BUILD_BENCH=OFF 2>&1); then
    echo "$configure_log" >&2
    echo "clang-check: the Clang configure failed" >&2
    exit 1
fi

source scripts/syntax-check-build.sh
# The program's own sources; the tools are the build's helpers.
syntax_check_build clang-check "$build" pch "src/ with Clang" src
