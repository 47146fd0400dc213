// SPDX-License-Identifier: GPL-3.0-or-later
// A chart that answers "D" with the printed map and Esc by ending, in the presenter the
// environment asks for: the printing path as a user meets it, until the plot commands carry
// "D" themselves. usage: printmap_probe MODE PRINTERTYPE
// With PRINTMAP_PROBE_LOG set it writes a line there when a chart is done ("READY") and
// when the map has been printed ("PRINTED").
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/sky.h"
#include "pc/host/host.h"
#include "vespra/console/support.h"
#include "vespra/diskio/printmap/printmap.h"

namespace {

void log(const char* line) {
  if (const char* path = std::getenv("PRINTMAP_PROBE_LOG")) {
    if (std::FILE* f = std::fopen(path, "a")) {
      std::fprintf(f, "%s\n", line);
      std::fclose(f);
    }
  }
}

void probeCommand(const std::string& key, int16_t& action) {
  (void)action;
  const vespra::ObserverSettings& o = vespra::observerSettings;
  if (key == "D") {
    vespra::printMap(o.city, o.date, o.localTime, o.zoneName);
    log("PRINTED");
  }
  if (key == "\x1B") vespra::exitProgram();
}

}  // namespace

int main(int argc, char** argv) {
  const int mode = argc > 1 ? std::atoi(argv[1]) : 12;
  const int printerType = argc > 2 ? std::atoi(argv[2]) : 1;
  return pc::runProgram("vespra", argc, argv, [&](pc::Machine& machine, const std::vector<std::string>&) {
    if (machine.env.data.empty()) machine.files.setDataFolder(STELLARO_SOURCE_DIR "/data");
    vespra::Platform platform(machine);
    if (!skytest::loadSky(platform, mode)) return 3;
    vespra::observerSettings.city = "DENVER, CO";
    vespra::displayOptions.printerType = int16_t(printerType);
    vespra::defineTrappedKeys();
    vespra::setPlotCommandHandler(probeCommand);
    int16_t action = vespra::newProjections;
    for (;;) {
      vespra::drawChart(action);
      log("READY");
      vespra::waitForCommand(action);
    }
  });
}
