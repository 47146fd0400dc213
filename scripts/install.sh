#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built programs under PREFIX (below $DESTDIR when set) and writes the list of
# what the install added, DESTDIR included, that scripts/uninstall.sh removes again: every
# file, then every folder the install had to make (a line ending in "/"). A list left by an
# earlier install is kept in the new one, so that installing again does not forget the
# folders the first install made (this time they were there already).
# usage: [DESTDIR=...] scripts/install.sh BUILD PREFIX [LIST]   (LIST: BUILD/installed-files.txt)
set -eu
export LC_ALL=C
build=$1
prefix=$2
list=${3:-$build/installed-files.txt}
destdir=${DESTDIR:-}
# A relative DESTDIR would mean different folders to cmake and to the list.
[ -n "$destdir" ] && destdir=$(realpath -m "$destdir")
root=$(realpath -m "$destdir$prefix")

# The folders there before: those below the installation root, and the root's own parents.
existing=$(mktemp)
trap 'rm -f "$existing"' EXIT
{
  [ -d "$root" ] && find "$root" -type d
  d=$root
  while [ "$d" != / ]; do
    [ -d "$d" ] && echo "$d"
    d=$(dirname "$d")
  done
} | sort -u > "$existing"

DESTDIR=$destdir cmake --install "$build" --prefix "$prefix"

# cmake's own manifest leaves DESTDIR out, and packaging rewrites it: keep a list of our own.
# (cmake ends its last line without a line end; awk gives every line one.)
awk -v d="$destdir" '{ print d $0 }' "$build/install_manifest.txt" > "$list.new"
while IFS= read -r f; do
  d=$(dirname "$f")
  while [ "$d" != / ]; do
    echo "$d"
    d=$(dirname "$d")
  done
done < "$list.new" | sort -u | comm -23 - "$existing" | sed 's|$|/|' >> "$list.new"
[ -f "$list" ] && cat "$list" >> "$list.new"
sort -u "$list.new" > "$list.all"
# Files first, then folders, as the list has always been written.
{ grep -v '/$' "$list.all" || true; grep '/$' "$list.all" || true; } > "$list"
rm -f "$list.new" "$list.all"
echo "Installed under $destdir$prefix; the list of what was added is $list"
