#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Removes exactly what an install added (the list of scripts/install.sh): its files, then
# the folders it made, deepest first, each only when it is empty, so that a file another
# program put there since keeps its folder. Folders that were there before stay.
# usage: scripts/uninstall.sh LIST
set -u
export LC_ALL=C
list=$1
if [ ! -f "$list" ]; then
  echo "Nothing to uninstall: $list is missing (make install writes it)."
  exit 1
fi
status=0
while IFS= read -r f || [ -n "$f" ]; do
  case $f in
    '' | */) continue ;;
  esac
  if [ -e "$f" ] || [ -L "$f" ]; then
    rm -f -- "$f" || status=1
  fi
done < "$list"
# A folder sorts before the folders inside it, so the reverse order is the deepest first.
grep '/$' "$list" | sort -r | while IFS= read -r d; do
  rmdir -- "$d" 2> /dev/null || true
done
[ $status = 0 ] && rm -f -- "$list" && echo "Removed the files and folders listed in $list."
exit $status
