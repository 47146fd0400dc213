/*
 * Turns catalog entries into pixels and draws the chart's symbols, words and horizon circle. The
 * calls build on one another through viewState and plotCache: setScreenGeometry fixes the pixel
 * size and aspect, setUpView derives the frame and scale from them, and projectAnew uses both to
 * store where an entry lands. The drawing of objects, labels and tags then reads only those stored
 * positions, so an entry must be projected before it can appear. The overhead view and the horizon
 * circle share one computation of the zenith.
 */
#include "vespra/main/chart/sky.h"

#include <algorithm>
#include <cmath>

#include "vespra/astro/horizontal.h"
#include "vespra/astro/sidereal.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/names.h"
#include "vespra/console/smallfont.h"
#include "vespra/console/state.h"
#include "vespra/console/support.h"
#include "vespra/main/chart/frame.h"
#include "vespra/main/chart/plotcache.h"
#include "vespra/main/chart/plotloop.h"
#include "vespra/main/chart/project_inline.h"
#include "vespra/platform/basictext.h"
#include "vespra/startup/catalog.h"
#include "vespra/startup/designation.h"

namespace vespra {

namespace {

// Nearest integer, halves to even, as the program's integer conversions round.
int nearest(double v) { return integerOf<int>(std::nearbyint(v)); }

struct ModeGeometry {
  int mode, w, h, cellW, cellH, planes;
};
constexpr ModeGeometry modeTable[] = {
    {12, 640, 480, 8, 16, 4}, {9, 640, 350, 8, 14, 4}, {8, 640, 200, 8, 8, 4},
    {2, 640, 200, 8, 8, 1},   {3, 720, 348, 9, 14, 1},
};

// Uses the same corner, 3 pixels left of and above the cursor, from which setUpView saved the
// block; the two must agree. plotObject calls this in pairs around the Sun and the Moon.
void toggleCursor() {
  platform().putBlock(viewState.cursorX - 3, viewState.cursorY - 3, viewState.cursorImage, true);
}

}  // namespace

// Height over width of a circle in pixels on a 4:3 screen: 1.0 for 640 by 480, about 0.73 for 640
// by 350. The laptop flag has no part in it, unlike in viewState.aspect.
float screenAspect() { return 4.0f * float(viewState.H) / (3.0f * float(viewState.W)); }

bool twoColourMode() { return viewState.configuredMode < 8; }

void setScreenGeometry() {
  ViewState& v = viewState;
  // These defaults hold for a mode the table lacks; W and H then keep the values they had.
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
  // The laptop's ratio of 9.5 to 4.125, about 2.30, stands in for 4 to 3, so at 640 by 200 the
  // aspect is 0.72 instead of 0.42.
  if (v.laptop)
    v.aspect = 9.5f * float(v.H) / (4.125f * float(v.W));
  else
    v.aspect = 4.0f * float(v.H) / (3.0f * float(v.W));
  platform().textMode();
  v.activeMode = 0;
}

// Must run before anything is projected for a chart, since it sets the frame and the scale. Stars
// are moved to the date only with new projections; on a cached redraw they stay where the cached
// pixels were computed from.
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
  // Pixels per radian at the centre. With W = 640 and a field of 180 this is 640 / (1.28 * 3.1416)
  // = 159, and a star 90 degrees from the centre lands at twice that, 318 pixels out, just inside
  // the edge at 320.
  v.projScale = v.fW / (v.scaleFactor * f * 0.01745329f);

  if (action == newProjections && !v.keepCursor) {
    v.cursorX = v.homeX;
    v.cursorY = v.homeY;
  }
  // The request to keep the cursor holds for one chart only, whether or not this one made use of
  // it.
  v.keepCursor = 0;

  p.clearScreen();
  const int d = v.H > 200 ? 3 : 2;
  p.box(v.cursorX - 3, v.cursorY - d, v.cursorX + 3, v.cursorY + d, displayOptions.lineColour);
  // Saved after the box is drawn, so the block holds the cursor, and before the border, so a
  // cursor near the edge does not carry border pixels along.
  v.cursorImage = p.getBlock(v.cursorX - 3, v.cursorY - 3, v.cursorX + 3, v.cursorY + 3);
  p.box(0, 0, v.W - 1, v.H - 1, 1);
}

int16_t projectObject(int index, bool force, float& x, float& y) {
  return projectCachedFirst(index, force, x, y);
}

