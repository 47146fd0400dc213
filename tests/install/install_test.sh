#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make install into a temporary DESTDIR: the files land under PREFIX, both programs start
# from an unrelated folder, headless and in a window, and find their data; make uninstall
# then removes exactly what was installed: its files and the folders it made, but neither
# a folder that was there before nor one that another program's file now shares.
# usage: install_test.sh BUILD SOURCE VESPRA
set -u
build=$1
src=$2
reference_vespra=$3
. "$(dirname "$0")/installed_checks.sh"

dest=$work/dest
prefix=/opt/stellaro-test
# An empty folder of the desktop entries that was there before.
mkdir -p "$dest$prefix/share/applications"
DESTDIR=$dest "$src/scripts/install.sh" "$build" "$prefix" "$work/installed.txt" > "$work/install.log" 2>&1 \
  || fail "install failed: $(cat "$work/install.log")"
# Each file is installed by one rule.
twice=$(sort "$build/install_manifest.txt" | uniq -d)
[ -z "$twice" ] || fail "installed more than once: $twice"
# A file of another program that happens to share a folder with ours.
touch "$dest$prefix/bin/someone-else"

check_files "$dest$prefix"
check_headless "$dest$prefix"
check_windows "$dest$prefix"

[ "$(grep -c . "$work/installed.txt")" -gt 20 ] || fail "the list of installed files is short"
grep -v '/$' "$work/installed.txt" | grep -v "^$dest$prefix/" && fail "files listed outside the prefix"
grep '/$' "$work/installed.txt" | grep -v "^$dest/" && fail "folders listed outside the DESTDIR"
grep -qx "$dest$prefix/share/stellaro/pictures/" "$work/installed.txt" || fail "the folders made are not listed"
grep -q "^$dest$prefix/share/applications/\$" "$work/installed.txt" && fail "a folder that was there is listed"
"$src/scripts/uninstall.sh" "$work/installed.txt" > "$work/uninstall.log" 2>&1 \
  || fail "uninstall failed: $(cat "$work/uninstall.log")"
left=$(cd "$dest" && find . -type f | sort)
[ "$left" = "./${prefix#/}/bin/someone-else" ] || fail "uninstall left or took: $left"
folders=$(cd "$dest" && find . -type d | sort | tr '\n' ' ')
[ "$folders" = ". ./opt ./opt/stellaro-test ./opt/stellaro-test/bin ./opt/stellaro-test/share ./opt/stellaro-test/share/applications " ] \
  || fail "uninstall left or took folders: $folders"
[ ! -e "$work/installed.txt" ] || fail "the list of installed files was kept"

# Installed twice, as an upgrade does, then uninstalled: the folders the first install made
# go too, though the second found them there; a folder that was there before stays.
for round in 1 2; do
  DESTDIR=$dest "$src/scripts/install.sh" "$build" "$prefix" "$work/installed.txt" > "$work/install.log" 2>&1 \
    || fail "install $round failed: $(cat "$work/install.log")"
done
"$src/scripts/uninstall.sh" "$work/installed.txt" > "$work/uninstall.log" 2>&1 \
  || fail "uninstall after two installs failed: $(cat "$work/uninstall.log")"
left=$(cd "$dest" && find . -type f | sort)
[ "$left" = "./${prefix#/}/bin/someone-else" ] || fail "uninstall after two installs left or took: $left"
empty=$(cd "$dest" && find . -type d -empty | sort | tr '\n' ' ')
[ "$empty" = "./opt/stellaro-test/share/applications " ] || fail "two installs and an uninstall left empty folders: $empty"
echo "installed, run from elsewhere and uninstalled"
