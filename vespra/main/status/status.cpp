// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/status/status.h"

#include <string>
#include <vector>

#include "vespra/astro/angles.h"
#include "vespra/astro/calendar.h"
#include "vespra/astro/clocktime.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/horizontal.h"
#include "vespra/astro/sidereal.h"
#include "vespra/console/help/help.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/main/chart/frame.h"
#include "vespra/main/chart/horizon.h"
#include "vespra/main/chart/solarsystem.h"
#include "vespra/platform/basictext.h"
#include "vespra/settings/config.h"
#include "vespra/settings/firststart.h"
#include "vespra/settings/location.h"
#include "vespra/settings/options.h"
#include "vespra/settings/statusframe.h"
#include "vespra/settings/timeentry.h"
#include "vespra/state/state.h"

namespace vespra {

// The menus write their selections here, so each one opens again on the item chosen last, also on
// a later visit.
StatusMenus statusMenus;

namespace {

// Positions, counted from 1, in the item list of statusScreen. That list, these constants and the
// cases of runCommand must be changed together.
constexpr int16_t kPlotItem = 9, kExitItem = 8;

void printAt(int row, int column, const std::string& text) {
  Platform& p = platform();
  p.locate(row, column);
  p.print(text);
}

// "Q: Exit to DOS". Returns only when the question was left with Esc, or when the
// configuration could not be saved (the settings would otherwise be lost).
void exitQuestion() {
  Platform& p = platform();
  clearEntryPanel();
  p.locate(17, 35);
  p.print("Choose exit type:\r\n");
  const std::vector<std::string> items = {"Exit directly to DOS", "Save configuration and exit"};
  // selectMenu returns false when the menu is left with Esc, and the caller goes back to the
  // status menu.
  if (!selectMenu(items, 2, statusMenus.exitSelection,
      {.topRow = 19, .bottomRow = 20, .leftCol = 37, .colWidth = 28, .letterSelects = -1})) return;
  // Only the second item writes the file; the first goes straight on to exitProgram.
  if (statusMenus.exitSelection == 2 && !transferConfig(kWriteConfig, observerSettings, displayOptions))
    return;
  exitProgram();
}

// Runs one command of the menu; returns the entry's change flag.
int16_t runCommand(int16_t item) {
  ObserverSettings& o = observerSettings;
  DisplayOptions& d = displayOptions;
  // The options, help and exit entries leave changed at 0, so they do not lead to the question
  // handOver asks after a change.
  int16_t changed = 0, cancelled = 0;
  switch (item) {
    case 1: enterDate(o.date, changed); break;
    case 2: enterTime(o.localTime, o.date, o.minDayNumber, o.maxDayNumber, changed); break;
    case 3: enterTimeZone(o.zoneName, o.zoneOffset, changed, cancelled); break;
    case 4: chooseLocation(programPaths.programPath, o, changed); break;
    case 5: optionsMenu(statusMenus.optionsSelection, viewState.configuredMode, o, d); break;
    case 6: configDialogue(changed, o, d); break;
    case 7:
      clearEntryPanel();
      showHelp(programPaths.programPath + "VESPRA.HLP");
      // The frame is drawn again because the help takes over the screen; the values in it come
      // back on the next turn of the statusScreen loop.
      drawStatusFrame();
      break;
    case kExitItem: exitQuestion(); break;
    default: break;
  }
  return changed;
}

// Back to the chart: the Sun, Moon and planets brought up to date, and after a change the
// choice between the overhead view and the plot centre kept.
void handOver(int16_t& action, bool firstVisit, bool anyChanged) {
  DisplayOptions& d = displayOptions;
  CatalogTables& c = catalog;
  // Hidden bodies are not computed here. Shown ones are computed when their slots are out of date
  // or when the date, time or place may have changed.
  if (d.showPlanets && (!c.planetsComputed || anyChanged)) {
    clearEntryPanel();
    const Instant now = currentInstant(observerSettings);
    int16_t mode = 0;
    computeSolarSystem(now.dayNumber, now.gst, mode);
    // Replaces the 2 that statusScreen set, since the bodies now have new places.
    action = 1;
    c.planetsComputed = -1;
  }
  // On the first visit there is no earlier plot centre to keep, and runVespra sets the overhead
  // view itself.
  if (!firstVisit && anyChanged) {
    printAt(17, 34, "Your date, time or location has changed:");
    const std::vector<std::string> items = {"Change to overhead view ", "Plot at current location"};
    // Esc does not get past this question: the menu comes up again until one of the items is
    // taken.
    while (!selectMenu(items, 2, statusMenus.handoverSelection,
        {.topRow = 19, .bottomRow = 20, .leftCol = 38, .colWidth = 25, .letterSelects = -1})) {
    }
    // Keeping the centre leaves action as it stands: 1 when the bodies were computed above,
    // otherwise 2.
    if (statusMenus.handoverSelection == 1) {
      setOverheadView();
      action = 1;
    }
  }
  // The slots now belong to the old instant. Clearing the mark makes the next search for a body,
  // or the next hand-over with planets shown, compute them again.
  if (!d.showPlanets && anyChanged) c.planetsComputed = 0;
  platform().graphicsMode(viewState.configuredMode);
}

}  // namespace

void firstVisitSettings(ObserverSettings& o, DisplayOptions& d, bool tellMissingFile) {
  Platform& p = platform();
  const bool own = !ownConfigFile().empty();
  // With tellMissingFile the read is tried even when neither file exists; without it, only when
  // there is one to read.
  if (tellMissingFile || own || p.exists(kConfigFileName)) transferConfig(kReadConfig, o, d);
  // An empty city means that no place was read, so the neutral place is filled in.
  if (o.city.empty()) {
    o.city = "*NONE*";
    o.zoneName = "GMT";
    d.lineColour = 8;
  }
  // Without a configuration of the user's own, the place is that of the host's time zone.
  if (!own) takeFirstStartPlace(o);
  // The clock is read last, so its date and time replace whatever was there. The date is then no
  // longer empty, which ends the first-visit state.
  o.date = p.date() + " ";
  o.localTime = parseClockTime(p.time());
}

// Works out the whole status display afresh from the observer settings and the view, and changes
// neither. It runs on each turn of the menu loop, so a command need not redraw the values it
// changed.
void refreshStatusValues() {
  const ObserverSettings& o = observerSettings;
  const ViewState& v = viewState;
  setColour(15, 1);
  printAt(4, 9, o.date);
  printAt(5, 9, formatClockTime(o.localTime));
  const CalendarDate date = parseDate(o.date);
  double n = dayNumberFromDate(date.day, date.month, date.year);
  float t = o.localTime;
  // Turns n and t into universal date and time in place. The local values must be printed before
  // this line; those below are universal or derived from it.
  localToUniversal(t, n, o.zoneOffset);
  // Day numbers count from Julian date 2415020.0 and the hours add the fraction of a day: n =
  // 36524.5 with t = 12 gives 2451545.0.
  printAt(4, 41, usingText("#######.#####", n + 2415020.0 + double(t) / 24.0));
  printAt(5, 46, formatClockTime(t));
  const float gst = greenwichSiderealTime(n, date.year, t);
  // Only the sidereal time of the result is shown; the centre's right ascension is passed because
  // the function also returns an hour angle.
  const SiderealAndHourAngle lst =
      localSiderealAndHourAngle(o.longitude, gst, v.centreRA / kRadiansPerHourSevenDigits);
  printAt(6, 46, formatClockTime(lst.localSidereal));
  printAt(4, 75, usingText("###", v.fieldWidth));
  // The centre is converted for the universal instant first. Its longitude is then printed in
  // hours as right ascension and its latitude in degrees as declination.
  const Spherical centre = centreOfDate(v.centreRA, v.centreDec, n + double(t) / 24.0);
  printAt(5, 70, formatClockTime(float(centre.longitude) / kRadiansPerHourSevenDigits));
  printAt(6, 69, formatAngle(float(centre.latitude) / kRadiansPerDegreeSevenDigits, 2));
  showLocation(o);
  const DisplayOptions& d = displayOptions;
  showOptionFlags(d.showLines, d.showDeepSky, d.showPlanets, d.showTags, d.showLabels, o.daylightTime);
  setColour(14, 1);
}

void statusScreen(int16_t& action) {
  Platform& p = platform();
  ObserverSettings& o = observerSettings;
  p.textMode();
  drawStatusFrame();
  // 2 is the answer when nothing calls for a new field; handOver raises the matter to 1 after
  // computing the bodies or choosing the overhead view.
  action = 2;
  bool firstVisit = false, anyChanged = false;
  if (o.date.empty()) {
    firstVisitSettings(o, displayOptions, true);
    firstVisit = true;
    // Plot is preselected, so Enter alone leads from the first screen to the chart.
    statusMenus.statusSelection = kPlotItem;
  }
  const std::vector<std::string> items = {
      "D: Change local date",     "T: Change local time",       "Z: Change time zone",
      "L: Change your location",  "O: Change config options",   "C: Load/Save configuration",
      "H: Display help",          "Q: Exit to DOS",             "P: Plot the sky"};
  for (;;) {
    clearEntryPanel();
    refreshStatusValues();
    setColour(14, -1);
    printAt(17, 34, "Command: _");
    // A reference into statusMenus, so that both the menu and the Esc branch below set the
    // selection the next turn starts from.
    int16_t& sel = statusMenus.statusSelection;
    if (selectMenu(items, 9, sel,
        {.topRow = 15, .bottomRow = 23, .leftCol = 3, .colWidth = 20, .letterSelects = -1})) {
      setColour(14, 1);
      if (sel == kPlotItem) break;
      // The flag gathers changes over all commands of this visit and is not cleared by a later
      // command that changes nothing.
      if (runCommand(sel)) anyChanged = true;
    } else {
      // Esc on the menu leads straight to the exit question.
      sel = kExitItem;
      // The pushed Enter is read by the next selectMenu, which takes the Exit item just selected
      // and so reaches exitQuestion through runCommand.
      pushKey("\r");
    }
  }
  // Reached only by choosing Plot, so the change to graphics mode and any computing wait until the
  // entries are finished.
  handOver(action, firstVisit, anyChanged);
}

}  // namespace vespra