// For entries whose state is 0. A visible entry is appended to the plotted list, so a second call
// for it would use up another place. An entry off the screen returns -1 but still sets x and y,
// which linePass needs for its end points.
int16_t projectAnew(int index, float& x, float& y) {
  const CatalogTables& c = catalog;
  PlotCache& pc = plotCache;
  const ViewState& v = viewState;
  const size_t i = size_t(index);
  // The direction of the entry on the catalog's axes, turned onto the chart's: towards the
  // centre, the east and the north; then the stereographic projection, east to the left.
  const float sinD = c.sinDeclination[i];
  // Rounding can bring sinD * sinD slightly above 1 near a pole; the absolute value keeps the root
  // from becoming NaN.
  const float cosD = std::sqrt(std::fabs(1.0f - sinD * sinD));
  const float ra = c.rightAscension[i];
  const float d[3] = {cosD * std::cos(ra), cosD * std::sin(ra), sinD};
  const auto along = [&](int axis) {
    return v.frame[axis][0] * d[0] + v.frame[axis][1] * d[1] + v.frame[axis][2] * d[2];
  };
  // The factor grows away from the centre: projScale at the centre itself, where along(0) is 1,
  // and twice that at 90 degrees, where it is 0.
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
    // Counting up first makes the list start at 1, which leaves state 0 free to mean not
    // projected.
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

// A fill stops at the border colour, so lines of that colour across the disc could cut it into
// pieces. Four more starting points just inside the rim reach such pieces. The vertical offset
// follows the aspect: r = 7 at 0.73 gives 4.
void fillDisc(int x, int y, int r, float aspect, int fill, int border) {
  Platform& p = platform();
  const int b = nearest(float(r) * aspect - 1.0f);
  p.paint(x, y, fill, border);
  p.paint(x + r - 1, y, fill, border);
  p.paint(x - (r - 1), y, fill, border);
  p.paint(x, y + b, fill, border);
  p.paint(x, y - b, fill, border);
}

// Takes the phase as 0 to 100 and the side from waning. Mode 2 blanks the disc; otherwise phases
// below 5 are drawn all dark and those above 95 all lit, and the rest get a terminator arc with a
// fill on each side.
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
      // Drawn again because the smaller black circle and its fill may have damaged the rim.
      p.circle(x, y, r, 7);
    }
    return;
  }
  if (phase > 95) {
    fillDisc(x, y, r, a, 15, 7);
    return;
  }
  constexpr float pi = 3.141592f;
  int off = r - 1;
  bool rightHalf = true;
  int pc = phase;
  // A phase above 50 uses the arc of its mirror image on the other half: 70 becomes 30 with the
  // arc on the left, while the lit side stays on the right.
  if (pc > 50) {
    pc = 100 - pc;
    rightHalf = false;
  }
  // A waning Moon is lit on the left, so both the fill point and the arc change sides.
  if (waning) {
    off = -off;
    rightHalf = !rightHalf;
  }
  // The early returns leave pc between 5 and 50, so the index runs from 0 to 9; a pc of 30 gives
  // 5.
  const float k = moonTerminator[nearest(float(pc) / 5.0f) - 1];
  const float a2 = a * k;
  // The radius is measured along the ellipse's longer axis. Either way the arc is a * r high, to
  // meet the rim at top and bottom, and r / k wide.
  const int radius = a2 < 1 ? int(std::floor(float(r) / k)) : int(std::floor(a * float(r)));
  if (rightHalf)
    p.circle(x, y, radius, 7, 1.5f * pi, 0.5f * pi, a2);
  else
    p.circle(x, y, radius, 7, 0.5f * pi, 1.5f * pi, a2);
  // The arc has to be in place before this fill, or the lit colour would spread over the whole
  // disc.
  p.paint(x + off, y, 15, 7);
  if (!two)
    p.paint(x - off, y, 1, 7);
  else
    p.circle(x, y, r + 1, 0);
}

