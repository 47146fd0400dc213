#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The doors between the layers, from the #include lines: in vespra only the platform and the
# program's mains (the program, and its charts from the command line) name the emulated PC, in piktor only its door and its main; the PC names
# neither program, its devices do not name the presenters, and the two programs name
# nothing of each other; the benchmarks take nothing from the test suites.
# usage: doors_test.sh SOURCE
set -u
src=$1
cd "$src" || exit 1
status=0
# crossing FOLDERS... -- PATTERN -- ALLOWED...: files under FOLDERS that include a header
# matching PATTERN, other than those under ALLOWED, are doors left open.
crossing() {
  local what=$1 pattern=$2; shift 2
  local folders=() allowed=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do folders+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  allowed=("$@")
  local found
  found=$(grep -rlE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"$pattern" "${folders[@]}" 2>/dev/null)
  for f in $found; do
    local ok=0
    for a in "${allowed[@]}"; do case $f in "$a"*) ok=1 ;; esac; done
    if [ $ok = 0 ]; then
      echo "FAIL: $what: $f"
      grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]+\"$pattern" "$f" | sed 's/^/    /'
      status=1
    fi
  done
}
crossing "vespra reaches the PC past its platform" 'pc/' vespra -- vespra/platform/ vespra/main/vespra.cpp \
  vespra/main/chartcli/
crossing "piktor reaches the PC past its door" 'pc/' piktor -- piktor/platform/ piktor/main/main.cpp
crossing "the PC names a program" '(vespra|piktor|desktop)/' pc
crossing "a device of the PC names a presenter" 'pc/host/' pc/display $(ls pc/*.h pc/*.cpp)
crossing "vespra names piktor" 'piktor/' vespra
crossing "piktor names vespra" 'vespra/' piktor
crossing "a benchmark names a test suite" 'tests/' bench
if grep -rn --include=CMakeLists.txt 'CMAKE_SOURCE_DIR}/tests' bench; then
  echo "FAIL: a benchmark reads headers from a test suite's folder"
  status=1
fi
[ $status = 0 ] && echo "ok: every door holds"
exit $status
