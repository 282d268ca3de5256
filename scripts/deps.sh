#!/usr/bin/env bash
# The one list of Debian/Ubuntu packages Veyra needs, and veyra_install_deps, which installs
# only those that are missing. Sourced by run.sh and test.sh; run it alone to install them all.
# run.sh installs only what building and running need: the build packages, and the display ones
# where there is no display.

VEYRA_BUILD_PACKAGES=(
    g++ cmake ninja-build pkg-config
    mold                                # links in a fraction of the default linker's time
    qt6-base-dev libgl-dev libcanberra-dev libxcb-shape0-dev
    fp-utils                            # chmcmd compiles the help file
    fonts-dejavu-core                   # the pictures' lettering; a minimal system has no fonts at all
    fonts-liberation                    # a metric-compatible stand-in for "times new roman" and "arial"
)
# A private X display with real per-pixel transparency, for a machine without a display.
VEYRA_DISPLAY_PACKAGES=(xvfb xcompmgr)
VEYRA_TEST_PACKAGES=(
    xdotool x11-utils                   # end-to-end tests drive and inspect the windows
    openbox mutter dbus-daemon          # the end-to-end tests again under real window managers
    x11-xserver-utils                   # xrandr: two monitors on one virtual screen
    locales                             # the de_DE sources: numbers are read under a decimal-comma locale
    desktop-file-utils appstream        # the installed menu entry and AppStream file are validated
    dpkg-dev file                       # dpkg-shlibdeps and file: CPack works out the package's dependencies
    clang libclang-rt-14-dev            # scripts/fuzz.sh: libFuzzer and the sanitizer runtimes for clang
    g++-mingw-w64-x86-64-posix          # scripts/windows-check.sh: the Windows build compile-checked with MinGW-w64
)
# Only scripts/wm-matrix.sh needs these: the two other window managers it tries.
VEYRA_WM_MATRIX_PACKAGES=(xfwm4 kwin-x11)
VEYRA_PACKAGES=("${VEYRA_BUILD_PACKAGES[@]}" "${VEYRA_DISPLAY_PACKAGES[@]}" "${VEYRA_TEST_PACKAGES[@]}")

# Prints the packages of the arguments that are not installed, one a line.
veyra_missing_packages() {
    local package
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null) == ii* ]] || echo "$package"
    done
}

# Installs what is missing of the arguments, or of VEYRA_PACKAGES when there are none.
veyra_install_deps() {
    local wanted=("$@")
    ((${#wanted[@]} > 0)) || wanted=("${VEYRA_PACKAGES[@]}")
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "This is not a Debian-based system; install the equivalents of: ${wanted[*]}" >&2
        return 1
    fi
    local missing
    mapfile -t missing < <(veyra_missing_packages "${wanted[@]}")
    ((${#missing[@]} == 0)) && return 0

    echo "Installing the missing packages: ${missing[*]}"
    local update=(apt-get update)
    local install=(apt-get install -y --no-install-recommends "${missing[@]}")
    if ((EUID == 0)); then
        DEBIAN_FRONTEND=noninteractive "${update[@]}" &&
            DEBIAN_FRONTEND=noninteractive "${install[@]}"
    elif command -v sudo >/dev/null 2>&1; then
        sudo env DEBIAN_FRONTEND=noninteractive "${update[@]}" &&
            sudo env DEBIAN_FRONTEND=noninteractive "${install[@]}"
    else
        echo "Missing packages and no sudo. As root, run:" >&2
        echo "  apt-get update && ${install[*]}" >&2
        return 1
    fi
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
    set -euo pipefail
    veyra_install_deps
fi
