/*
 * Starts the program without a status screen, going from the command line to the plot loop. The
 * catalog and name tables are loaded first, and after a key press the settings are filled from the
 * clock and VESPRA.CFG. The Sun, Moon and planets are then computed for that instant, the view is
 * set overhead and the plot loop takes over for good. The steps pass their results on through the
 * global settings, view and catalog, so their order matters.
 */
#include "vespra/main/startup.h"

#include "vespra/astro/angles.h"
#include "vespra/astro/calendar.h"
#include "vespra/astro/clocktime.h"
#include "vespra/astro/sidereal.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/names.h"
#include "vespra/console/state.h"
#include "vespra/console/support.h"
#include "vespra/main/chart/plotcache.h"
#include "vespra/main/chart/plotloop.h"
#include "vespra/main/commands/commands.h"
#include "vespra/main/chart/sky.h"
#include "vespra/main/chart/solarsystem.h"
#include "vespra/platform/basictext.h"
#include "vespra/startup/catalog.h"
#include "vespra/startup/commandline.h"

namespace vespra {

namespace {

constexpr int configFile = 13;

// Reads the next item as a number. When none can be read the present value stays, so a file that
// ends early leaves the remaining switches as they were.
int16_t flagItem(Platform& p, int16_t current) {
  std::string item;
  if (!p.readItem(configFile, item)) return current;
  return int16_t(numberValue(item));
}

}  // namespace

void takeStartingSettings() {
  Platform& p = platform();
  ObserverSettings& o = observerSettings;
  DisplayOptions& d = displayOptions;
  // The added blank fills the place where a date such as "01-01-4000B" carries its letter.
  o.date = p.date() + " ";
  o.localTime = parseClockTime(p.time());

  // Defaults come first, so a missing or unreadable file still leaves a complete place and
  // display.
  o.city = "*NONE*";
  o.latitude = 0;
  o.longitude = 0;
  o.zoneName = "GMT";
  o.zoneOffset = 0;
  d.showLines = d.showDeepSky = d.showPlanets = d.showTags = d.showLabels = -1;
  d.lineColour = 8;
  if (!p.exists("VESPRA.CFG") || !p.openInput(configFile, "VESPRA.CFG")) return;
  std::string line, item;
  // The reads must keep the order of the values in the file, since nothing in it names them. Each
  // one that fails leaves its setting alone.
  if (p.readLine(configFile, line)) o.city = line;
  if (p.readItem(configFile, item)) o.latitude = packedAngleToDegrees(float(numberValue(item)));
  if (p.readItem(configFile, item)) o.longitude = packedAngleToDegrees(float(numberValue(item)));
  if (p.readText(configFile, item)) o.zoneName = item;
  if (p.readItem(configFile, item)) o.zoneOffset = float(numberValue(item));
  d.showLines = flagItem(p, d.showLines);
  d.showDeepSky = flagItem(p, d.showDeepSky);
  d.showPlanets = flagItem(p, d.showPlanets);
  d.showTags = flagItem(p, d.showTags);
  d.showLabels = flagItem(p, d.showLabels);
  // daylightTime and printerType get no default above; a failed read keeps what they held on
  // entry.
  o.daylightTime = flagItem(p, o.daylightTime);
  d.printerType = flagItem(p, d.printerType);
  d.lineColour = flagItem(p, d.lineColour);
  p.close(configFile);
}

void runVespra(const std::string& commandLine) {
  Platform& p = platform();
  readCommandLine(commandLine);
  setScreenGeometry();
  initMouse();
  openCatalogFiles(programPaths.programPath);
  plotCache.create(catalog.lastCatalogIndex + 13);
  loadNameTables();
  loadCatalog();
  linkNames();
  p.locate(24, 1);
  setColour(3, 1);
  p.print(" Press spacebar to start: ");
  for (;;) {
    const std::string k = waitKey();
    if (k == " " || k == "\r") break;
  }

  ObserverSettings& o = observerSettings;
  o.catalogEpoch = dayNumberFromDate(0.5f, 1, 2000);
  const CalendarDate first = parseDate("01-01-4000B");
  o.minDayNumber = dayNumberFromDate(first.day, first.month, first.year);
  const CalendarDate last = parseDate("12-31-9999 ");
  o.maxDayNumber = dayNumberFromDate(last.day, last.month, last.year);
  viewState.fieldWidth = 180.0f;
  displayOptions.lineStyle = 0xAAAA;
  displayOptions.magnitudeLimit = 55;
  catalog.planetsComputed = 0;

  takeStartingSettings();
  // This needs the date, time and zone that takeStartingSettings has just filled in.
  const Instant now = currentInstant(o);
  int16_t mode = 0;
  computeSolarSystem(now.dayNumber, now.gst, mode);
  // Marks the body slots as current, so that a search by name does not compute them again.
  catalog.planetsComputed = -1;

  setOverheadView();
  p.graphicsMode(viewState.configuredMode);
  // The mode is recorded right after the switch, so activeMode agrees with the screen before
  // plotting begins.
  viewState.activeMode = viewState.configuredMode;
  int16_t action = newProjections;
  defineTrappedKeys();
  setPlotCommandHandler(plotCommand);
  plotLoop(action);
}

}  // namespace vespra
