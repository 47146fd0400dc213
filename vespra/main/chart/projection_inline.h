// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The projection's cache, consulted inline: the sweeps ask it for every object of the
// lists, thousands of times a chart, and a redraw finds nearly every answer there.
#include <cstdint>

#include "vespra/state/state.h"

namespace vespra {

// The projection of an entry the cache has no answer for: computed and cached.
int16_t projectAnew(int index, float& x, float& y);

// projectObject (projection.h), whose cached answers need no call.
inline int16_t projectCachedFirst(int index, bool force, float& x, float& y) {
  const CatalogTables& c = catalog;
  const PlotCache& pc = plotCache;
  const size_t i = size_t(index);
  if (c.magnitude(index) > displayOptions.magnitudeLimit && !force) return pc.plotState[i];
  if (!force && !displayOptions.showDeepSky) {
    const int kind = CatalogTables::kindOf(c.designation[i]);
    if (kind >= 5 && kind <= 8) return 0;
  }

  const int16_t s = pc.plotState[i];
  if (s > 0) {
    x = pc.plottedX[size_t(s)];
    y = pc.plottedY[size_t(s)];
    return s;
  }
  if (s < -1) {
    x = pc.offscreenX[size_t(-s)];
    y = pc.offscreenY[size_t(-s)];
    return s;
  }
  if (s == -1) return -1;
  return projectAnew(index, x, y);
}

}  // namespace vespra
