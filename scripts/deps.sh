#!/usr/bin/env bash
# Installs the Debian packages a target needs, or says how to.
# usage: scripts/deps.sh build|test|package
set -u
build_pkgs="cmake g++ make pkg-config libsdl2-dev zlib1g-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev"
# The test suite also rebuilds the data and fonts from their source packages, checks the
# ephemeris against an independent one, decodes GIFs with giflib, drives a real window, and
# plans the build with Ninja as well.
test_pkgs="ninja-build console-data console-setup-linux xplanet kstars-data stellarium-data python3-ephem libgif-dev giflib-tools imagemagick netpbm xvfb xdotool xauth clang libclang-rt-14-dev"
# The Debian package reads its dependencies with dpkg-shlibdeps; the tests build it and check
# the desktop entries and manual pages.
package_pkgs="dpkg-dev file binutils"
test_pkgs="$test_pkgs $package_pkgs desktop-file-utils librsvg2-bin man-db groff-base x11-utils"

want="$build_pkgs"
[ "${1:-build}" = test ] && want="$build_pkgs $test_pkgs"
[ "${1:-build}" = package ] && want="$build_pkgs $package_pkgs"

missing=""
for p in $want; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq --no-install-recommends $missing || exit 1
else
  echo "Missing packages. Install them with:"
  echo "  sudo apt-get install -y$missing"
  exit 1
fi
