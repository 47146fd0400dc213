#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds vespra and piktor once more with AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build folder of their own, for the monkey runs; later runs rebuild only what changed.
# usage: build_sanitized.sh CMAKE SOURCE BINARY CXX CC
set -u
cmake=$1 src=$2 bin=$3 cxx=$4 cc=$5
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
"$cmake" -S "$src" -B "$bin" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTELLARO_TESTS=OFF -DSTELLARO_BENCH=OFF \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_COMPILER="$cc" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" > "$bin.configure.log" 2>&1 ||
  { cat "$bin.configure.log"; echo "FAIL: configure the sanitizer build"; exit 1; }
# A part of the machine: the rest of the suite runs meanwhile.
jobs=$(( $(nproc) / 2 )); [ "$jobs" -ge 1 ] || jobs=1; [ "$jobs" -le 4 ] || jobs=4
"$cmake" --build "$bin" --target vespra piktor --parallel "$jobs" > "$bin.build.log" 2>&1 ||
  { tail -40 "$bin.build.log"; echo "FAIL: the sanitizer build"; exit 1; }
echo "ok: vespra and piktor built with the sanitizers in $bin"
