#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the pictures folder has its paragraph in the folder's CREDITS, with a
# licence of the short list we ship under: public domain, GPL-2+, GPL-3+, CC-BY-*,
# CC-BY-SA-*, or the project's own (GPL-3+). A picture made from a package's image names
# the package and the file, which must be that package's own (dpkg -L), and quotes the
# package's copyright file, whose words the quote must be. What Stellaro draws itself is
# under the project's licence. Where a named package is not installed, its file and quote
# cannot be looked at and are reported as skipped.
# usage: credits_check.sh PICTURES_FOLDER
set -u
export LC_ALL=C.UTF-8
folder=${1:?usage: credits_check.sh PICTURES_FOLDER}
credits=$folder/CREDITS
failures=0 checked=0 skipped=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ -f "$credits" ] || { echo "FAIL: $credits is missing"; exit 1; }

# The paragraphs: each starts with "Files:"; fields are "Name: value", a field's further
# lines begin with a space. Written out as one record per paragraph, fields split by \037.
records=$(awk '
  function flush() { if (files != "") print files "\037" source "\037" license "\037" section "\037" quote; files = source = license = section = quote = ""; field = "" }
  /^Files:/   { flush(); files = substr($0, 8); field = "files"; next }
  /^Source:/  { source = substr($0, 9); field = "source"; next }
  /^License:/ { license = substr($0, 10); field = "license"; next }
  /^Section:/ { section = substr($0, 10); field = "section"; next }
  /^Quote:/   { field = "quote"; next }
  /^[A-Za-z-]+:/ { field = ""; next }
  /^ /        { if (field == "quote") quote = quote " " $0; next }
  END { flush() }' "$credits")
[ -n "$records" ] || { echo "FAIL: no paragraphs in $credits"; exit 1; }

squeeze() { tr -s ' \t\n' '   ' | sed 's/^ //; s/ $//'; }

allowed() {
  case $1 in
    public-domain | GPL-2+ | GPL-3+) return 0 ;;
    CC-BY-SA-[0-9]* | CC-BY-[0-9]*) return 0 ;;
  esac
  return 1
}

# The paragraph of each file: the first whose patterns match its name.
declare -A used
while IFS= read -r -d '' path; do
  name=$(basename "$path")
  found=
  n=0
  while IFS=$'\037' read -r files source license section quote; do
    n=$((n + 1))
    for pattern in $files; do
      # shellcheck disable=SC2254
      case $name in $pattern) found=$n ;; esac
    done
    [ -n "$found" ] && break
  done <<< "$records"
  if [ -z "$found" ]; then fail "$name has no paragraph in CREDITS"; continue; fi
  used[$found]=1
  checked=$((checked + 1))
done < <(find "$folder" -maxdepth 1 -type f -print0 | sort -z)

n=0
while IFS=$'\037' read -r files source license section quote; do
  n=$((n + 1))
  [ -n "${used[$n]:-}" ] || fail "the paragraph of \"$files\" names no file of the folder"
  allowed "$license" || fail "$files: licence \"$license\" is not one we ship under"
  case $source in
    "drawn by "* | "the project's own"*)
      [ "$license" = GPL-3+ ] || fail "$files: what we make ourselves is GPL-3+, not $license"
      continue ;;
  esac
  package=${source%%:*} file=${source#*: }
  [ "$package" != "$source" ] && [ "${file#/}" != "$file" ] || { fail "$files: the source \"$source\" is not PACKAGE: /FILE"; continue; }
  copyright=/usr/share/doc/$package/copyright
  case $section in
    "$copyright"*) ;;
    *) fail "$files: the section \"$section\" is not in $copyright" ;;
  esac
  [ -n "$quote" ] || fail "$files: no quote of $copyright"
  if ! dpkg-query -W -f='${Status}' "$package" 2> /dev/null | grep -q "install ok installed"; then
    echo "skipped: $package is not installed, so $file and the quote of $copyright were not looked at"
    skipped=$((skipped + 1))
    continue
  fi
  dpkg -L "$package" | grep -qxF "$file" || fail "$files: $file is not a file of $package"
  [ -f "$file" ] || fail "$files: $file is missing"
  grep -qF -- "$(printf '%s' "$quote" | squeeze)" <(squeeze < "$copyright") \
    || fail "$files: the quote is not the words of $copyright: $(printf '%s' "$quote" | squeeze)"
done <<< "$records"

echo "$checked files with their credits, $skipped sources skipped"
[ "$failures" = 0 ] || { echo "$failures failures"; exit 1; }
