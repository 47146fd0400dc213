#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages format without a single warning, in groff's strictest mode and in man.
# usage: man_test.sh MANFOLDER   (exit 77: skipped, groff or man is not installed)
set -u
dir=$1
for tool in groff man; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }
for page in vespra.1 piktor.1; do
  out=$(groff -ww -man -z "$dir/$page" 2>&1)
  [ -z "$out" ] || fail "groff: $page: $out"
  out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$dir/$page" 2>&1 > /dev/null)
  [ -z "$out" ] || fail "man: $page: $out"
  # Every section a user looks for.
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$dir/$page" 2> /dev/null)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS ENVIRONMENT FILES EXAMPLES; do
    echo "$text" | grep -q "^$section" || fail "$page has no $section section"
  done
done
echo "manual pages format cleanly"
