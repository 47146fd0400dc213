#!/usr/bin/env bash
# Installs the built programs under PREFIX (below $DESTDIR when set) and writes the list of
# installed files, DESTDIR included, that scripts/uninstall.sh removes again.
# usage: [DESTDIR=...] scripts/install.sh BUILD PREFIX [LIST]   (LIST: BUILD/installed-files.txt)
set -eu
build=$1
prefix=$2
list=${3:-$build/installed-files.txt}
destdir=${DESTDIR:-}
# A relative DESTDIR would mean different folders to cmake and to the list.
[ -n "$destdir" ] && destdir=$(realpath -m "$destdir")
DESTDIR=$destdir cmake --install "$build" --prefix "$prefix"
# cmake's own manifest leaves DESTDIR out, and packaging rewrites it: keep a copy of our own.
sed "s|^|$destdir|" "$build/install_manifest.txt" > "$list.new"
mv "$list.new" "$list"
echo "Installed under $destdir$prefix; the list of files is $list"
