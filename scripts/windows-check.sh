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

# The precompiled Qt headers of cmake/WindowsCheckQt.cmake; Ninja runs moc for each target first.
mapfile -t precompiled < <(ninja -C "$build" -t targets all | sed -n 's/^\([^:]*cmake_pch\.hxx\.gch\):.*/\1/p')
if ((${#precompiled[@]} > 0)); then
    echo "windows-check: precompiling Qt's headers for ${#precompiled[@]} targets"
    ninja -C "$build" -j 2 --quiet "${precompiled[@]}" || {
        echo "windows-check: Qt's headers do not compile for Windows" >&2
        exit 1
    }
fi

commands="$build/syntax-commands.txt"
cmake -DBUILD_DIR="$PWD/$build" -DSOURCE_DIR="$PWD" -DOUTPUT="$commands" -P cmake/WindowsCheckCommands.cmake
total=$(wc -l <"$commands")
if ((total == 0)); then
    echo "windows-check: the Windows build compiles no source file; the configure went wrong" >&2
    exit 1
fi


echo "windows-check: compiling $total source files of the Windows build (MinGW-w64, -fsyntax-only)"
start=$SECONDS
if bash scripts/syntax-check.sh <"$commands"; then
    echo "windows-check: all $total files compile for Windows ($((SECONDS - start)) s)"
else
    echo "windows-check: the Windows build does not compile (see FAILED above)" >&2
    exit 1
fi
