#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cold start to the first chart: a fresh headless vespra process, driven by a key script to
# the first chart, where the script runs out and the program ends. Reports the median and
# best wall time and the largest peak memory (maximum resident set size, from
# /usr/bin/time -v) of the runs.
#
# usage: bench/startup/cold_start.sh [vespra binary] [runs]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
bin=$(realpath "${1:-$root/build/bin/vespra}")
runs=${2:-20}
# The keys that reach the first chart from a fresh start: the space bar past the start,
# then P on the status screen.
keys=${COLD_START_KEYS:-" P"}

if [ ! -x "$bin" ]; then
  echo "vespra is not built ($bin): run make first." >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "/usr/bin/time is missing: apt-get install time" >&2
  exit 1
fi

work=$(mktemp -d /tmp/vespra-cold-start-XXXXXX)
trap 'rm -rf "$work"' EXIT
export PC_VIDEO=headless PC_CLOCK="2026-12-22 21:30:00" PC_DATA="$root/data"

# Once with snapshots, to see that the keys really end on the chart: its last screen is a
# graphics screen (640 x 480), not the text screen of the start.
mkdir "$work/shots" "$work/run"
(cd "$work/run" && PC_KEYS="$keys" PC_SHOTS="$work/shots" "$bin" >/dev/null 2>&1) || {
  echo "vespra did not end normally with the keys \"$keys\"" >&2
  exit 1
}
last=$(ls "$work/shots"/vespra-*.png | tail -1)
if ! file "$last" | grep -q "640 x 480"; then
  echo "the keys \"$keys\" do not end on the chart ($(file -b "$last"))" >&2
  exit 1
fi

# Then timed, without snapshots. time -v gives the peak memory; its wall clock counts in
# hundredths of a second, so the wall time is taken around it to the microsecond.
for i in $(seq "$runs"); do
  rm -rf "$work/run" && mkdir "$work/run"
  start=$(date +%s%N)
  (cd "$work/run" && PC_KEYS="$keys" /usr/bin/time -v -o "$work/time-$i" "$bin" >/dev/null 2>&1)
  end=$(date +%s%N)
  echo $(((end - start) / 1000)) >>"$work/walls"
done

# Wall times in milliseconds, sorted, and the largest resident set in kB.
walls=$(awk '{ printf "%.1f\n", $1 / 1000 }' "$work/walls" | sort -n)
rss=$(awk '/Maximum resident set size/ { if ($NF > m) m = $NF } END { print m }' "$work"/time-*)
echo "$walls" | awk -v rss="$rss" '{ w[NR] = $1 } END {
  median = NR % 2 ? w[(NR + 1) / 2] : (w[NR / 2] + w[NR / 2 + 1]) / 2
  printf "cold start to the first chart: median %.0f ms, best %.0f ms over %d runs\n", median, w[1], NR
  printf "peak memory: %.1f MB (maximum resident set size)\n", rss / 1024 }'
