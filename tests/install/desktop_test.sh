#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entries pass desktop-file-validate, their AppStream entries appstreamcli's
# strictest validation, and the scalable icons show the same pictures as the PNGs drawn
# beside them (rendered by librsvg).
# usage: desktop_test.sh SOURCE ICONS   (exit 77: skipped, the checkers are not installed)
set -u
src=$1
icons=$2
for tool in desktop-file-validate appstreamcli rsvg-convert compare; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d /tmp/install_desktop.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for p in vespra piktor; do
  out=$(desktop-file-validate "$src/desktop/$p.desktop" 2>&1) || fail "$p.desktop: $out"
  # Hints are advice; any error or warning fails.
  [ -z "$(echo "$out" | grep -v ': hint: ')" ] || fail "$p.desktop: $out"
  out=$(appstreamcli validate --no-net --pedantic "$src/desktop/org.stellaro.$p.metainfo.xml" 2>&1) ||
    fail "org.stellaro.$p.metainfo.xml: $out"

  rsvg-convert -w 256 -h 256 -b '#808080' "$icons/hicolor/scalable/apps/$p.svg" -o "$work/svg.png" \
    || fail "librsvg cannot draw $p.svg"
  # Over the same grey, so that the transparent corners compare too.
  convert "$icons/hicolor/256x256/apps/$p.png" -background '#808080' -flatten "$work/png.png"
  error=$(compare -metric RMSE "$work/svg.png" "$work/png.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
  awk -v e="$error" 'BEGIN { exit !(e + 0 < 0.01) }' || fail "$p.svg and its PNG differ at 256x256 (RMSE $error)"
done
echo "desktop and AppStream entries valid; SVG and PNG icons agree"
