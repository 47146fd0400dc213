// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/program/program.h"

#include "vespra/astro/calendar.h"
#include "vespra/console/help/help.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/names.h"
#include "vespra/console/support.h"
#include "vespra/main/chart/horizon.h"
#include "vespra/main/chart/plotloop.h"
#include "vespra/main/chart/projection.h"
#include "vespra/main/commands/commands.h"
#include "vespra/main/status/status.h"
#include "vespra/startup/catalog.h"
#include "vespra/startup/commandline.h"
#include "vespra/startup/title.h"
#include "vespra/state/state.h"

namespace vespra {

void startingSettings() {
  ObserverSettings& o = observerSettings;
  o.catalogEpoch = dayNumberFromDate(0.5f, 1, 2000);
  const CalendarDate first = parseDate("01-01-4000B");
  // Both limits are day numbers, the same measure as the observer's date once parsed; the status
  // screen hands them to the entry of the local time.
  o.minDayNumber = dayNumberFromDate(first.day, first.month, first.year);
  const CalendarDate last = parseDate("12-31-9999 ");
  o.maxDayNumber = dayNumberFromDate(last.day, last.month, last.year);
  // statusScreen takes an empty date for the first visit and only then reads the configuration and
  // the clock, so this must be cleared before it runs.
  o.date.clear();
  o.localTime = 0;
  o.city.clear();
  o.zoneName.clear();
  o.zoneOffset = 0;
  o.latitude = o.longitude = 0;
  o.daylightTime = 0;

  DisplayOptions& d = displayOptions;
  // 0 is off and any other value is on; the code that switches an option on writes -1.
  d.showLines = d.showDeepSky = d.showPlanets = d.showTags = d.showLabels = 0;
  d.lineColour = 8;
  d.printerType = 1;
  d.lineStyle = 0xAAAA;
  // In tenths of a magnitude, like the catalog codes: 55 is 5.5.
  d.magnitudeLimit = 55;
  viewState.fieldWidth = 180.0f;
  catalog.planetsComputed = 0;
}

void runVespra(const std::string& commandLine) {
  Platform& p = platform();
  readCommandLine(commandLine);
  setScreenGeometry();
  initMouse();
  showTitle();
  openCatalogFiles(programPaths.programPath);
  // The size is taken from lastCatalogIndex ahead of loadCatalog, so that index must already be
  // set when this line runs.
  plotCache.create(catalog.lastCatalogIndex + 13);
  showInstructions(viewState.configuredMode);
  loadNameTables();
  loadCatalog();
  linkNames();
  p.locate(24, 1);
  setColour(3, 1);
  p.print(" Press spacebar to start: ");
  for (;;) {
    const std::string k = waitKey();
    // Other keys are read and dropped.
    if (k == " " || k == "\r") break;
  }
  // The plot menu saves the pixels under it when it opens; no buffer is set aside here.
  startingSettings();

  int16_t action = 0;
  // The first visit skips the question about the overhead view, so the view is set just below, and
  // the action returned here is replaced by a full new projection.
  statusScreen(action);
  setOverheadView();
  action = newProjections;
  defineTrappedKeys();
  setPlotCommandHandler(plotCommand);
  plotLoop(action);
}

}  // namespace vespra
