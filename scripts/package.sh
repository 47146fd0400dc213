#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages of this source tree with dpkg-buildpackage (debian/): stellaro
# and its debug symbols, stellaro-dbgsym, written to OUTPUT. The build runs in a copy of the
# tree's files (with any changes not yet committed) in a scratch folder, so that nothing is
# written beside the tree; SOURCE_DATE_EPOCH is the time of the last commit, so that two
# builds of one commit give the same bytes.
# usage: scripts/package.sh OUTPUT [JOBS]
set -eu
export LC_ALL=C.UTF-8
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
jobs=${2:-$(nproc)}
for tool in dpkg-buildpackage dpkg-parsechangelog dh; do
  command -v "$tool" > /dev/null || { echo "package: $tool is missing (scripts/deps.sh package)" >&2; exit 2; }
done
version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
work=$(mktemp -d /tmp/stellaro-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
tree=$work/stellaro-$version
mkdir -p "$tree"
if git -C "$src" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  (cd "$src" && git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
     tar --null -T - -cf -) | tar -xf - -C "$tree"
  export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct)}
else
  (cd "$src" && tar --exclude='./build*' --exclude='./obj-*' --exclude='./stellaro*.deb' -cf - .) | tar -xf - -C "$tree"
fi
echo "Building the Debian package of stellaro $version (SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-from debian/changelog})"
if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}" \
        dpkg-buildpackage -b -us -uc) > "$work/build.log" 2>&1; then
  tail -40 "$work/build.log" >&2
  echo "package: dpkg-buildpackage failed" >&2
  exit 1
fi
for deb in "$work"/*.deb; do
  mv "$deb" "$out/"
  echo "$out/$(basename "$deb")"
done
