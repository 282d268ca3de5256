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

# The files include what moc writes; Ninja runs moc for each target before its precompiled headers.
mapfile -t precompiled < <(ninja -C "$build" -t targets all | sed -n 's/^\([^:]*cmake_pch\.hxx\.pch\):.*/\1/p')
if ((${#precompiled[@]} == 0)); then
    mapfile -t precompiled < <(ninja -C "$build" -t targets all | sed -n 's/^\([^:]*_autogen\):.*/\1/p')
fi
echo "clang-check: preparing ${#precompiled[@]} targets (moc, precompiled Qt headers)"
ninja -C "$build" -j 2 --quiet "${precompiled[@]}" || {
    echo "clang-check: Qt's headers do not compile with Clang" >&2
    exit 1
}

all="$build/syntax-commands.txt"
commands="$build/src-commands.txt"
cmake -DBUILD_DIR="$PWD/$build" -DSOURCE_DIR="$PWD" -DOUTPUT="$all" -P cmake/WindowsCheckCommands.cmake
# The program's own sources; the tools are the build's helpers.
grep -F " $PWD/src/" "$all" >"$commands" || true
total=$(wc -l <"$commands")
if ((total == 0)); then
    echo "clang-check: the Clang build compiles no file of src/; the configure went wrong" >&2
    exit 1
fi

echo "clang-check: compiling $total source files of src/ (clang++, -fsyntax-only)"
start=$SECONDS
if bash scripts/syntax-check.sh <"$commands"; then
    echo "clang-check: all $total files compile with Clang ($((SECONDS - start)) s)"
else
    echo "clang-check: src/ does not compile with Clang (see FAILED above)" >&2
    exit 1
fi
