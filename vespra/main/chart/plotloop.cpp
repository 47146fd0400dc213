// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chart/plotloop.h"

#include <cmath>

#include "vespra/astro/constants.h"
#include "vespra/astro/sidereal.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/smallfont.h"
#include "vespra/console/support.h"
#include "vespra/main/chart/horizon.h"
#include "vespra/main/chart/labels.h"
#include "vespra/main/chart/projection.h"
#include "vespra/main/chart/projection_inline.h"
#include "vespra/main/chart/symbols.h"
#include "vespra/platform/basictext.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {
PlotCommandHandler commandHandler = nullptr;
}

void setPlotCommandHandler(PlotCommandHandler handler) { commandHandler = handler; }

namespace {
// Inline in the sweeps, which poll between objects.
[[gnu::always_inline]] inline void pollPlotHere(int16_t& action) {
  // With no handler set, the key is still taken from the keyboard and dropped.
  const std::string k = pollKey(-1);
  if (!k.empty() && commandHandler) [[unlikely]] commandHandler(k, action);
}
}  // namespace

void pollPlot(int16_t& action) { pollPlotHere(action); }

int sweepStart(int base, int step, float centreRA) {
  return integerOf<int>(double(std::floor(float(base) * centreRA / kTwoPi)) * step);
}

namespace {

// Walks a list outward from the entry nearest the view centre, turning back when one
// direction stops producing visible objects.
template <typename Visit>
void sweep(int base, int count, int step, bool testFirst, int16_t& action, Visit visit) {
  const ViewState& v = viewState;
  int pos = sweepStart(base, step, v.centreRA);
  // A centre at (or rounded past) 2 pi still starts inside the list.
  if (step == 2 ? pos >= count : pos > count) pos = 0;
  if (pos < 0) pos = step == 2 ? count - 1 : count;
  // A narrow field tolerates more misses: base 3000 gives 30 at a width of 100, while a width of
  // 20 gives 150, cut to 50.
  int threshold = std::min(integerOf<int>(std::floor(float(base) / v.fieldWidth)), 50);
  int misses = 0, low = pos, high = pos, done = 0, direction = step;
  const int total = step == 2 ? base : count;
  while (true) {
    if (testFirst && !(done <= count && action == keepDrawing)) break;
    visit(pos, misses);
    if (direction < 0)
      low = pos;
    else
      high = pos;
    // Misses add up since the last turn, and hits do not clear them. Doubling the threshold at
    // each turn, 30 to 60 to 120, makes every leg more patient than the one before.
    if (misses > threshold) {
      direction = -direction;
      misses = 0;
      threshold *= 2;
    }
    // After a turn the walk resumes just beyond the far end already reached on that side, so no
    // entry is visited twice.
    pos = (direction < 0 ? low : high) + direction;
    // A pair starts at count - 1 at the latest, because its visit also reads the next entry; a
    // single entry may sit at count itself.
    if (step == 2) {
      if (pos >= count) pos = 0;
      if (pos < 0) pos = count - 1;
    } else {
      if (pos > count) pos = 0;
      if (pos < 0) pos = count;
    }
    progressBar(int16_t(done), int16_t(total));
    // Counts list positions, not visits: with count 99 and step 2 the walk ends after 50 pairs,
    // once round the list.
    done += step;
    pollPlotHere(action);
    if (!testFirst && !(done <= count && action == keepDrawing)) break;
  }
}

}  // namespace

void linePass(int16_t& action) {
  const CatalogTables& c = catalog;
  const int last = c.lineListLast;
  sweep(last / 2, last, 2, false, action, [&](int pos, int& misses) {
    const int a = c.lineList[size_t(pos)], b = c.lineList[size_t(pos) + 1];
    const bool force = displayOptions.showLines != 0;
    // An end star seen off the screen by some other caller (Find, the object under the
    // cursor) is cached without its position, and a cached -1 comes back without one.
    // Such an end is projected again, so that the store only ever keeps real end points.
    auto project = [&](int e, float& x, float& y) {
      int16_t& state = plotCache.plotState[size_t(e)];
      if (state == -1) state = 0;
      const int16_t r = projectCachedFirst(e, force, x, y);
      if (r == -1) plotCache.keepOffscreen(e, x, y);
      return r;
    };
    float xa = 0, ya = 0, xb = 0, yb = 0;
    // Only the first end counts towards the misses, so a pair adds one at most.
    const int16_t ra = project(a, xa, ya);
    if (ra > 0)
      plotObject(a, 0);
    else
      ++misses;
    const int16_t rb = project(b, xb, yb);
    if (rb > 0) plotObject(b, 0);
    // One visible end is enough; the other end's position off the screen gives the line its
    // direction.
    if (displayOptions.showLines && (ra > 0 || rb > 0))
      platform().line(xa + 1, ya, xb + 1, yb, displayOptions.lineColour, displayOptions.lineStyle);
  });
}

void objectPass(int16_t& action) {
  const CatalogTables& c = catalog;
  const int last = c.objectListLast;
  sweep(last, last, 1, true, action, [&](int pos, int& misses) {
    const int e = c.objectList[size_t(pos)];
    float x = 0, y = 0;
    if (projectCachedFirst(e, false, x, y) > 0)
      plotObject(e, 0);
    else
      ++misses;
  });
}

void drawChart(int16_t& action) {
  ViewState& v = viewState;
  CatalogTables& c = catalog;
  PlotCache& pc = plotCache;
  // The chart's frame and the stars' places are those of its instant: projections cached at
  // another instant (a new date, time or place with the planets off) are made anew.
  const double day = currentInstant(observerSettings).dayNumber;
  if (action == redrawCached && !(pc.projectedKnown && pc.projectedDay == day)) action = newProjections;
  setUpView(v.centreRA, v.centreDec, action);
  if (action == newProjections) {
    pc.resetProjections();
    pc.projectedDay = day;
    pc.projectedKnown = -1;
  }
  for (int16_t& t : plotCache.tagDone) t = 0;
  plotCache.horizonDrawn = 0;
  if (v.fieldWidth > 150) drawHorizon(plotCache.horizonDrawn);

  int16_t x = int16_t(v.homeX - 2);
  drawSmallText("N", x, 1, 4);
  x = int16_t(v.homeX - 2);
  drawSmallText("S", x, int16_t(v.H - 6), 4);
  x = 3;
  drawSmallText("E", x, int16_t(v.homeY - 2), 4);
  x = int16_t(v.W - 8);
  drawSmallText("W", x, int16_t(v.homeY - 2), 4);

  if (displayOptions.showPlanets) {
    const int n = c.lastCatalogIndex;
    for (int i = n + 1; i <= n + 10; ++i) {
      float px = 0, py = 0;
      if (projectObject(i, i > n + 8, px, py) > 0) plotObject(i, 0);
    }
  }
  action = keepDrawing;
  linePass(action);
  drawLabelsAndTags(action);
  objectPass(action);
  drawLabelsAndTags(action);
}

void waitForCommand(int16_t& action) {
  while (action == keepDrawing) {
    pollPlot(action);
    // Tested again so that a command just received is not held up by idling.
    if (action == keepDrawing) platform().idle();
  }
}

void plotLoop(int16_t& action) {
  for (;;) {
    drawChart(action);
    waitForCommand(action);
  }
}

}  // namespace vespra
