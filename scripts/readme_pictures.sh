#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Rebuilds the README's pictures, docs/status.png and docs/chart.png, from the headless
# presenter: the status screen of the first start, and the chart it plots.
# usage: scripts/readme_pictures.sh [BUILD]   (BUILD defaults to build)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
vespra=$build/bin/vespra
[ -x "$vespra" ] || { echo "vespra is not built yet ($vespra); run make first."; exit 1; }

work=$(mktemp -d /tmp/readme_pictures.XXXXXX)
trap 'rm -rf "$work"' EXIT
# An evening in August, from a folder of its own, so that no saved configuration interferes.
# The space bar leaves the title and instructions screen; the status screen opens on
# "P: Plot the sky", which Enter takes.
(cd "$work" && PC_VIDEO=headless PC_SHOTS="$work" PC_CLOCK="2024-08-12 22:00:00" \
   PC_KEYS=' {WAIT 1}{SHOT status}{ENTER}{WAIT 10}{SHOT chart}{QUIT}' \
   env -u PC_DATA "$vespra")
for name in status chart; do
  [ -f "$work/$name.png" ] || { echo "no $name snapshot was taken"; exit 1; }
  cp "$work/$name.png" "$here/docs/$name.png"
  echo "wrote docs/$name.png"
done
