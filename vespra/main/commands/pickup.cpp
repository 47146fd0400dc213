// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/commands/pickup.h"

#include <cstdlib>

#include "vespra/astro/angles.h"
#include "vespra/console/names.h"
#include "vespra/main/chart/projection.h"
#include "vespra/main/commands/commands.h"
#include "vespra/startup/designation.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// entry is a position in plottedX and plottedY, not a catalog slot. Offsets of -3 to 3 pixels pass
// on both axes, so the hit area is a square around the cursor.
bool nearCursor(int entry) {
  const PlotCache& pc = plotCache;
  return std::abs(pc.plottedX[size_t(entry)] - viewState.cursorX) < 4 &&
         std::abs(pc.plottedY[size_t(entry)] - viewState.cursorY) < 4;
}

}  // namespace

bool objectData(int index, bool force, ObjectData& out) {
  const CatalogTables& c = catalog;
  const DisplayOptions& d = displayOptions;
  const DesignationText t = formatDesignation(c, int16_t(index));
  const int kind = t.kind;
  const int m = c.magnitude(index);
  // Stars (kinds below 5) have no switch of their own. Kinds 9 and 10 fit none of the ranges, so
  // such a slot shows only with force.
  const bool kindShown = kind < 5 || (kind > 10 && d.showPlanets) ||
                         (kind >= 5 && kind <= 8 && d.showDeepSky) || force;
  std::string name;
  if (kind > 10 && kind <= 20) {
    name = nameTables().bodyNames[size_t(kind - 10)];
  } else {
    name = t.text;
    if (name.size() < 10) name.append(10 - name.size(), ' ');
    name += t.constellation;
  }
  // The Moon's code is a lit percentage, not a brightness, so it must not be held against the
  // limit.
  const bool magnitudeShown = m <= d.magnitudeLimit || force || name == "Moon";
  if (!kindShown || !magnitudeShown) return false;
  out.name = name;
  out.magnitude = int16_t(m);
  out.kind = int16_t(kind);
  out.objectClass = c.colourCode[size_t(index)];
  out.ra = c.rightAscension[size_t(index)];
  out.dec = arcsin(c.sinDeclination[size_t(index)]);
  return true;
}

bool objectAtCursor(ObjectData& out) {
  PlotCache& pc = plotCache;
  const int last = commandState.lastFound;
  if (last >= 0) {
    // The object found last may have no place on the present chart yet, so it is projected first
    // and its state read again. A positive state is also its entry number in the plotted lists,
    // which is what nearCursor wants.
    if (pc.plotState[size_t(last)] <= 0) {
      float x = 0, y = 0;
      projectObject(last, false, x, y);
    }
    const int s = pc.plotState[size_t(last)];
    if (s > 0 && nearCursor(s) && objectData(last, true, out)) return true;
  }
  // Entries count from 1. Without force, an object the display filters hide is passed over and the
  // search goes on to the next one near the cursor.
  for (int e = 1; e <= pc.plottedCount; ++e)
    if (nearCursor(e) && objectData(pc.plottedIndex[size_t(e)], false, out)) return true;
  return false;
}

}  // namespace vespra
