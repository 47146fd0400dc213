// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh machine with the real catalog loaded and the solar system computed for a fixed
// evening at Denver, ready to draw charts in any display mode.
#include <memory>
#include <string>

#include "pc/host/host.h"
#include "pc/machine.h"
#include "tests/support/program.h"
#include "vespra/astro/calendar.h"
#include "vespra/astro/sidereal.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/names.h"
#include "vespra/main/chart/horizon.h"
#include "vespra/main/chart/plotloop.h"
#include "vespra/main/chart/projection.h"
#include "vespra/main/chart/solarsystem.h"
#include "vespra/platform/platform.h"
#include "vespra/startup/catalog.h"
#include "vespra/state/state.h"

namespace skytest {

// The catalog files of the data folder opened, loaded and linked into the program's records,
// with the screen geometry of a display mode. A set of files the program refuses ends the
// program (pc::Shutdown) with its message.
inline void loadCatalogFiles(int mode) {
  vespra::viewState.configuredMode = int16_t(mode);
  vespra::setScreenGeometry();
  vespra::openCatalogFiles("");
  vespra::plotCache.create(vespra::catalog.lastCatalogIndex + 13);
  vespra::loadNameTables();
  vespra::loadCatalog();
  vespra::linkNames();
}

// The fixed evening: 22 December 2026, 21:30 MST at Denver, the catalog epoch J2000, grey
// lines, and the solar system computed for that instant.
inline void setEvening() {
  vespra::ObserverSettings& o = vespra::observerSettings;
  o.catalogEpoch = vespra::dayNumberFromDate(0.5f, 1, 2000);
  o.date = "12-22-2026 ";
  o.localTime = 21.5f;
  o.zoneName = "MST";
  o.zoneOffset = -7;
  o.latitude = 39.7392f;
  o.longitude = 104.9903f;
  vespra::displayOptions.lineColour = 8;
  const vespra::Instant now = vespra::currentInstant(o);
  int16_t m = 0;
  vespra::computeSolarSystem(now.dayNumber, now.gst, m);
  vespra::catalog.planetsComputed = -1;
}

// The mode's graphics screen showing the overhead view, with no plot commands answered;
// false when the adapter has no such mode.
inline bool showOverhead(vespra::Platform& platform, int mode) {
  vespra::setPlotCommandHandler(nullptr);
  if (!platform.graphicsMode(mode)) return false;
  vespra::setOverheadView();
  return true;
}

// Loads the real catalog and the fixed evening into fresh program records on a platform,
// and shows the overhead view's mode, ready for a chart (any presenter).
inline bool loadSky(vespra::Platform& platform, int mode) {
  vespra::setPlatform(&platform);
  testsupport::freshProgram();
  loadCatalogFiles(mode);
  setEvening();
  return showOverhead(platform, mode);
}

struct SkySession {
  // headless: attach the headless presenter (with an empty key script), as a real run has.
  bool start(int mode, const char* adapter = "vga", bool headless = false) {
    pc::Environment env;
    env.adapter = adapter;
    env.data = std::string(STELLARO_SOURCE_DIR) + "/data";
    env.video = "headless";
    machine = std::make_unique<pc::Machine>(env);
    if (headless) {
      host = pc::makeHost(env, "vespra");
      machine->attach(host.get());
      host->begin(*machine);
    }
    platform = std::make_unique<vespra::Platform>(*machine);
    return loadSky(*platform, mode);
  }

  void draw(int16_t action) {
    int16_t a = action;
    vespra::drawChart(a);
  }

  std::unique_ptr<pc::Host> host;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<vespra::Platform> platform;
};

}  // namespace skytest
