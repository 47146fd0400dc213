#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes seed pictures with the real encoders, then fuzzes the GIF decoder for a while.
# usage: run_fuzz.sh FUZZER WORKDIR SECONDS
set -eu
fuzzer=$1 work=$2 seconds=${3:-60}
seeds=$work/seeds corpus=$work/corpus
rm -rf "$seeds" && mkdir -p "$seeds" "$corpus"
convert -size 40x20 pattern:checkerboard GIF87:"$seeds/checker.gif"
convert -size 33x17 -seed 3 plasma:red-blue -colors 16 GIF87:"$seeds/plasma16.gif"
convert -size 64x40 -seed 4 plasma: -colors 256 -interlace GIF GIF87:"$seeds/plasma256i.gif"
convert -size 7x5 xc:white GIF87:"$seeds/white.gif"
ppmpat -g2 -color=rgb:ff/00/00,rgb:00/00/ff 32 16 | pamtogif > "$seeds/gingham.gif" 2>/dev/null
ppmpat -camo 50 30 | pamtogif -interlace > "$seeds/camo.gif" 2>/dev/null
head -c $((24 * 10 * 3)) /dev/urandom > "$work/noise.rgb"
gif2rgb -1 -c 4 -s 24 10 "$work/noise.rgb" > "$seeds/noise4.gif"
# A cut file and one ending in a zero-length block.
head -c 200 "$seeds/camo.gif" > "$seeds/cut.gif"
cp "$seeds/gingham.gif" "$seeds/zeroblock.gif" && truncate -s -2 "$seeds/zeroblock.gif" && printf '\0' >> "$seeds/zeroblock.gif"
"$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 "$corpus" "$seeds"
