#!/usr/bin/env bash
# Compile-checks the Windows build on this machine: configures the project as a Windows build with
# MinGW-w64 (cmake/WindowsCheckToolchain.cmake) into build/windows-check, then compiles every source
# file that build compiles with -fsyntax-only, using the commands CMake wrote for it: its definitions,
# the project's warnings as errors, and Qt's headers as system headers, so only Qt's own warnings are
# silenced. Nothing is linked or run: no Qt for Windows can be installed here, and Debian's Qt 6
# headers stand in for it. Exits non-zero when any file fails.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
source scripts/deps.sh
veyra_install_deps

build=build/windows-check
qt_dir="$(pkg-config --variable=libdir Qt6Core)/cmake/Qt6"
if ! configure_log=$(cmake -S . -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/WindowsCheckToolchain.cmake" -DQt6_DIR="$qt_dir" \
    -DVEYRA_WERROR=ON -DVEYRA_BUILD_TESTS=OFF -DVEYRA_BUILD_BENCH=OFF 2>&1); then
    echo "$configure_log" >&2
    echo "windows-check: the Windows configure failed" >&2
    exit 1
fi

source scripts/syntax-check-build.sh
# The precompiled Qt headers are those of cmake/WindowsCheckQt.cmake.
syntax_check_build windows-check "$build" gch "the Windows build"
