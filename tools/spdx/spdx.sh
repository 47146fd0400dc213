#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the line "SPDX-License-Identifier: GPL-3.0-or-later" at the head of every source file
# of ours (C++, C, CMake, shell, Python, the Makefile and debian/rules, the manual pages),
# in the file's own comment form: the first line, or the second after a "#!" line. A file
# that already has an SPDX line keeps it. Third-party data that we compile in keeps its own
# terms (debian/copyright) and gets no line: the font tables of tools/mkfont.
#
# usage: tools/spdx/spdx.sh [--check] [FILE...]
#   Without FILEs, every file git tracks in this tree (or, outside a git checkout, every
#   file below it but the build folders). --check changes nothing: it lists the source
#   files without the line and fails if there are any.
set -eu
export LC_ALL=C
top=$(cd "$(dirname "$0")/../.." && pwd)
tag="SPDX-License-Identifier: GPL-3.0-or-later"
check=false
if [ "${1:-}" = --check ]; then check=true; shift; fi

# The comment that carries the line in each kind of file; nothing for files that are not
# source files of ours.
comment_of() {
  case $1 in
    pc/display/font_*.cpp) ;;   # console fonts' glyphs, under their own terms
    .ci/*) ;;                   # the CI runner's script is left as it is
    *.cpp | *.h | *.hpp | *.cc | *.c) echo "//" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake) echo "#" ;;
    *.sh | *.py | Makefile | */Makefile | debian/rules) echo "#" ;;
    man/*.[1-9]) echo '.\"' ;;
  esac
}

files() {
  if [ $# -gt 0 ]; then
    printf '%s\n' "$@"
  elif git -C "$top" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
    git -C "$top" ls-files
  else
    (cd "$top" && find . -type f ! -path './build*' ! -path './obj-*' ! -path './.git/*' | sed 's|^\./||' | sort)
  fi
}

missing=0 added=0
while IFS= read -r f; do
  c=$(comment_of "$f")
  [ -n "$c" ] || continue
  path=$top/$f
  [ -f "$path" ] || continue
  head -3 "$path" | grep -q 'SPDX-License-Identifier:' && continue
  if $check; then
    echo "no SPDX line: $f"
    missing=$((missing + 1))
    continue
  fi
  line="$c $tag"
  tmp=$(mktemp)
  if head -1 "$path" | grep -q '^#!'; then
    { head -1 "$path"; echo "$line"; tail -n +2 "$path"; } > "$tmp"
  else
    { echo "$line"; cat "$path"; } > "$tmp"
  fi
  cat "$tmp" > "$path"   # keeps the file's mode
  rm -f "$tmp"
  added=$((added + 1))
done < <(cd "$top" && files "$@")

if $check; then
  [ "$missing" = 0 ] || { echo "$missing source files without the SPDX line (tools/spdx/spdx.sh adds it)"; exit 1; }
  echo "every source file has its SPDX line"
else
  echo "added the SPDX line to $added files"
fi
