// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/animation/animation.h"

#include <array>
#include <cmath>

#include "vespra/astro/calendar.h"
#include "vespra/astro/clocktime.h"
#include "vespra/astro/sidereal.h"
#include "vespra/console/numberfield.h"
#include "vespra/console/support.h"
#include "vespra/main/chart/framedbox.h"
#include "vespra/main/chart/horizon.h"
#include "vespra/main/chart/projection.h"
#include "vespra/main/chart/solarsystem.h"
#include "vespra/main/chart/symbols.h"
#include "vespra/platform/basictext.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

constexpr int kBodies = 10;            // planets 1-8, the Sun 9, the Moon 10
constexpr int kSun = 9, kMoon = 10;
// Shortest step of a fast animation: one tick of the PC's clock, so that the trails can
// be watched and the keyboard is heard between steps.
constexpr double kFastStepSeconds = 1.0 / 18.2;

void showLocalDateTime(double n) { printAt(2, 2, localDateTimeText(n, observerSettings.zoneOffset)); }

// What an animation changes and puts back: the ten solar-system slots with their plot
// states, and the values of date the information panel and the discs read.
struct SavedBodies {
  std::array<int32_t, kBodies + 1> designation{};
  std::array<uint8_t, kBodies + 1> magnitudeCode{}, colourCode{};
  std::array<float, kBodies + 1> rightAscension{}, sinDeclination{};
  std::array<int16_t, kBodies + 1> plotState{};
  float raOfDate[kBodies + 1] = {}, decOfDate[kBodies + 1] = {};
  float sunSemiDiameter = 0, moonSemiDiameter = 0;
};

SavedBodies saveBodies() {
  const CatalogTables& c = catalog;
  SavedBodies s;
  for (int b = 1; b <= kBodies; ++b) {
    const size_t i = size_t(c.slot(b));
    s.designation[size_t(b)] = c.designation[i];
    s.magnitudeCode[size_t(b)] = c.magnitudeCode[i];
    s.colourCode[size_t(b)] = c.colourCode[i];
    s.rightAscension[size_t(b)] = c.rightAscension[i];
    s.sinDeclination[size_t(b)] = c.sinDeclination[i];
    s.plotState[size_t(b)] = plotCache.plotState[i];
    s.raOfDate[b] = c.raOfDate[b];
    s.decOfDate[b] = c.decOfDate[b];
  }
  s.sunSemiDiameter = c.sunSemiDiameter;
  s.moonSemiDiameter = c.moonSemiDiameter;
  return s;
}

// The bodies are back where they were at the observer's instant, so each keeps the entry
// of the plotted list it had: a redraw finds them there and the list never grows.
void restoreBodies(const SavedBodies& s) {
  CatalogTables& c = catalog;
  for (int b = 1; b <= kBodies; ++b) {
    const size_t i = size_t(c.slot(b));
    c.designation[i] = s.designation[size_t(b)];
    c.magnitudeCode[i] = s.magnitudeCode[size_t(b)];
    c.colourCode[i] = s.colourCode[size_t(b)];
    c.rightAscension[i] = s.rightAscension[size_t(b)];
    c.sinDeclination[i] = s.sinDeclination[size_t(b)];
    plotCache.plotState[i] = s.plotState[size_t(b)];
    c.raOfDate[b] = s.raOfDate[b];
    c.decOfDate[b] = s.decOfDate[b];
  }
  c.sunSemiDiameter = s.sunSemiDiameter;
  c.moonSemiDiameter = s.moonSemiDiameter;
}

BodyMark onChart(int slot) {
  const int s = plotCache.plotState[size_t(slot)];
  if (s <= 0) return {};
  return {true, plotCache.plottedX[size_t(s)], plotCache.plottedY[size_t(s)]};
}

// Draws a slot's symbol at a position through a plotted-list entry of its own, released
// again at once.
void drawAt(int slot, int16_t x, int16_t y, int mode) {
  PlotCache& pc = plotCache;
  int16_t& state = pc.plotState[size_t(slot)];
  const int16_t before = state;
  const auto entry = int16_t(pc.plottedCount + 1);
  if (size_t(entry) >= pc.plottedIndex.size()) return;
  pc.plottedIndex[size_t(entry)] = int16_t(slot);
  pc.plottedX[size_t(entry)] = x;
  pc.plottedY[size_t(entry)] = y;
  state = entry;
  plotObject(slot, mode);
  state = before;
}

// One step's symbols. The plotted list does not grow: each entry is let go once drawn.
void drawBodies(int bodies, BodyMark& sun, BodyMark& moon) {
  PlotCache& pc = plotCache;
  const int n = catalog.lastCatalogIndex;
  for (int slot = n + 1; slot <= n + bodies; ++slot) {
    pc.plotState[size_t(slot)] = 0;
    float x = 0, y = 0;
    const int16_t s = projectObject(slot, slot > n + 8, x, y);
    BodyMark here;
    if (s > 0) {
      plotObject(slot, 1);
      here = {true, pc.plottedX[size_t(s)], pc.plottedY[size_t(s)]};
      --pc.plottedCount;
      pc.plotState[size_t(slot)] = 0;
    }
    if (slot == n + kSun) sun = here;
    if (slot == n + kMoon) moon = here;
  }
}

