#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole processes of `vespra --chart`: a chart of the shipped settings into a PNG, a zoomed
# chart of a city centred on a star, a printed map rendered into a PNG page and the object
# panel as text, each timed from start to exit. `vespra --version` runs in the same rounds as
# the floor: what starting the program costs before it does anything. The commands take
# turns in every round, so that a busy machine slows them all alike; reports the median and
# best wall time of each.
#
# usage: bench/startup/chart_command.sh [vespra binary] [rounds]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(realpath "${1:-$root/build/bin/vespra}")
rounds=${2:-50}

if [ ! -x "$bin" ]; then
  echo "vespra is not built ($bin): run make first." >&2
  exit 1
fi

work=$(mktemp -d /tmp/vespra-chart-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
export PC_CLOCK="2026-12-24 21:00:00" PC_DATA="$root/data"
unset PC_PRINTER PC_ADAPTER

commands=(
  "--version"
  "--chart -o chart.png"
  "--chart --city denver --center sirius --field 30 -o zoom.png"
  "--chart --city denver --print epson -o page.png"
  "--info sirius --city denver"
)

# Once, to see that the chart is really drawn.
"$bin" --chart -o chart.png
if ! file chart.png | grep -q "640 x 480"; then
  echo "vespra --chart did not write a 640 x 480 chart ($(file -b chart.png))" >&2
  exit 1
fi

for round in $(seq "$rounds"); do
  for i in "${!commands[@]}"; do
    read -r -a args <<<"${commands[$i]}"
    start=$(date +%s%N)
    "$bin" "${args[@]}" >/dev/null
    end=$(date +%s%N)
    echo "$i $(((end - start) / 1000))" >>times
  done
done

for i in "${!commands[@]}"; do
  awk -v i="$i" '$1 == i { print $2 / 1000 }' times | sort -n | awk -v name="vespra ${commands[$i]}" '
    { w[NR] = $1 } END {
      median = NR % 2 ? w[(NR + 1) / 2] : (w[NR / 2] + w[NR / 2 + 1]) / 2
      printf "%-70s median %5.1f ms, best %5.1f ms\n", name, median, w[1] }'
done
echo "($rounds rounds)"
