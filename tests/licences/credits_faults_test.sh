#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The credits check finds each fault it is there for: a copy of the shipped pictures with
# one fault put in at a time must fail, naming it; the copy as shipped must pass.
# usage: credits_faults_test.sh PICTURES_FOLDER
set -u
folder=${1:?usage: credits_faults_test.sh PICTURES_FOLDER}
check=$(dirname "$0")/credits_check.sh
work=$(mktemp -d /tmp/credits_faults.XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0

# case NAME EXPECTED-OUTPUT SED-SCRIPT-ON-CREDITS [EXTRA-FILE]
case_of() {
  local name=$1 expected=$2 script=$3 extra=${4:-}
  rm -rf "$work/pictures"
  cp -r "$folder" "$work/pictures"
  sed -i "$script" "$work/pictures/CREDITS"
  [ -n "$extra" ] && touch "$work/pictures/$extra"
  local out
  if out=$("$check" "$work/pictures" 2>&1); then
    echo "FAIL: $name: the check passed"; status=1
  elif ! grep -qF -- "$expected" <<< "$out"; then
    echo "FAIL: $name: expected \"$expected\" in: $out"; status=1
  fi
}

"$check" "$folder" > "$work/clean.txt" 2>&1 || { echo "FAIL: the shipped folder fails: $(cat "$work/clean.txt")"; status=1; }
case_of "a picture without credits" "NEW.GIF has no paragraph" 's/^x//' NEW.GIF
case_of "a licence not on the list" 'licence "CC-BY-NC-3.0"' '/^Files: NGC2903.GIF/,/^$/s/^License: .*/License: CC-BY-NC-3.0/'
case_of "our own drawing under another licence" "what we make ourselves is GPL-3+" '/^Files: SUN.GIF/,/^$/s/^License: .*/License: public-domain/'
case_of "a credit for no file" 'names no file' '$a\
\
Files: GONE.GIF\
Source: the project'"'"'s own text\
Author: nobody\
License: GPL-3+'
if dpkg-query -W -f='${Status}' stellarium-data 2> /dev/null | grep -q "install ok installed"; then
  case_of "a source file the package lacks" "is not a file of stellarium-data" \
    '/^Files: NGC2903.GIF/,/^$/s|^Source: .*|Source: stellarium-data: /usr/share/stellarium/nebulae/default/n9999.png|'
  case_of "a quote that is not the copyright file's" "the quote is not the words" \
    '/^Files: NGC2903.GIF/,/^$/s|License: Creative Commons Attribution 3.0 Unported|License: Creative Commons Attribution 4.0 International|'
else
  echo "skipped: stellarium-data is not installed, so the package checks' faults were not tried"
fi
[ "$status" = 0 ] && echo "every fault found"
exit $status
