#!/usr/bin/env bash
# The package command: installs what is missing, builds a release into build/release and makes the
# Debian package there with CPack, its dependencies worked out by dpkg-shlibdeps. Install it with
#   sudo apt install ./build/release/veyra_<version>_<arch>.deb
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/deps.sh
veyra_install_deps

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEYRA_BUILD_TESTS=OFF
cmake --build build/release
cd build/release
rm -f veyra_*.deb
cpack -G DEB
shopt -s nullglob
packages=(veyra_*.deb)
((${#packages[@]} == 1)) || { echo "cpack made no single veyra package." >&2; exit 1; }
package=$PWD/${packages[0]}
dpkg-deb --info "$package" | sed -n '/Package:/,$p'
echo "Package: $package ($(du -k "$package" | cut -f1) KiB; installed $(dpkg-deb --field "$package" Installed-Size) KiB)"
echo "Install it with: sudo apt install $package"
