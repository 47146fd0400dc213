#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Side by side: the benchmarks of two builds (say one of main and one of a branch), run in
# turns on the same machine, so that a shared, noisy machine slows both alike. Each round
# runs every benchmark of both builds once (Google Benchmark repetitions, median); the table
# gives for each benchmark the median over the rounds of both builds and their ratio.
#
# usage: bench/compare.sh BEFORE_BUILD_DIR AFTER_BUILD_DIR [rounds] [repetitions]
# e.g.   bench/compare.sh ../main/build build 5
set -eu
before=$(realpath "$1")
after=$(realpath "$2")
rounds=${3:-5}
reps=${4:-5}
benches="piktor_gif_bench vespra_chart_bench astro_bench"

work=$(mktemp -d /tmp/bench-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT

for round in $(seq "$rounds"); do
  for b in $benches; do
    for side in before after; do
      dir=$before
      [ "$side" = after ] && dir=$after
      bin="$dir/bin/$b"
      if [ ! -x "$bin" ]; then
        echo "missing $bin" >&2
        exit 1
      fi
      # name, median real time, unit
      "$bin" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
          --benchmark_format=csv 2>/dev/null |
        awk -F, -v side="$side" -v round="$round" '$1 ~ /_median"$/ {
          name = $1; gsub(/"/, "", name); sub(/_median$/, "", name)
          print side, name, $3, $5, round }' >>"$work/results"
    done
  done
done

# The median of each benchmark over the rounds, per side, then the table.
awk '
  { key = $2; v[$1, key, ++n[$1, key]] = $3; unit[key] = $4; if (!(key in seen)) { seen[key] = 1; order[++k] = key } }
  function median(side, key,   m, i, j, t, a) {
    m = n[side, key]
    for (i = 1; i <= m; i++) a[i] = v[side, key, i]
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
  }
  END {
    printf "%-36s %14s %14s %8s\n", "benchmark (median of rounds)", "before", "after", "after/before"
    for (i = 1; i <= k; i++) {
      key = order[i]; b = median("before", key); a = median("after", key)
      printf "%-36s %11.4g %-2s %11.4g %-2s %8.3f\n", key, b, unit[key], a, unit[key], a / b
    }
  }' "$work/results"

# Within one run of one build: giflib's time over the viewer's on the same picture, the
# median of the rounds.
awk '
  $2 ~ /^(viewerDecode|giflibSlurp)\// {
    split($2, p, "/"); t[$1, p[1], p[2], $5] = $3
    if (!((p[2]) in seen)) { seen[p[2]] = 1; order[++k] = p[2] }
    if ($5 > rounds) rounds = $5 }
  function ratio(side, pic,   i, j, m, x, a) {
    m = 0
    for (i = 1; i <= rounds; i++)
      if ((side, "viewerDecode", pic, i) in t) a[++m] = t[side, "giflibSlurp", pic, i] / t[side, "viewerDecode", pic, i]
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) { x = a[i]; a[i] = a[j]; a[j] = x }
    return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
  }
  END {
    if (!k) exit
    print ""
    printf "%-36s %14s %14s\n", "GIF decoding: giflib time / viewer", "before", "after"
    for (i = 1; i <= k; i++) printf "%-36s %13.2fx %13.2fx\n", order[i], ratio("before", order[i]), ratio("after", order[i])
  }' "$work/results"