// Steps for ever (until the year 9999 or a yes to the quit question).
void runSteps(double interval, int bodies, bool fast) {
  const int n0 = catalog.lastCatalogIndex;
  Platform& p = platform();
  double n = currentInstant(observerSettings).dayNumber;
  showLocalDateTime(n);
  if (bodies == 9 && plotCache.plotState[size_t(n0 + kMoon)] > 0) plotObject(n0 + kMoon, 2);
  AnimationTrails trails = trailsOnChart();
  for (;;) {
    const double stepStart = p.timer();
    n += interval;
    if (dateFromDayNumber(n).year > 9999) return;
    if (!animationStep(n, bodies, trails)) {
      FramedBox quitBox;
      openFramedBox(quitBox, 23, 23, 4, 20, 5);
      printAt(23, 4, "Quit animation? ");
      p.beep();
      if (askYesNo()) return;
      closeFramedBox(quitBox);
      continue;
    }
    showLocalDateTime(n);
    const double least = fast ? kFastStepSeconds : 1.0;
    while (std::fabs(p.timer() - stepStart) < least) p.idle();
  }
}

}  // namespace

AnimationTrails trailsOnChart() {
  const int n = catalog.lastCatalogIndex;
  return {onChart(n + kSun), onChart(n + kMoon)};
}

bool animationStep(double n, int bodies, AnimationTrails& trails) {
  const int n0 = catalog.lastCatalogIndex;
  const CalendarDate d = dateFromDayNumber(n);
  const float gst = greenwichSiderealTime(n, d.year, d.hours);
  auto mode = int16_t(bodies - 8);
  computeSolarSystem(n, gst, mode);
  if (mode <= 0) return false;
  // Two-colour screens keep the Sun's whole symbol of every step as its trail.
  if (platform().activeMode() >= 8 && trails.sun.drawn) drawAt(n0 + kSun, trails.sun.x, trails.sun.y, 2);
  if (bodies == 10 && trails.moon.drawn) drawAt(n0 + kMoon, trails.moon.x, trails.moon.y, 2);
  BodyMark sun, moon;
  drawBodies(bodies, sun, moon);
  trails.sun = sun;
  if (bodies == 10) trails.moon = moon;
  return true;
}

AnimationInterval decodeInterval(double typed) {
  AnimationInterval i;
  const double days = std::floor(typed);
  const double f = (typed - days) * 100;
  const double hours = std::floor(f + 0.005);
  const double minutes = std::floor((f - hours) * 100 + 0.5);
  i.whole = int(days);
  i.hours = int(hours);
  i.minutes = int(minutes);
  i.days = days + hours / 24 + minutes / 1440;
  return i;
}

std::string intervalText(const AnimationInterval& i) {
  struct Part {
    int value;
    const char* unit;
  };
  const Part parts[] = {{i.whole, "day"}, {i.hours, "hr"}, {i.minutes, "min"}};
  std::string text = "Interval:";
  for (const Part& part : parts) {
    if (part.value <= 0) continue;
    text += numberText(float(part.value)) + part.unit;
    if (part.value != 1) text += "s";
  }
  return text;
}

void animatePlanets(int16_t& action, FramedBox& menu) {
  if (!displayOptions.showPlanets) {
    showNote(2);
    return;
  }
  FramedBox box;
  openFramedBox(box, 12, 13, 12, 66, 5);
  setColour(3, -1);
  printAt(12, 12, "Interval in days, hours, minutes (DDDD.HHMM): ");
  std::string text;
  const float typed = numberField(text, 1.0f, 9, 0.0001f, 9999);
  if (text == "\x1B") {
    closeFramedBox(box);
    return;
  }
  const AnimationInterval interval = decodeInterval(typed);
  printAt(2, 45, intervalText(interval));

  bool fast = true;
  if (catalog.solarSystemSeconds < 0.8f) {
    if (viewState.fieldWidth > 5) {
      printAt(13, 12, "Fast animation? ");
      fast = askYesNo() != 0;
    } else {
      fast = false;
    }
  }
  printAt(13, 12, "Animate the Moon? ");
  const int bodies = askYesNo() ? 10 : 9;
  closeFramedBox(box);
  closeFramedBox(menu);
  if (plotCache.horizonDrawn) drawHorizon(plotCache.horizonDrawn);

  const SavedBodies saved = saveBodies();
  runSteps(interval.days, bodies, fast);
  restoreBodies(saved);
  action = 2;
}

}  // namespace vespra
