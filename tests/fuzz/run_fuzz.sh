#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzz target for a while: from its seed corpus in the source tree and the corpus
# it has grown in its work folder before. Findings (crash-*, timeout-*, oom-*) are left in
# the work folder and fail the run. Further arguments go to libFuzzer (-runs=N ...).
# usage: run_fuzz.sh FUZZER SEEDS WORKDIR SECONDS [LIBFUZZER-FLAG...]
set -eu
fuzzer=$1 seeds=$2 work=$3 seconds=${4:-30}
shift 4
mkdir -p "$work/corpus"
cd "$work"
exec "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=512 \
  -print_final_stats=1 -artifact_prefix="$work/" "$@" "$work/corpus" "$seeds"
