#!/usr/bin/env bash
# Shared by clang-check.sh and windows-check.sh: after they have configured a build folder, prepares it
# (moc and the precompiled Qt headers, which the files include) and compile-checks its files with
# scripts/syntax-check.sh, using the commands CMake wrote for them. Sourced, not run.
#   syntax_check_build NAME BUILD_FOLDER PCH_SUFFIX WHAT [PATH_FILTER]
# PCH_SUFFIX is the precompiled header's extension (pch for Clang, gch for GCC); WHAT names the files in
# the messages; PATH_FILTER, when given, keeps only the files under that folder of the source tree.
syntax_check_build() {
    local name=$1 build=$2 suffix=$3 what=$4 filter=${5:-}
    local precompiled
    # Ninja runs moc for each target before its precompiled headers; with no precompiled headers,
    # moc is run on its own.
    mapfile -t precompiled < <(ninja -C "$build" -t targets all |
        sed -n "s/^\([^:]*cmake_pch\.hxx\.$suffix\):.*/\1/p")
    if ((${#precompiled[@]} == 0)); then
        mapfile -t precompiled < <(ninja -C "$build" -t targets all | sed -n 's/^\([^:]*_autogen\):.*/\1/p')
    fi
    if ((${#precompiled[@]} > 0)); then
        echo "$name: preparing ${#precompiled[@]} targets (moc, precompiled Qt headers)"
        ninja -C "$build" -j 2 --quiet "${precompiled[@]}" || {
            echo "$name: Qt's headers do not compile in $build" >&2
            return 1
        }
    fi

    local all="$build/syntax-commands.txt" commands="$build/syntax-commands.txt"
    cmake -DBUILD_DIR="$PWD/$build" -DSOURCE_DIR="$PWD" -DOUTPUT="$all" -P cmake/WindowsCheckCommands.cmake
    if [[ -n $filter ]]; then
        commands="$build/filtered-commands.txt"
        grep -F " $PWD/$filter/" "$all" >"$commands" || true
    fi
    local total
    total=$(wc -l <"$commands")
    if ((total == 0)); then
        echo "$name: the build compiles none of $what; the configure went wrong" >&2
        return 1
    fi

    echo "$name: compiling $total source files of $what (-fsyntax-only)"
    local start=$SECONDS
    if bash scripts/syntax-check.sh <"$commands"; then
        echo "$name: all $total files of $what compile ($((SECONDS - start)) s)"
    else
        echo "$name: $what does not compile (see FAILED above)" >&2
        return 1
    fi
}
