// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chart/symbols.h"

#include <algorithm>
#include <cmath>

#include "vespra/astro/constants.h"
#include "vespra/console/names.h"
#include "vespra/main/chart/projection.h"
#include "vespra/platform/basictext.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Draws the symbol of a catalog slot at the pixel position cached for it. plotObject branches on
// the kind: pixel patterns for stars, small circles for planets and deep-sky objects, filled discs
// for the Sun and, through drawMoon, the Moon. Outlines come before fills, because paint stops at
// the outline's colour. In chart mode the cursor image is put once before and once after the Sun
// or the Moon, and the two calls must stay paired.
void toggleCursor() {
  platform().putBlock(viewState.cursorX - 3, viewState.cursorY - 3, viewState.cursorImage, true);
}

}  // namespace

// Paints from the centre and from four points just inside the outline, so that a part cut off from
// the centre by pixels of the border colour is still reached. With r 7 and aspect 0.75, b is 4.
void fillDisc(int x, int y, int r, float aspect, int fill, int border) {
  Platform& p = platform();
  const int b = nearestInteger<int>(float(r) * aspect - 1.0f);
  p.paint(x, y, fill, border);
  p.paint(x + r - 1, y, fill, border);
  p.paint(x - (r - 1), y, fill, border);
  p.paint(x, y + b, fill, border);
  p.paint(x, y - b, fill, border);
}

void drawMoon(int x, int y, int r, int phase, bool waning, int mode) {
  Platform& p = platform();
  const float a = screenAspect();
  const bool two = twoColourMode();
  if (mode == 2) {
    const int rr = two ? r - 1 : r;
    const int c = two ? 0 : 8;
    p.circle(x, y, rr, c);
    fillDisc(x, y, rr, a, 0, c);
    return;
  }
  p.circle(x, y, r, 7);
  if (phase < 5) {
    if (!two) {
      fillDisc(x, y, r, a, 1, 7);
    } else {
      p.circle(x, y, r - 1, 0);
      fillDisc(x, y, r - 1, a, 0, 0);
      p.circle(x, y, r, 7);
    }
    return;
  }
  if (phase > 95) {
    fillDisc(x, y, r, a, 15, 7);
    return;
  }
  int off = r - 1;
  bool rightHalf = true;
  int pc = phase;
  // Phases over 50 use the same table with the arc on the other half: 70 becomes 30.
  if (pc > 50) {
    pc = 100 - pc;
    rightHalf = false;
  }
  if (waning) {
    off = -off;
    rightHalf = !rightHalf;
  }
  // Phases under 5 and over 95 have returned, so pc is 5 to 50 and the index stays within 0 to 9;
  // a pc of 30 gives index 5 and k 2.2.
  const float k = moonTerminator[nearestInteger<int>(float(pc) / 5.0f) - 1];
  const float a2 = a * k;
  // Either way the arc is as high as the disc, a * r from the centre, so it meets the outline at
  // top and bottom.
  const int radius = a2 < 1 ? int(std::floor(float(r) / k)) : int(std::floor(a * float(r)));
  if (rightHalf)
    p.circle(x, y, radius, 7, 1.5f * kPi, 0.5f * kPi, a2);
  else
    p.circle(x, y, radius, 7, 0.5f * kPi, 1.5f * kPi, a2);
  // The arc must be drawn by now, as it is what keeps the bright fill on its own side.
  p.paint(x + off, y, 15, 7);
  if (!two)
    p.paint(x - off, y, 1, 7);
  else
    p.circle(x, y, r + 1, 0);
}

void plotObject(int index, int mode) {
  Platform& p = platform();
  const CatalogTables& c = catalog;
  const PlotCache& pc = plotCache;
  const ViewState& v = viewState;
  const size_t i = size_t(index);
  const int s = pc.plotState[i];
  // A positive state is also the index of the cached pixel position.
  if (s <= 0) return;
  const int x = pc.plottedX[size_t(s)], y = pc.plottedY[size_t(s)];
  int m = c.magnitude(index);
  int colour = c.colourCode[i];
  const int kind = CatalogTables::kindOf(c.designation[i]);
  const int minR = p.activeMode() == 12 ? 7 : 6;
  const bool two = twoColourMode();
  const int limit = displayOptions.magnitudeLimit;

  if (kind <= 4) {
    if (m > limit) return;
    if (two) colour = 1;
    p.pset(x, y, colour);
    m = std::min(m, 50);
    // Magnitudes are in tenths, and brighter stars get more pixels: 35 gives two, 20 a plus of
    // five, 10 a block of nine, and 0 two more at the sides.
    if (m < 40) p.pset(x + 1, y, colour);
    if (m < 30) p.pset(x - 1, y, colour);
    if (m < 23) {
      p.pset(x, y - 1, colour);
      p.pset(x, y + 1, colour);
    }
    if (m < 15) {
      p.pset(x + 1, y + 1, colour);
      p.pset(x - 1, y - 1, colour);
      p.pset(x - 1, y + 1, colour);
      p.pset(x + 1, y - 1, colour);
    }
    if (m < 5) {
      p.pset(x - 2, y, colour);
      p.pset(x + 2, y, colour);
    }
    return;
  }
  if (kind >= 11 && kind <= 18) {
    if (m > limit) return;
    if (!two) {
      const int pcol = nameTables().planetColours[kind - 10];
      p.circle(x, y, 3, pcol + 8);
      p.circle(x, y, 2, pcol);
      p.pset(x, y, pcol + 8);
    } else {
      p.circle(x, y, 2, 1);
      p.pset(x, y, 0);
    }
    return;
  }
  if (kind == 19) {
    if (mode == 0) toggleCursor();
    // At a field of 180 degrees the Sun's true radius is only about 1/675 of the field, so minR
    // sets the size on wide charts.
    const int r = std::max(nearestInteger<int>(v.fW * c.sunSemiDiameter / v.fieldWidth + 0.5f), minR);
    if (mode == 2) {
      p.circle(x, y, r, 6);
      fillDisc(x, y, r, screenAspect(), 0, 6);
    } else {
      p.circle(x, y, r, 4);
      fillDisc(x, y, r, screenAspect(), 14, 4);
    }
    if (two) p.circle(x, y, r - 1, 0);
    if (mode == 0) toggleCursor();
    return;
  }
  if (kind == 20) {
    if (mode == 0) toggleCursor();
    const int r = std::max(nearestInteger<int>(v.fW * c.moonSemiDiameter / v.fieldWidth + 0.5f), minR);
    // The slot before the Moon's has to be the Sun's. The added turn keeps the difference
    // positive: Sun at 1.0 and Moon at 0.5 give 5.78, more than pi, so the Moon is waning.
    float d = kTwoPi - c.rightAscension[i - 1] + c.rightAscension[i];
    if (d > kTwoPi) d -= kTwoPi;
    drawMoon(x, y, r, m, d > kPi, mode);
    if (mode == 0) toggleCursor();
    return;
  }
  if (m > limit) return;
  if (!two) {
    const int cc = kind == 5 ? 5 : 1;
    const int radius = v.fieldWidth > 25 ? 1 : 2;
    p.circle(x, y, radius, cc);
    p.paint(x, y, cc + 8, cc);
  } else {
    p.pset(x, y, 1);
    p.pset(x + 1, y - 1, 1);
    p.pset(x + 1, y + 1, 1);
    p.pset(x - 1, y - 1, 1);
    p.pset(x - 1, y + 1, 1);
  }
}

}  // namespace vespra
