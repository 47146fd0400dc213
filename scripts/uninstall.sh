#!/usr/bin/env bash
# Removes exactly the files an install listed (scripts/install.sh), then the folders of our
# own that are left empty: the data folder share/stellaro and share/doc/stellaro. Other
# folders (bin, share/applications, the icon theme, the manual) may hold other programs'
# files and stay.
# usage: scripts/uninstall.sh LIST
set -u
list=$1
if [ ! -f "$list" ]; then
  echo "Nothing to uninstall: $list is missing (make install writes it)."
  exit 1
fi
status=0
while IFS= read -r f || [ -n "$f" ]; do
  [ -n "$f" ] || continue
  if [ -e "$f" ] || [ -L "$f" ]; then
    rm -f -- "$f" || status=1
  fi
  dir=$(dirname -- "$f")
  while [[ "$dir" == */share/stellaro || "$dir" == */share/stellaro/* ||
           "$dir" == */share/doc/stellaro ]]; do
    rmdir -- "$dir" 2>/dev/null || break
    dir=$(dirname -- "$dir")
  done
done < "$list"
[ $status = 0 ] && rm -f -- "$list" && echo "Removed the files listed in $list."
exit $status
