#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages a target needs, or says how to.
# usage: scripts/deps.sh build|test|package|data|pictures
set -u
build_pkgs="cmake g++ make pkg-config libsdl2-dev zlib1g-dev libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev"
# The source catalogs the data files are made from (make data): the bright stars of xplanet,
# the star names, cities, deep-sky objects, constellation lines and boundaries of
# kstars-data, the deep-sky catalog and the IAU's star names of stellarium-data. The test
# that rebuilds the data files byte for byte runs where they are installed and is skipped
# elsewhere: kstars-data alone is some 80 MB to fetch, for that test only.
data_pkgs="xplanet kstars-data stellarium-data dpkg-dev"
# Source packages whose published tables make data reads, unpacked as /usr/src/NAME (the test
# that rebuilds the tables runs where they are): astronomical-almanac for Moshier's periodic
# terms of Pluto. `apt-get source` needs a deb-src line in the APT sources.
data_sources="astronomical-almanac"
# The pictures of the gallery (make pictures): xplanet renders the Moon and Venus with the
# surface maps of stellarium-data, which also has two galaxies' images; endless-sky-data has
# NASA's pictures of five planets; netpbm makes the GIFs.
pictures_pkgs="xplanet stellarium-data endless-sky-data netpbm"
# The test suite also rebuilds the fonts (from console-setup-linux's public-domain console
# fonts) and the pictures from their source packages, checks the ephemeris against
# independent ones (rewriting the references with PyEphem, ERFA and
# numpy where kstars-data is there too), decodes GIFs with giflib, drives a real window,
# and plans the build with Ninja as well; the precession is checked against ERFA's.
test_pkgs="ninja-build console-setup-linux $pictures_pkgs python3-ephem python3-erfa python3-numpy liberfa-dev libgif-dev giflib-tools imagemagick xvfb xdotool xauth clang libclang-rt-14-dev"
# The Debian package is built with debhelper (dpkg-buildpackage); the tests build it twice to
# compare the bytes, run lintian on it, and check
# the desktop entries (desktop-file-validate, appstreamcli, librsvg for the scalable icons), the manual
# pages (groff, man) and the installed programs' windows (xprop).
package_pkgs="dpkg-dev debhelper fakeroot file binutils"
test_pkgs="$test_pkgs $package_pkgs lintian desktop-file-utils appstream librsvg2-bin man-db groff-base x11-utils"
# The desktop test runs the window under a window manager with a German keyboard layout,
# sees whether the pointer shows (XFixes) and measures the peak memory.
test_pkgs="$test_pkgs openbox x11-xkb-utils libxfixes-dev time"

sources=""
case "${1:-build}" in
  build) want="$build_pkgs" ;;
  test) want="$build_pkgs $test_pkgs" ;;
  package) want="$build_pkgs $package_pkgs" ;;
  data) want="$build_pkgs $data_pkgs"; sources="$data_sources" ;;
  pictures) want="$pictures_pkgs" ;;
  *) echo "usage: scripts/deps.sh build|test|package|data|pictures" >&2; exit 2 ;;
esac

missing=""
for p in $want; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
missing_sources=""
for s in $sources; do
  [ -d "/usr/src/$s" ] || missing_sources="$missing_sources $s"
done
[ -z "$missing$missing_sources" ] && exit 0

if [ "$(id -u)" != 0 ]; then
  if [ -n "$missing" ]; then
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends$missing"
  fi
  for s in $missing_sources; do
    echo "Missing source package $s. Unpack it with:"
    echo "  cd \$(mktemp -d) && apt-get source $s && sudo mv $s-*/ /usr/src/$s"
  done
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq || true
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  apt-get install -y -qq --no-install-recommends $missing || exit 1
fi
for s in $missing_sources; do
  echo "Unpacking the source of $s into /usr/src/$s"
  unpack=$(mktemp -d) && chmod 755 "$unpack" || exit 1
  if ! (cd "$unpack" && apt-get source -qq "$s" > /dev/null); then
    echo "apt-get source $s failed: add a deb-src line for Debian's archive to the APT sources" >&2
    rm -rf "$unpack"
    exit 1
  fi
  folder=$(find "$unpack" -mindepth 1 -maxdepth 1 -type d -name "$s-*" | head -n 1)
  [ -n "$folder" ] && mv "$folder" "/usr/src/$s"
  rm -rf "$unpack"
  [ -d "/usr/src/$s" ] || exit 1
done
