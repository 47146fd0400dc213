#!/usr/bin/env bash
# make package: the Debian package holds the installed tree under /usr, depends on the
# package of every shared library the programs need, and its programs, unpacked, start from
# an unrelated folder and find their data.
# usage: package_test.sh BUILD SOURCE VESPRA   (exit 77: skipped, cpack's tools are missing)
set -u
build=$1
src=$2
reference_vespra=$3
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-query file readelf; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
. "$(dirname "$0")/installed_checks.sh"

(cd "$build" && cpack -G DEB -B "$work/pkg") > "$work/cpack.log" 2>&1 || fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/pkg/stellaro_*_*.deb 2> /dev/null | head -1)
[ -n "$deb" ] || fail "no stellaro_VERSION_ARCH.deb: $(cat "$work/cpack.log")"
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

check_files "$work/root/usr"
check_headless "$work/root/usr"
check_windows "$work/root/usr"
echo "package $(basename "$deb"): Depends: $depends"
