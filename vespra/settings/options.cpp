// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/settings/options.h"

#include <string>
#include <vector>

#include "vespra/console/support.h"
#include "vespra/settings/statusframe.h"

namespace vespra {

namespace {

// Runs the options menu and its two submenus, for colour and printer, in the data-entry panel.
// optionsMenu loops until the menu is left; each choice changes the caller's settings at once, and
// the six switches are then shown again. The menus clear the panel through heading first, which
// also wipes what a submenu left there.
void heading(int column, const char* text) {
  Platform& p = platform();
  clearEntryPanel();
  p.locate(16, column);
  p.print(text);
}

// A switch is 0 or -1; any other value but 0 counts as on and becomes 0.
void invert(int16_t& flag) { flag = flag ? int16_t(0) : int16_t(-1); }

void showFlags(const ObserverSettings& o, const DisplayOptions& d) {
  showOptionFlags(d.showLines, d.showDeepSky, d.showPlanets, d.showTags, d.showLabels, o.daylightTime);
}

}  // namespace

void colourMenu(int16_t& lineColour) {
  heading(34, " Change constellation and cursor color:");
  const std::vector<std::string> items = {"1 Blue", "2 Green",  "3 Cyan",   "4 Red",
                                          "5 Magenta", "6 Brown ", "7 White ", "8 Grey "};
  int16_t sel = lineColour;
  if (selectMenu(items, 8, sel,
                 {.topRow = 18, .bottomRow = 21, .leftCol = 37, .colWidth = 10, .letterSelects = -1}))
    lineColour = sel;
}

void printerMenu(int16_t& printerType) {
  heading(35, "Select printer type:");
  const std::vector<std::string> items = {"Epson/IBM dot matrix compatible", "HP Laserjet compatible"};
  int16_t sel = printerType;
  if (selectMenu(items, 2, sel,
                 {.topRow = 17, .bottomRow = 25, .leftCol = 37, .colWidth = 33, .letterSelects = -1}))
    printerType = sel;
}

void optionsMenu(int16_t& sel, int16_t configuredMode, ObserverSettings& o, DisplayOptions& d) {
  const std::vector<std::string> items = {
      "D: Change display colors",    "C: Constellations off/on", "N: NGC objects off/on",
      "P: Planets off/on",           "T: Tag constellations off/on", "L: Label stars off/on",
      "S: Daylite time U.S. off/on", "O: Change Printer type"};
  const int16_t first = configuredMode > 7 ? 1 : 2;
  // The item kept from last time may be one that is not offered now: with a configuredMode of 7, a
  // sel of 0 or 1 becomes 2.
  if (sel < first) sel = first;
  for (;;) {
    heading(35, "Configuration options:");
    if (!selectMenu(items, 8, sel,
        {.topRow = 17, .bottomRow = 25, .leftCol = 37, .colWidth = 30, .minSel = first,
         .letterSelects = -1})) break;
    // The cases are positions in items, counted from 1, so the two must be changed together.
    switch (sel) {
      case 1: colourMenu(d.lineColour); break;
      case 2: invert(d.showLines); break;
      case 3: invert(d.showDeepSky); break;
      case 4: invert(d.showPlanets); break;
      case 5: invert(d.showTags); break;
      case 6: invert(d.showLabels); break;
      case 7: invert(o.daylightTime); break;
      default: printerMenu(d.printerType); break;
    }
    setColour(14, 1);
    showFlags(o, d);
  }
  // Colour 14 marks the switches while the menu is open, 15 once it is left.
  setColour(15, 1);
  showFlags(o, d);
}

}  // namespace vespra
