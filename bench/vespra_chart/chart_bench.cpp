// SPDX-License-Identifier: GPL-3.0-or-later
// One full 180-degree chart from new projections, and a redraw from the cached ones, in
// the headless presenter.
#include <benchmark/benchmark.h>

#include "sky_setup.h"
#include "vespra/main/animation/animation.h"

namespace {

void fullChart(benchmark::State& state, int16_t action) {
  skytest::SkySession sky;
  if (!sky.start(12, "vga", true)) {
    state.SkipWithError("cannot set up the sky");
    return;
  }
  sky.draw(vespra::newProjections);
  for (auto _ : state) sky.draw(action);
  state.counters["plotted"] = vespra::plotCache.plottedCount;
}

void BM_ChartNewProjections(benchmark::State& state) { fullChart(state, vespra::newProjections); }
void BM_ChartFromCache(benchmark::State& state) { fullChart(state, vespra::redrawCached); }

BENCHMARK(BM_ChartNewProjections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartFromCache)->Unit(benchmark::kMillisecond);

// The chart after a zoom from 180 to 60 degrees at the same centre: every projection anew.
void BM_ChartAfterZoom(benchmark::State& state) {
  skytest::SkySession sky;
  if (!sky.start(12, "vga", true)) {
    state.SkipWithError("cannot set up the sky");
    return;
  }
  sky.draw(vespra::newProjections);
  vespra::viewState.fieldWidth = 60;
  for (auto _ : state) sky.draw(vespra::newProjections);
  state.counters["plotted"] = vespra::plotCache.plottedCount;
}

// One step of the planet animation with the Moon: the solar system computed for the next
// day and the ten bodies drawn over the chart with their trails.
void BM_AnimationStep(benchmark::State& state) {
  skytest::SkySession sky;
  if (!sky.start(12, "vga", true)) {
    state.SkipWithError("cannot set up the sky");
    return;
  }
  sky.draw(vespra::newProjections);
  vespra::AnimationTrails trails = vespra::trailsOnChart();
  double n = vespra::currentInstant(vespra::observerSettings).dayNumber;
  for (auto _ : state) {
    n += 1;
    if (!vespra::animationStep(n, 10, trails)) state.SkipWithError("a key stopped the step");
  }
}

BENCHMARK(BM_ChartAfterZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
