#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzz targets for as long as asked, a few at a time, and sums up each run:
# executions, seconds, coverage and features, and any finding left in its work folder.
# usage: fuzz_all.sh BUILD SECONDS JOBS [RUNS] [TARGET...]
#   RUNS: stop a target after this many executions as well (0: only the time counts)
#   TARGET: a target's name, as in CMakeLists.txt beside this script (default all)
set -u
build=$(cd "$1" && pwd) seconds=$2 jobs=$3 runs=${4:-0}
shift 4 2>/dev/null || shift $#
here=$(cd "$(dirname "$0")" && pwd)
programs=$build/tests/fuzz/clang/fuzz_targets
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$programs"/fuzz_*; do targets+=("${program##*/fuzz_}"); done
fi
work=$build/tests/fuzz/work
mkdir -p "$work"

run_one() {
  local t=$1 limit=() start
  start=$(date +%s)
  # Findings of earlier runs are kept aside; the summary is about this one.
  if [ -d "$work/$t" ]; then
    mkdir -p "$work/$t/earlier"
    find "$work/$t" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) \
      -exec mv {} "$work/$t/earlier/" \;
  fi
  [ "$runs" != 0 ] && limit=(-runs="$runs")
  "$here/run_fuzz.sh" "$programs/fuzz_$t" "$here/$t/corpus" "$work/$t" \
    "$seconds" "${limit[@]}" > "$work/$t.log" 2>&1
  echo $(( $(date +%s) - start )) > "$work/$t.seconds"
}
export -f run_one
export here build programs work seconds runs

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

status=0
printf '%-17s %12s %8s %8s %8s  %s\n' target executions seconds cov ft findings
for t in "${targets[@]}"; do
  log=$work/$t.log
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | tail -1 | grep -o '[0-9]*$')
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<< "$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<< "$last")
  secs=$(cat "$work/$t.seconds" 2>/dev/null)
  found=$(cd "$work/$t" 2>/dev/null && ls -d crash-* timeout-* oom-* leak-* 2>/dev/null | tr '\n' ' ')
  if grep -qE 'ERROR: (libFuzzer|AddressSanitizer|UndefinedBehaviorSanitizer)|runtime error|SUMMARY:' "$log"; then status=1; fi
  [ -n "$found" ] && status=1
  printf '%-17s %12s %8s %8s %8s  %s\n' "$t" "${execs:-?}" "$secs" "${cov:-?}" "${ft:-?}" "${found:-none}"
done
exit $status
