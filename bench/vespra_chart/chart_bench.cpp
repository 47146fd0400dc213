// One full 180-degree chart from new projections, and a redraw from the cached ones, in
// the headless presenter.
#include <benchmark/benchmark.h>

#include "sky_setup.h"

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

}  // namespace

BENCHMARK_MAIN();
