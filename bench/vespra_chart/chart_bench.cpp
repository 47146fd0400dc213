// SPDX-License-Identifier: GPL-3.0-or-later
// One full 180-degree chart from new projections, and a redraw from the cached ones, in
// the headless presenter.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "pc/host/host.h"
#include "pc/machine.h"
#include "vespra/astro/sidereal.h"
#include "vespra/main/animation/animation.h"
#include "vespra/main/chart/plotloop.h"
#include "vespra/main/chartcli/chartcli.h"
#include "vespra/main/chartcli/options.h"
#include "vespra/main/chartcli/output.h"
#include "vespra/platform/platform.h"
#include "vespra/state/state.h"

namespace {

// The sky of an evening at Denver, as "vespra --chart" draws it for these options: the
// program's own start-up, settings and first chart, on a PC with the headless presenter.
struct Sky {
  bool start() {
    pc::Environment env;
    env.adapter = "vga";
    env.data = std::string(STELLARO_SOURCE_DIR) + "/data";
    env.video = "headless";
    machine = std::make_unique<pc::Machine>(env);
    // The configuration the program ships with, whatever folder the benchmark runs in.
    machine->files.setCurrentDirectory(env.data);
    host = pc::makeHost(env, "vespra");
    machine->attach(host.get());
    host->begin(*machine);
    platform = std::make_unique<vespra::Platform>(*machine);
    vespra::setPlatform(platform.get());
    const vespra::ChartOptionsResult parsed = vespra::parseChartOptions(
        {"--date", "12-22-2026", "--time", "21:30", "--zone", "MST", "--lat", "39.7392N", "--lon",
         "104.9903W", "--overhead"});
    std::string error;
    if (!parsed.error.empty() || !vespra::prepareChart(parsed.options, error)) return false;
    vespra::drawOneChart();
    return true;
  }
  void draw(int16_t action) { vespra::drawChart(action); }

  std::unique_ptr<pc::Host> host;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<vespra::Platform> platform;
};

void fullChart(benchmark::State& state, int16_t action) {
  Sky sky;
  if (!sky.start()) {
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
  Sky sky;
  if (!sky.start()) {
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
  Sky sky;
  if (!sky.start()) {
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
