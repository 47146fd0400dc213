// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chart/projection.h"

#include <cmath>

#include "vespra/astro/constants.h"
#include "vespra/astro/sidereal.h"
#include "vespra/main/chart/frame.h"
#include "vespra/main/chart/projection_inline.h"
#include "vespra/platform/basictext.h"
#include "vespra/startup/catalog.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

struct ModeGeometry {
  int mode, w, h, cellW, cellH, planes;
};
constexpr ModeGeometry modeTable[] = {
    {12, 640, 480, 8, 16, 4}, {9, 640, 350, 8, 14, 4}, {8, 640, 200, 8, 8, 4},
    {2, 640, 200, 8, 8, 1},   {3, 720, 348, 9, 14, 1},
};

}  // namespace

float screenAspect() { return 4.0f * float(viewState.H) / (3.0f * float(viewState.W)); }

bool twoColourMode() { return viewState.configuredMode < 8; }

void setScreenGeometry() {
  ViewState& v = viewState;
  v.cellWidth = 8;
  v.cellHeight = 14;
  v.planes = 4;
  for (const ModeGeometry& g : modeTable)
    if (g.mode == v.configuredMode) {
      v.W = int16_t(g.w);
      v.H = int16_t(g.h);
      v.cellWidth = int16_t(g.cellW);
      v.cellHeight = int16_t(g.cellH);
      v.planes = int16_t(g.planes);
    }
  v.homeX = int16_t(v.W / 2);
  v.homeY = int16_t(v.H / 2);
  v.fW = float(v.W);
  v.fH = float(v.H);
  v.fHomeX = float(v.homeX);
  v.fHomeY = float(v.homeY);
  if (v.laptop)
    v.aspect = 9.5f * float(v.H) / (4.125f * float(v.W));
  else
    v.aspect = 4.0f * float(v.H) / (3.0f * float(v.W));
  platform().textMode();
}

void setUpView(float ra, float dec, int16_t action) {
  ViewState& v = viewState;
  Platform& p = platform();
  const double day = currentInstant(observerSettings).dayNumber;
  // New projections are of the stars where they are on the date.
  if (action == newProjections) moveStarsTo(day);
  const Rotation frame = chartFrame(ra, dec, day);
  v.centreDec = dec;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) v.frame[i][j] = float(frame.m[i][j]);
  // Wide fields are stretched towards their edges; these factors bring the field width
  // back to about the screen width. Other widths keep the factor in force.
  struct WideField {
    float width, factor;
  };
  constexpr WideField wideFields[] = {{120, 1.1f}, {150, 1.15f}, {180, 1.28f}, {210, 1.55f}, {240, 1.8f}, {270, 2.05f}};
  const float f = v.fieldWidth;
  if (f >= 0 && f <= 90) v.scaleFactor = 1.0f;
  for (const WideField& w : wideFields)
    if (f == w.width) v.scaleFactor = w.factor;
  v.projScale = v.fW / (v.scaleFactor * f * kRadiansPerDegreeSevenDigits);

  if (action == newProjections && !v.keepCursor) {
    v.cursorX = v.homeX;
    v.cursorY = v.homeY;
  }
  v.keepCursor = 0;

  p.clearScreen();
  const int d = v.H > 200 ? 3 : 2;
  p.box(v.cursorX - 3, v.cursorY - d, v.cursorX + 3, v.cursorY + d, displayOptions.lineColour);
  v.cursorImage = p.getBlock(v.cursorX - 3, v.cursorY - 3, v.cursorX + 3, v.cursorY + 3);
  p.box(0, 0, v.W - 1, v.H - 1, 1);
}

int16_t projectObject(int index, bool force, float& x, float& y) {
  return projectCachedFirst(index, force, x, y);
}

int16_t projectAnew(int index, float& x, float& y) {
  const CatalogTables& c = catalog;
  PlotCache& pc = plotCache;
  const ViewState& v = viewState;
  const size_t i = size_t(index);
  // The direction of the entry on the catalog's axes, turned onto the chart's: towards the
  // centre, the east and the north; then the stereographic projection, east to the left.
  const float sinD = c.sinDeclination[i];
  const float cosD = std::sqrt(std::fabs(1.0f - sinD * sinD));
  const float ra = c.rightAscension[i];
  const float d[3] = {cosD * std::cos(ra), cosD * std::sin(ra), sinD};
  const auto along = [&](int axis) {
    return v.frame[axis][0] * d[0] + v.frame[axis][1] * d[1] + v.frame[axis][2] * d[2];
  };
  const float k = 2.0f * v.projScale / (1.0f + along(0));
  float px = v.fHomeX - k * along(1);
  float py = v.fHomeY - k * along(2) * v.aspect;
  auto round = [](float a) {
    const float sign = a > 0 ? 1.0f : (a < 0 ? -1.0f : 0.0f);
    return std::floor(sign * 0.5f + a);
  };
  // At the point opposite the centre the projection has no finite image; such an end
  // point counts as off the screen, far away.
  if (!std::isfinite(px) || !std::isfinite(py)) {
    px = 1e30f;
    py = 1e30f;
  }
  x = round(px);
  y = round(py);
  if (x > 0 && x < v.fW && y > 0 && y < v.fH) {
    ++pc.plottedCount;
    const size_t e = size_t(pc.plottedCount);
    pc.plottedIndex[e] = int16_t(index);
    pc.plottedX[e] = int16_t(x);
    pc.plottedY[e] = int16_t(y);
    pc.plotState[i] = pc.plottedCount;
  } else {
    pc.plotState[i] = -1;
  }
  return pc.plotState[i];
}

}  // namespace vespra
