// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/commands/commands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "vespra/astro/constants.h"
#include "vespra/console/help/help.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/diskio/gallery/gallery.h"
#include "vespra/diskio/printmap/printmap.h"
#include "vespra/main/animation/animation.h"
#include "vespra/main/chart/frame.h"
#include "vespra/main/chart/framedbox.h"
#include "vespra/main/chart/labels.h"
#include "vespra/main/chart/solarsystem.h"
#include "vespra/main/commands/dialogues.h"
#include "vespra/main/commands/pickup.h"
#include "vespra/main/find/find.h"
#include "vespra/main/panel/panel.h"
#include "vespra/main/status/status.h"
#include "vespra/state/state.h"

namespace vespra {

CommandState commandState;

namespace {

constexpr char kEnter = 13, kEsc = 27;
constexpr uint8_t kPointer = 16;   // the menu's right-pointing triangle

// Keys the plot makes for itself: the edge pans queued by Enter on E and W, and the
// trapped Ctrl+keypad Up and Down.
constexpr uint8_t kPanEast = 250, kPanWest = 251, kPanNorth = 201, kPanSouth = 202;

struct MenuItem {
  int16_t row;
  const char* text;
};
constexpr MenuItem kMenuItems[] = {
    {7, "F: Find new object"},  {8, "R: Replot at object"},  {9, "O: Overhead view"},
    {10, "Z: Zoom field"},      {11, "M: Magnitude filter"}, {12, "C: Con Lines Off/On"},
    {13, "N: NGCs Off/On"},     {14, "P: Planets Off/On"},   {15, "T: Con Tags Off/On"},
    {16, "L: Labels Off/On"},   {17, "V: View pictures"},    {18, "A: Animate planets"},
    {19, "H: Display Help"},    {20, "D: Draw printed map"}, {21, "S: Status screen"},
};
static_assert(std::size(kMenuItems) == kMenuLetters.size());

void showPointer(int16_t row) {
  setColour(14, -1);
  printAt(row, 9, std::string(1, char(kPointer)));
}

bool isKey(const std::string& k, uint8_t code) { return k.size() == 1 && uint8_t(k[0]) == code; }
bool isExtended(const std::string& k, uint8_t scan) { return k.size() == 2 && k[0] == 0 && uint8_t(k[1]) == scan; }

void toggle(int16_t& flag) { flag = flag ? 0 : -1; }

// Enter with the menu closed: on a compass letter it pans towards it (the cursor stays on
// the letter); elsewhere it shows the object under the cursor.
void enterOnChart() {
  ViewState& v = viewState;
  v.keepCursor = 0;
  auto pan = [&](uint8_t code) {
    pushKey(std::string(1, char(code)));
    v.keepCursor = -1;
  };
  if (std::abs(v.cursorY - v.homeY) < 2) {
    if (v.cursorX < 6) pan(kPanEast);
    else if (v.cursorX > v.W - 7) pan(kPanWest);
  }
  if (std::abs(v.cursorX - v.homeX) < 2) {
    if (v.cursorY < 6) pan(kPanNorth);
    else if (v.cursorY > v.H - 6) pan(kPanSouth);
  }
  if (v.keepCursor) return;
  ObjectData o;
  if (objectAtCursor(o))
    showObjectInfo(o.name, o.ra, o.dec, o.magnitude, o.kind, o.objectClass);
  else
    showNote(4);
}

void findCommand(int16_t& action) {
  ViewState& v = viewState;
  const FoundObject f = findObject();
  if (!f.found) return;
  commandState.lastFound = f.index;
  if (f.plotState > 0) {
    closeMenu();
    auto dx = int16_t(int(f.x) - v.cursorX), dy = int16_t(int(f.y) - v.cursorY);
    moveCursor(dx, dy, -1);
  } else {
    v.centreRA = f.ra;
    v.centreDec = f.dec;
    action = 1;
  }
}

// Labels or tags switched on are added to the chart on the screen; switched off, the
// chart is drawn again without them.
void labelsCommand(int16_t& flag, int16_t& action) {
  toggle(flag);
  if (flag) {
    closeMenu();
    drawLabelsAndTags(action);
  } else {
    action = 2;
  }
}

// Pans go along the equator of date and towards the pole of date (main/chart/frame.h).
void panNorthSouth(int16_t& action, bool north) {
  if (!panViewNorthSouth(north)) {
    errorBeep();
    return;
  }
  action = 1;
}

void panEastWest(int16_t& action, bool east) {
  panViewEastWest(east);
  action = 1;
}

// The help and the status screen are text screens; the chart is drawn again afterwards.
void helpCommand(int16_t& action) {
  platform().textMode();
  showHelp(programPaths.programPath + "VESPRA.HLP");
  platform().graphicsMode(viewState.configuredMode);
  action = 2;
}

// One command key (already upper-cased). Enter with the menu open chooses its row's
// letter, which is handed back in selected.
void runKey(const std::string& key, int16_t& action, std::string& selected) {
  CommandState& s = commandState;
  ViewState& v = viewState;
  DisplayOptions& d = displayOptions;
  const bool menuOpen = s.menu.open != 0;
  if (key.size() == 1) {
    switch (key[0]) {
      case '?': messageBox("Stellaro    Version 3.0", "The sky from 4000 B.C. to A.D. 9999", ""); return;
      case 'F': findCommand(action); return;
      case 'R': {
        ObjectData o;
        if (objectAtCursor(o)) {
          v.centreRA = o.ra;
          v.centreDec = o.dec;
          action = 1;
        } else {
          showNote(4);
        }
        return;
      }
      case 'O': overheadViewCommand(action); return;
      case 'Z': action = zoomField(); return;
      case 'M': action = magnitudeFilter(); return;
      case 'C': toggle(d.showLines); action = 2; return;
      case 'N': toggle(d.showDeepSky); action = 2; return;
      case 'P':
        action = 2;
        if (!catalog.planetsComputed) computePlanets();
        toggle(d.showPlanets);
        return;
      case 'T': labelsCommand(d.showTags, action); return;
      case 'L': labelsCommand(d.showLabels, action); return;
      case 'V': {
        ObjectData o;
        if (!objectAtCursor(o)) o.name.clear();
        // The chart is drawn again afterwards: the menu's pixels are not kept while the
        // gallery and the viewer run.
        s.menu = FramedBox{};
        pictureGallery(o.name, programPaths.picturePath, programPaths.viewerPath);
        action = 2;
        return;
      }
      case 'A': animatePlanets(action, s.menu); return;
      case 'H': helpCommand(action); return;
      case 'D': {
        closeMenu();
        const ObserverSettings& o = observerSettings;
        printMap(o.city, o.date, o.localTime, o.zoneName);
        return;
      }
      case 'S': statusScreen(action); return;
      case kEnter:
        if (menuOpen) {
          if (s.menuRow >= 7 && s.menuRow <= 21) selected = std::string(1, kMenuLetters[size_t(s.menuRow - 7)]);
        } else
          enterOnChart();
        return;
      case kEsc:
      case ' ':
        if (menuOpen) {
          closeMenu();
        } else {
          openMenu();
          if (s.menuRow == 0) s.menuRow = 7;
          showPointer(s.menuRow);
        }
        return;
      default: break;
    }
    if (isKey(key, kPanEast)) return panEastWest(action, true);
    if (isKey(key, kPanWest)) return panEastWest(action, false);
    if (isKey(key, kPanNorth)) return panNorthSouth(action, true);
    if (isKey(key, kPanSouth)) return panNorthSouth(action, false);
  }
  // Ctrl+Left and Ctrl+Right arrive as the scan codes of Del and Shift+F1.
  if (isExtended(key, 'S')) return panEastWest(action, true);
  if (isExtended(key, 'T')) return panEastWest(action, false);
  if (isExtended(key, 59)) return helpCommand(action);   // F1
  errorBeep();
}

}  // namespace

void openMenu() {
  CommandState& s = commandState;
  if (s.menu.open) return;
  openFramedBox(s.menu, 5, 22, 10, 29, 9);
  setColour(11, -1);
  const std::string bar(4, '\xCD');
  printAt(5, 9, bar + " Stellaro 3.0 " + bar);
  setColour(3, -1);
  for (const MenuItem& item : kMenuItems) printAt(item.row, 10, item.text);
  printAt(22, 13, "Enter Command: _");
}

void closeMenu() { closeFramedBox(commandState.menu); }

void plotCommand(const std::string& firstKey, int16_t& action) {
  CommandState& s = commandState;
  action = 0;
  // The menu never outlives the call that opened it: a chart or a text screen has
  // replaced it since, so its saved pixels are let go.
  s.menu = FramedBox{};
  std::string key = firstKey, selected;
  for (;;) {
    const int16_t prevRow = s.menuRow;
    int16_t dx = 0, dy = 0;
    if (cursorStep(key, dx, dy, s.menuRow)) {
      if (!s.menu.open) {
        moveCursor(dx, dy, 0);
        s.menuRow = prevRow;
      } else {
        if (s.menuRow > 21) s.menuRow = 7;
        if (s.menuRow < 7) s.menuRow = 21;
        printAt(prevRow, 9, " ");
        showPointer(s.menuRow);
      }
    } else {
      for (char& c : key)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
      if (s.menu.open && !key.empty() && key[0] >= 'A' && key[0] <= 'Z') {
        setColour(2, -1);
        printAt(22, 28, key);
      }
      runKey(key, action, selected);
    }
    if (action != 0 || !s.menu.open) return;
    if (selected.empty()) {
      setColour(14, -1);
      printAt(22, 28, "_");
      key = waitKey();
    } else {
      key = selected;
      selected.clear();
    }
  }
}

}  // namespace vespra
