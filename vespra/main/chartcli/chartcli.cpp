// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chartcli/chartcli.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "pc/host/host.h"
#include "pc/machine.h"
#include "vespra/console/names.h"
#include "vespra/main/chart/projection.h"
#include "vespra/main/chartcli/options.h"
#include "vespra/main/chartcli/output.h"
#include "vespra/main/chartcli/settings.h"
#include "vespra/main/program/program.h"
#include "vespra/startup/catalog.h"
#include "vespra/startup/commandline.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Carries out one command-line chart from arguments to exit status. runChartCommand settles wrong
// options and the help text before any emulated PC exists, then runs chartRun inside the batch
// machine. There prepareChart starts the program and applies the options, the object panel text is
// written if asked for, and the chart is drawn and sent to the printer or an image. A failure ends
// the run at once with a message on standard error, which keeps standard output free for the text
// or the PNG.
constexpr int kBadValue = 64;

// The program's start-up up to the first status screen, without its screens: the display
// mode of the DOS switches, the catalog, the name tables, the first settings.
void startProgram(const ChartOptions& options) {
  // Builds the switches as they would be typed: VGA with the laptop flag gives "/VGA /LAP".
  std::string switches = options.adapter.empty() ? "" : "/" + options.adapter;
  if (options.laptop) switches += " /LAP";
  readCommandLine(switches);
  // Needs the mode and the laptop flag that readCommandLine has just set.
  setScreenGeometry();
  openCatalogFiles(programPaths.programPath);
  // The size comes from lastCatalogIndex, so the catalog files have to be opened first.
  plotCache.create(catalog.lastCatalogIndex + 13);
  loadNameTables();
  loadCatalog();
  linkNames();
  startingSettings();
  firstStartSettings();
}

int fail(int status, const std::string& message) {
  std::fprintf(stderr, "vespra: %s\n", message.c_str());
  return status;
}

int chartRun(const ChartOptions& options, pc::Machine& machine) {
  std::string error;
  if (!prepareChart(options, error)) return fail(kBadValue, error);
  if (options.info) {
    std::string text;
    if (!objectPanelText(*options.info, text, error)) return fail(kBadValue, error);
    std::fputs(text.c_str(), stdout);
  }
  if (!options.drawsChart()) return 0;
  drawOneChart();
  if (options.printerType != 0) {
    if (!printChart(options.output, error)) return fail(kChartWriteFailed, error);
  } else if (!writeScreen(machine, options.output, error)) {
    return fail(kChartWriteFailed, error);
  }
  return 0;
}

}  // namespace

bool prepareChart(const ChartOptions& options, std::string& error) {
  startProgram(options);
  return applyChartOptions(options, error);
}

int runChartCommand(int argc, char** argv) {
  // The command word itself stays in the list, since --info carries a value and --chart is
  // accepted as a switch without effect.
  std::vector<std::string> args(argv + 1, argv + argc);
  const ChartOptionsResult parsed = parseChartOptions(args);
  if (!parsed.error.empty()) return fail(kBadValue, parsed.error);
  const ChartOptions& options = parsed.options;
  if (options.help) {
    std::fputs(chartUsage(), stdout);
    return 0;
  }
  pc::Environment env = pc::Environment::fromProcess();
  // The emulated PC carries the adapter the chart is asked for.
  if (!options.adapter.empty()) {
    env.adapter.clear();
    for (char c : options.adapter) env.adapter += char(std::tolower(static_cast<unsigned char>(c)));
  }
  return pc::runBatch("vespra", argv[0], env, [&](pc::Machine& machine) {
    // The platform lives only as long as this lambda, so everything that draws or prints has to
    // finish within chartRun.
    Platform platform(machine);
    setPlatform(&platform);
    return chartRun(options, machine);
  });
}

}  // namespace vespra
