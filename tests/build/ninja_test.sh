#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The project configures and plans its whole build with Ninja too, which refuses a build
# graph where two rules make the same file.
# usage: ninja_test.sh CMAKE SOURCE   (exit 77: skipped, ninja is not installed)
set -u
cmake=$1 src=$2
command -v ninja > /dev/null || { echo "skipped: ninja is not installed"; exit 77; }
work=$(mktemp -d /tmp/stellaro-ninja.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$cmake" -S "$src" -B "$work" -G Ninja > "$work/configure.log" 2>&1 || { cat "$work/configure.log"; echo "FAIL: configure"; exit 1; }
ninja -C "$work" -n > "$work/plan.log" 2>&1 || { tail -5 "$work/plan.log"; echo "FAIL: ninja cannot plan the build"; exit 1; }
echo "ok: the build configures and plans with Ninja"
