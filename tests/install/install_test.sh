#!/usr/bin/env bash
# make install into a temporary DESTDIR: the files land under PREFIX, both programs start
# from an unrelated folder, headless and in a window, and find their data; make uninstall
# then removes exactly what was installed.
# usage: install_test.sh BUILD SOURCE VESPRA
set -u
build=$1
src=$2
reference_vespra=$3
. "$(dirname "$0")/installed_checks.sh"

dest=$work/dest
prefix=/opt/stellaro-test
DESTDIR=$dest "$src/scripts/install.sh" "$build" "$prefix" "$work/installed.txt" > "$work/install.log" 2>&1 \
  || fail "install failed: $(cat "$work/install.log")"
# A file of another program that happens to share a folder with ours.
touch "$dest$prefix/bin/someone-else"

check_files "$dest$prefix"
check_headless "$dest$prefix"
check_windows "$dest$prefix"

[ "$(grep -c . "$work/installed.txt")" -gt 20 ] || fail "the list of installed files is short"
grep -v "^$dest$prefix/" "$work/installed.txt" && fail "files listed outside the DESTDIR"
"$src/scripts/uninstall.sh" "$work/installed.txt" > "$work/uninstall.log" 2>&1 \
  || fail "uninstall failed: $(cat "$work/uninstall.log")"
left=$(cd "$dest" && find . -type f | sort)
[ "$left" = "./${prefix#/}/bin/someone-else" ] || fail "uninstall left or took: $left"
[ ! -e "$dest$prefix/share/stellaro" ] || fail "the data folder is still there"
[ ! -e "$dest$prefix/share/doc/stellaro" ] || fail "the documentation folder is still there"
[ ! -e "$work/installed.txt" ] || fail "the list of installed files was kept"
echo "installed, run from elsewhere and uninstalled"
