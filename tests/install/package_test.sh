#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make package: debhelper builds the Debian package twice from the same tree, in two
# folders, and the two are the same bytes (with its debug symbols in stellaro-dbgsym); the
# package holds the installed tree under /usr, built with Debian's hardening flags, depends
# on the package of every shared library the programs need, passes lintian --pedantic with
# no tag but the overridden ones, and its programs, unpacked, start from an unrelated folder
# and find their data.
# usage: package_test.sh BUILD SOURCE VESPRA   (exit 77: skipped, the packaging tools are missing)
set -u
build=$1
src=$2
reference_vespra=$3
for tool in dpkg-buildpackage dh dpkg-deb dpkg-shlibdeps dpkg-query fakeroot file readelf; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
. "$(dirname "$0")/installed_checks.sh"

for run in one two; do
  "$src/scripts/package.sh" "$work/$run" 4 > "$work/$run.log" 2>&1 || fail "the package build failed: $(cat "$work/$run.log")"
done
deb=$(ls "$work"/one/stellaro_*_*.deb 2> /dev/null | head -1)
[ -n "$deb" ] || fail "no stellaro_VERSION_ARCH.deb: $(cat "$work/one.log")"
dbgsym=$(ls "$work"/one/stellaro-dbgsym_*_*.deb 2> /dev/null | head -1)
[ -n "$dbgsym" ] || fail "no stellaro-dbgsym package: $(ls "$work/one")"
for f in "$deb" "$dbgsym"; do
  cmp -s "$f" "$work/two/$(basename "$f")" || fail "two builds of the same tree differ: $(basename "$f")"
done
[ "$(dpkg-deb -f "$deb" Package)" = stellaro ] || fail "the package is not called stellaro"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version), programs $version"
# Debian's tools take description lines of at most 80 characters.
long=$(dpkg-deb -f "$deb" Description | awk 'length > 80')
[ -z "$long" ] || fail "description lines over 80 characters: $long"

# Every library the programs load comes from a package the Depends line names.
depends=$(dpkg-deb -f "$deb" Depends)
dpkg-deb -x "$deb" "$work/root"
for p in vespra piktor; do
  for lib in $(readelf -d "$work/root/usr/bin/$p" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
    [ -n "$path" ] || fail "$p needs $lib, which this system lacks"
    # dpkg may know the file under /lib or /usr/lib, by the link's name or the file's.
    owner=
    for f in "$path" "$(realpath "$path")"; do
      for candidate in "$f" "${f#/usr}" "/usr$f"; do
        [ -n "$owner" ] || owner=$(dpkg-query -S "$candidate" 2> /dev/null | head -1 | cut -d: -f1)
      done
    done
    [ -n "$owner" ] || fail "no package owns $path"
    echo "$depends" | tr ',' '\n' | grep -q "^ *$owner\( \|$\)" \
      || fail "$p needs $lib from $owner, which Depends ($depends) does not name"
  done
done

# The programs carry Debian's hardening: position independent, stack protector, fortified
# functions, read-only relocations bound at once; their debug symbols are in the -dbgsym.
dpkg-deb -x "$dbgsym" "$work/dbg"
for p in vespra piktor; do
  bin=$work/root/usr/bin/$p
  readelf -h "$bin" | grep -q 'Type: *DYN' || fail "$p is not position independent"
  readelf -d "$bin" | grep -q 'BIND_NOW' || fail "$p is not bound at once"
  readelf -l "$bin" | grep -q 'GNU_RELRO' || fail "$p has no read-only relocations"
  symbols=$(readelf --dyn-syms -W "$bin")
  grep -q '__stack_chk_fail' <<< "$symbols" || fail "$p has no stack protector"
  grep -q '_chk@' <<< "$symbols" || fail "$p calls no fortified functions"
  readelf -S "$bin" | grep -q '\.debug_info' && fail "$p is not stripped"
  id=$(readelf -n "$bin" | sed -n 's/.*Build ID: *//p')
  [ -f "$work/dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] || fail "no debug symbols of $p (build id $id)"
done

if command -v lintian > /dev/null; then
  tags=$(lintian --pedantic -I -E "$deb" "$dbgsym" 2>&1 | grep -v 'running with root privileges')
  [ -z "$tags" ] || fail "lintian: $tags"
else
  echo "lintian check skipped: lintian is not installed"
fi

check_files "$work/root/usr"
check_headless "$work/root/usr"
check_windows "$work/root/usr"
echo "package $(basename "$deb") built twice the same, hardened, lintian-clean: Depends: $depends"
