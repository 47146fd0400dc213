// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chart/labels.h"

#include <cctype>

#include "vespra/console/names.h"
#include "vespra/console/smallfont.h"
#include "vespra/console/support.h"
#include "vespra/main/chart/plotloop.h"
#include "vespra/platform/basictext.h"
#include "vespra/startup/catalog.h"
#include "vespra/startup/designation.h"
#include "vespra/state/state.h"

namespace vespra {

// Writes star names and constellation abbreviations beside stars already on the chart. Positions
// come from plotCache alone, so a star no pass has plotted yet is passed over; drawChart therefore
// runs this after the line pass and again after the object pass. Names are written in both runs,
// while tagDone lets the second run try only the constellations still without a tag. A key polled
// between steps may set action, and the drawing then stops at once.
void drawLabelsAndTags(int16_t& action) {
  if (action != keepDrawing) return;
  const CatalogTables& c = catalog;
  const PlotCache& pc = plotCache;
  const ViewState& v = viewState;
  if (displayOptions.showLabels) {
    // Narrow fields admit larger nameMagnitude values: a field of 180 gives 2800 / 180 = 15.6, so
    // 16, and a field of 50 gives 56.
    const int labelLimit = nearestInteger<int>(2800.0f / v.fieldWidth);
    for (const NameRecord& n : c.names) {
      if (n.catalogIndex > 0 && n.nameMagnitude <= labelLimit &&
          n.nameMagnitude <= displayOptions.magnitudeLimit) {
        const int s = pc.plotState[size_t(n.catalogIndex)];
        if (s > 0) {
          int16_t x = int16_t(pc.plottedX[size_t(s)] + 4);
          const int16_t y = int16_t(pc.plottedY[size_t(s)] + 2);
          // Keeps 78 pixels free to the right, 13 characters of 6 pixels, so on a 640-pixel screen
          // x may be at most 561.
          if (x + 6 * 13 < v.W && 1 < y && y < v.H - 7) drawSmallText(n.properName, x, y, 3);
        }
      }
      pollPlot(action);
      if (action != keepDrawing) return;
    }
  }
  if (displayOptions.showTags && action == keepDrawing) {
    for (int h = 1; h <= 88; ++h) {
      if (plotCache.tagDone[h]) continue;
      for (int l = 3; l >= 1; --l) {
        setColour(displayOptions.lineColour, -1);
        if (tagStar(h, l)) {
          plotCache.tagDone[h] = -1;
          break;
        }
      }
      pollPlot(action);
      if (action != keepDrawing) return;
    }
  }
}

namespace {

std::string upperCased(std::string s) {
  for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

std::string abbreviationOf(int constellation) {
  // Each name takes four characters, three of them used: constellation 1 starts at offset 0,
  // constellation 88 at 348.
  return upperCased(nameTables().constellations.substr(size_t(4 * constellation - 4), 3));
}

// The tag at a found entry, if it is plotted where a tag fits.
bool tagAt(const FoundEntry& e, int constellation, const std::string* abbreviation) {
  if (!e.found) return false;
  const int s = plotCache.plotState[size_t(e.index)];
  if (s <= 0) return false;
  int16_t x = int16_t(plotCache.plottedX[size_t(s)] + 4);
  const int16_t y = int16_t(plotCache.plottedY[size_t(s)] - 6);
  if (x + 18 < viewState.W && 1 < y && y < viewState.H - 7) {
    // tagConstellation passes 0 as the number, which has no place in the table, so its own
    // abbreviation must be taken first.
    drawSmallText(abbreviation ? *abbreviation : abbreviationOf(constellation), x, y,
                  displayOptions.lineColour);
    return true;
  }
  return false;
}

}  // namespace

bool tagStar(int constellation, int letter) {
  // The names never change while the program runs: each star is looked up once.
  int32_t& known = plotCache.tagEntry[constellation][letter];
  if (known == 0) {
    const std::string name = upperCased(nameTables().greekLetters.substr(size_t(7 * letter - 7), 7));
    const Designation d = parseDesignation(name, abbreviationOf(constellation));
    const FoundEntry e = findByDesignation(d.code, catalog.lastCatalogIndex);
    // The + 1 keeps entry 0 apart from the 0 of a star not yet looked up; a failed search is
    // remembered too, as -1.
    known = e.found ? e.index + 1 : -1;
  }
  if (known < 0) return false;
  FoundEntry e;
  e.found = -1;
  e.index = int16_t(known - 1);
  return tagAt(e, constellation, nullptr);
}

bool tagConstellation(const std::string& letterName, const std::string& abbreviation) {
  const Designation d = parseDesignation(letterName, abbreviation);
  return tagAt(findByDesignation(d.code, catalog.lastCatalogIndex), 0, &abbreviation);
}

}  // namespace vespra