// Chooses the symbol by kind: up to 4 stars, 11 to 18 planets, 19 the Sun, 20 the Moon, the rest
// small discs or crosses. The Sun and the Moon are drawn whatever the magnitude limit. Mode 0
// lifts the cursor around those two, and mode 2 blanks their discs.
void plotObject(int index, int mode) {
  Platform& p = platform();
  const CatalogTables& c = catalog;
  const PlotCache& pc = plotCache;
  const ViewState& v = viewState;
  const size_t i = size_t(index);
  const int s = pc.plotState[i];
  if (s <= 0) return;
  const int x = pc.plottedX[size_t(s)], y = pc.plottedY[size_t(s)];
  int m = c.magnitude(index);
  int colour = c.colourCode[i];
  const int kind = CatalogTables::kindOf(c.designation[i]);
  const int minR = v.activeMode == 12 ? 7 : 6;
  const bool two = twoColourMode();
  const int limit = displayOptions.magnitudeLimit;

  if (kind <= 4) {
    if (m > limit) return;
    if (two) colour = 1;
    p.pset(x, y, colour);
    m = std::min(m, 50);
    // Each threshold passed adds pixels to the star: m = 35 gives two, m = 20 a cross of five, and
    // m below 5 all eleven.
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
    // The disc is to scale only in narrow fields: a semidiameter of 0.27 at W = 640 gives 35
    // pixels in a field of 5, but about 1 in a field of 180, where minR takes over.
    const int r = std::max(nearest(v.fW * c.sunSemiDiameter / v.fieldWidth + 0.5f), minR);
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
    const int r = std::max(nearest(v.fW * c.moonSemiDiameter / v.fieldWidth + 0.5f), minR);
    constexpr float twoPi = 2 * 3.141592f;
    // How far the Moon is ahead of the Sun, whose entry comes just before it. With the Sun at 1.0
    // and the Moon at 5.0 this is 4.0 after the reduction, more than pi, so the Moon is waning.
    float d = twoPi - c.rightAscension[i - 1] + c.rightAscension[i];
    if (d > twoPi) d -= twoPi;
    // The Moon's magnitude slot carries its phase, which is why m is passed on here and not held
    // against the limit.
    drawMoon(x, y, r, m, d > 3.141592f, mode);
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

void drawLabelsAndTags(int16_t& action) {
  if (action != keepDrawing) return;
  const CatalogTables& c = catalog;
  const PlotCache& pc = plotCache;
  const ViewState& v = viewState;
  if (displayOptions.showLabels) {
    // Falls as the field widens, to keep wide charts from filling with names: 28 at a field of
    // 100, 10 at 270.
    const int labelLimit = nearest(2800.0f / v.fieldWidth);
    for (const NameRecord& n : c.names) {
      if (n.catalogIndex > 0 && n.nameMagnitude <= labelLimit &&
          n.nameMagnitude <= displayOptions.magnitudeLimit) {
        const int s = pc.plotState[size_t(n.catalogIndex)];
        if (s > 0) {
          int16_t x = int16_t(pc.plottedX[size_t(s)] + 4);
          const int16_t y = int16_t(pc.plottedY[size_t(s)] + 2);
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
          // Holds until drawChart clears the flags, so one constellation gets at most one tag per
          // chart.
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
  // The cast matters: toupper is undefined for the negative values a plain char can have.
  for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

std::string abbreviationOf(int constellation) {
  return upperCased(nameTables().constellations.substr(size_t(4 * constellation - 4), 3));
}

// The tag at a found entry, if it is plotted where a tag fits.
bool tagAt(const FoundEntry& e, int constellation, const std::string* abbreviation) {
  if (!e.found) return false;
  const int s = plotCache.plotState[size_t(e.index)];
  if (s <= 0) return false;
  int16_t x = int16_t(plotCache.plottedX[size_t(s)] + 4);
  const int16_t y = int16_t(plotCache.plottedY[size_t(s)] - 6);
  // Leaves 18 pixels for three letters of 6; a star too near an edge is refused, and the caller
  // goes on to its next letter.
  if (x + 18 < viewState.W && 1 < y && y < viewState.H - 7) {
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
    // The letters stand in slots of seven characters, so letter 3 starts at offset 14.
    const std::string name = upperCased(nameTables().greekLetters.substr(size_t(7 * letter - 7), 7));
    const Designation d = parseDesignation(name, abbreviationOf(constellation));
    const FoundEntry e = findByDesignation(d.code, catalog.lastCatalogIndex);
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

namespace vespra {

namespace {

// The observer's zenith for the current instant, a place of date.
Spherical zenithOfDate() {
  const ObserverSettings& o = observerSettings;
  const Instant now = currentInstant(o);
  const SiderealAndHourAngle s = localSiderealAndHourAngle(o.longitude, now.gst, 0.0f);
  constexpr float pi = 3.141592f;
  // The zenith's right ascension is the local sidereal time and its declination the latitude: 6
  // hours become 1.571 radians, 45 degrees 0.785.
  return {s.localSidereal * pi / 12.0f, o.latitude * pi / 180.0f};
}

}  // namespace

// Changes only the settings; the new view shows when the next chart is drawn.
void setOverheadView() {
  const Spherical z = zenithOfDate();
  setViewCentreOfDate(z.longitude, z.latitude);
  if (viewState.fieldWidth != 180) viewState.fieldWidth = 180;
  displayOptions.lineStyle = 0xAAAA;
}

void drawHorizon(int16_t& drawn) {
  // A reference into the cache, so erasing uses the radius that was drawn even if the field width
  // has changed since.
  int& radius = plotCache.horizonRadius;
  ViewState& v = viewState;
  Platform& p = platform();
  if (drawn) {
    p.circle(v.homeX, v.homeY, radius, 0, v.aspect);
    drawn = 0;
    return;
  }
  // Centred on the zenith (within 0.001 radian, however the view was centred).
  const Spherical z = zenithOfDate(), c = viewCentreOfDate();
  // Comparing directions by their dot product avoids trouble where right ascension wraps at 2 pi
  // or loses meaning near a pole.
  if (dot(directionOf(z.longitude, z.latitude), directionOf(c.longitude, c.latitude)) > std::cos(0.001)) {
    const float f = v.fieldWidth;
    // The horizon lies 90 degrees from the zenith, so each radius is close to 2 * projScale: for W
    // = 640 and a field of 240 that is about 170, and 320 * 0.53 gives 170 too.
    if (f == 180)
      radius = v.homeX - 2;
    else if (f == 210)
      radius = nearest(float(v.homeX) * 0.71f);
    else if (f == 240)
      radius = nearest(float(v.homeX) * 0.53f);
    else if (f == 270)
      radius = nearest(float(v.homeX) * 0.42f);
    else
      radius = 0;
    p.circle(v.homeX, v.homeY, radius, 1, v.aspect);
    drawn = -1;
  }
}

}  // namespace vespra
