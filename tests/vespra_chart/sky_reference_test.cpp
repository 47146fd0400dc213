// SPDX-License-Identifier: GPL-3.0-or-later
// The sky of the whole calendar against a rigorous reference (sky_reference.h, from ERFA):
// the stars' places of date, the overhead view's centre and orientation, whole charts pixel
// by pixel, and the panel's altitude and azimuth. Each prints its table of largest
// differences per era.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "sky_fixture.h"
#include "sky_reference.h"
#include "vespra/astro/angles.h"
#include "vespra/astro/precession.h"
#include "vespra/console/names.h"
#include "vespra/main/panel/panel.h"
#include "vespra/startup/designation.h"

namespace {

using skytest::Sky;
using namespace vespra;
using skyref::kArcmin;

// ---- eras ----------------------------------------------------------------------------------

constexpr const char* kEras[4] = {"before 0", "0-1900", "1900-2100", "after 2100"};
int eraOf(float year) { return year < 0 ? 0 : year < 1900 ? 1 : year <= 2100 ? 2 : 3; }

// The largest value seen per era in each column, printed as a table.
struct EraTable {
  std::string title;
  std::vector<std::string> columns;
  std::vector<std::vector<double>> worst;   // [era][column]
  EraTable(std::string t, std::vector<std::string> c)
      : title(std::move(t)), columns(std::move(c)), worst(4, std::vector<double>(columns.size(), 0.0)) {}
  void note(int era, size_t column, double v) { worst[size_t(era)][column] = std::max(worst[size_t(era)][column], v); }
  double largest(size_t column) const {
    double w = 0;
    for (const auto& e : worst) w = std::max(w, e[column]);
    return w;
  }
  void print() const {
    std::printf("%s\n| era |", title.c_str());
    for (const std::string& c : columns) std::printf(" %s |", c.c_str());
    std::printf("\n");
    for (int e = 0; e < 4; ++e) {
      std::printf("| %s |", kEras[e]);
      for (double v : worst[size_t(e)]) std::printf(" %.3g |", v);
      std::printf("\n");
    }
  }
};

// ---- the observer --------------------------------------------------------------------------

struct Observer {
  const char* name;
  const char* date;    // as the date entry holds it
  float time, zone;    // local clock hours, hours from universal time
  float latitude, westLongitude;
};

void observe(const Observer& w) {
  ObserverSettings& o = observerSettings;
  o.date = w.date;
  o.localTime = w.time;
  o.zoneOffset = w.zone;
  o.latitude = w.latitude;
  o.longitude = w.westLongitude;
  const Instant now = currentInstant(o);
  int16_t mode = 0;
  computeSolarSystem(now.dayNumber, now.gst, mode);
}

float yearOf(const Observer& w) { return parseDate(w.date).year; }

// 89 59'59", the farthest north the place entry goes, and 89 59'.
constexpr float kNearPole = 89.0f + 59.0f / 60 + 59.0f / 3600, kArcminFromPole = 89.0f + 59.0f / 60;

// The four charts of the table, and instants over the calendar for the eras.
constexpr Observer kCharts[] = {
    {"Rome, 44 B.C.", "03-15-0044B", 21.0f, 1, 41.9f, -12.5f},
    {"Babylon, 1500 B.C.", "06-21-1500B", 22.0f, 3, 32.54f, -44.42f},
    {"North Pole", "12-22-2026 ", 12.0f, 0, kNearPole, 0.0f},
    {"Denver, today", "12-22-2026 ", 21.5f, -7, 39.7392f, 104.9903f},
};

std::vector<Observer> calendarObservers() {
  static const char* const dates[] = {
      "01-01-4000B", "06-15-3000B", "09-01-2000B", "03-20-1500B", "12-25-0700B", "03-15-0044B",
      "07-04-0001 ", "05-10-0500 ", "08-01-1000 ", "02-14-1500 ", "11-30-1800 ", "01-01-1900 ",
      "06-21-1950 ", "01-01-2000 ", "12-22-2026 ", "12-31-2100 ", "03-01-2500 ", "10-10-3000 ",
      "04-04-5000 ", "07-07-7500 ", "12-31-9999 "};
  static const float latitudes[] = {-60.0f, 0.0f, 41.9f, kArcminFromPole, kNearPole, -kNearPole};
  std::vector<Observer> out;
  int k = 0;
  for (const char* d : dates)
    for (float lat : latitudes) {
      ++k;
      out.push_back({d, d, float((k * 7) % 24) + 0.25f, float(k % 5 - 2), lat, float((k * 53) % 360 - 180)});
    }
  return out;
}

// ---- the reference of a catalog entry ------------------------------------------------------

bool isStar(int index) { return CatalogTables::kindOf(catalog.designation[size_t(index)]) <= 4; }

skyref::Place j2000Of(int index) {
  const CatalogTables& c = catalog;
  return {c.epochRightAscension[size_t(index)], std::asin(double(c.epochSinDeclination[size_t(index)]))};
}

// A star's place of date, or a body's apparent place of date as the solar-system
// computation leaves it; apparent places take apparent sidereal time.
struct Reference {
  skyref::Place place;
  bool apparent = false;
};

Reference referenceOf(int index, double dayNumber) {
  const CatalogTables& c = catalog;
  if (index <= c.lastCatalogIndex) {
    const size_t i = size_t(index);
    const double mra = c.motionRA.empty() ? 0.0 : c.motionRA[i], mdec = c.motionRA.empty() ? 0.0 : c.motionDec[i];
    return {skyref::starOfDate(j2000Of(index), mra, mdec, dayNumber), false};
  }
  const int body = index - c.lastCatalogIndex;
  return {{c.raOfDate[body], c.decOfDate[body]}, true};
}

// The observer's local sidereal times of an instant, mean and apparent.
struct Sidereal {
  double day, mean, apparent;
  Sidereal(const Observer& w, double dayNumber)
      : day(dayNumber),
        mean(skyref::localSidereal(dayNumber, w.westLongitude, false)),
        apparent(skyref::localSidereal(dayNumber, w.westLongitude, true)) {}
};

skyref::AltAz horizontalOf(int index, const Observer& w, const Sidereal& t) {
  const Reference r = referenceOf(index, t.day);
  return skyref::horizontal(r.place, r.apparent ? t.apparent : t.mean, w.latitude);
}

int indexOf(const char* text, const char* constellation) {
  return findByDesignation(parseDesignation(text, constellation).code, catalog.lastCatalogIndex).index;
}

// ---- the stars' places of date --------------------------------------------------------------

// Where the panel shows a star (and the chart draws it): moved by its proper motion to the
// date, then precessed from the catalog epoch to the date.
TEST_F(Sky, StarsPlacesOfDateWithinAMinuteOfArc) {
  start(12);
  const CatalogTables& c = catalog;
  ASSERT_FALSE(c.motionRA.empty()) << "the motion file is shipped";
  const int named[] = {indexOf("ALPHA", "UMI"), indexOf("ALPHA", "CMA"), indexOf("ALPHA", "LYR"),
                       indexOf("ALPHA", "BOO")};
  EraTable t("Stars' places of date against ERFA, largest difference (arcmin)",
             {"Polaris", "Sirius", "Vega", "Arcturus", "whole catalog"});
  for (float year = -4000; year <= 9999; year += (year >= 1900 && year < 2100) ? 20.0f : 100.0f) {
    const float month = float(1 + (int(std::fabs(year)) / 100) % 12);
    const double day = dayNumberFromDate(15.0f, month, year == 0 ? 1.0f : year) + 0.3;
    moveStarsTo(day);
    for (int i = 0; i <= c.lastCatalogIndex; ++i) {
      if (!isStar(i)) continue;
      const Equatorial p = precessEquatorial(observerSettings.catalogEpoch, day, c.rightAscension[size_t(i)],
                                             std::asin(c.sinDeclination[size_t(i)]));
      const skyref::Place r = referenceOf(i, day).place;
      const double d = skyref::separation({p.rightAscension, p.declination}, r) / kArcmin;
      for (size_t k = 0; k < 4; ++k)
        if (i == named[k]) t.note(eraOf(year), k, d);
      t.note(eraOf(year), 4, d);
    }
  }
  t.print();
  EXPECT_LT(t.largest(4), 1.0);
}

// ---- the chart ----------------------------------------------------------------------------

// The overhead chart of an observer, drawn whole.
void drawOverhead(Sky& sky, const Observer& w) {
  observe(w);
  setOverheadView();
  sky.draw(newProjections);
}

// Bright stars (to magnitude 3) and the bodies the chart shows: the largest distance, in
// pixels along either axis, between where the chart put them and where a rigorous alt/az
// projection puts them; and the turn (degrees) of the chart's stars about their middle
// against the reference's, fitted over all of them.
struct PixelErrors {
  double stars = 0, bodies = 0, turn = 0;
};
PixelErrors pixelErrors(const Observer& w) {
  const CatalogTables& c = catalog;
  const ViewState& v = viewState;
  const Sidereal t(w, currentInstant(observerSettings).dayNumber);
  PixelErrors e;
  std::vector<skyref::Pixel> drawn, meant;
  for (int i = 0; i <= c.lastCatalogIndex + 10; ++i) {
    const int s = plotCache.plotState[size_t(i)];
    if (s <= 0) continue;
    const bool body = i > c.lastCatalogIndex;
    if (!body && (!isStar(i) || c.magnitude(i) > 30)) continue;
    const skyref::Pixel r =
        skyref::zenithChartPixel(horizontalOf(i, w, t), v.projScale, v.homeX, v.homeY, v.aspect);
    const skyref::Pixel p{double(plotCache.plottedX[size_t(s)]), double(plotCache.plottedY[size_t(s)])};
    const double d = std::max(std::fabs(p.x - r.x), std::fabs(p.y - r.y));
    (body ? e.bodies : e.stars) = std::max(body ? e.bodies : e.stars, d);
    if (!body) {
      drawn.push_back({p.x, p.y / v.aspect});
      meant.push_back({r.x, r.y / v.aspect});
    }
  }
  skyref::Pixel md, mm;
  for (size_t k = 0; k < drawn.size(); ++k) {
    md = {md.x + drawn[k].x / double(drawn.size()), md.y + drawn[k].y / double(drawn.size())};
    mm = {mm.x + meant[k].x / double(drawn.size()), mm.y + meant[k].y / double(drawn.size())};
  }
  double cross = 0, along = 0;
  for (size_t k = 0; k < drawn.size(); ++k) {
    const double ax = meant[k].x - mm.x, ay = meant[k].y - mm.y, bx = drawn[k].x - md.x, by = drawn[k].y - md.y;
    cross += ax * by - ay * bx;
    along += ax * bx + ay * by;
  }
  e.turn = std::fabs(std::atan2(cross, along)) / ERFA_DD2R;
  return e;
}

TEST_F(Sky, OverheadViewsCentredOnTheZenithWithNorthUp) {
  start(12);
  EraTable table("Overhead view against a rigorous alt/az chart, largest difference",
             {"centre (arcmin)", "turn about it (deg)", "centre at 89 59' and 89 59'59\" (arcmin)",
              "turn there (deg)", "stars to mag 3 (px)", "planets, Sun, Moon (px)"});
  for (const Observer& w : calendarObservers()) {
    SCOPED_TRACE(std::string(w.date) + " latitude " + std::to_string(w.latitude));
    drawOverhead(*this, w);
    const Sidereal t(w, currentInstant(observerSettings).dayNumber);
    const skyref::Place zenith = skyref::toJ2000({t.mean, w.latitude * ERFA_DD2R}, t.day);
    const int era = eraOf(yearOf(w));
    const size_t polar = std::fabs(w.latitude) > 89 ? 2 : 0;
    table.note(era, polar, skyref::separation({viewState.centreRA, viewState.centreDec}, zenith) / kArcmin);
    // North is up and east to the left: the stars are not turned about the centre.
    const PixelErrors e = pixelErrors(w);
    table.note(era, polar + 1, e.turn);
    table.note(era, 4, e.stars);
    table.note(era, 5, e.bodies);
  }
  table.print();
  for (size_t k : {0, 2}) EXPECT_LT(table.largest(k), 0.1);
  for (size_t k : {1, 3}) EXPECT_LT(table.largest(k), 0.1);
  for (size_t k : {4, 5}) EXPECT_LE(table.largest(k), 1.0);
}

// ---- the table of charts and the panel ------------------------------------------------------

struct PanelAltAz {
  double alt = 0, az = 0;   // degrees, as shown
};
PanelAltAz panelAltAz(int index) {
  const CatalogTables& c = catalog;
  const DesignationText d = formatDesignation(c, int16_t(index));
  std::string name = d.kind > 10 ? nameTables().bodyNames[size_t(d.kind - 10)] : d.text;
  if (d.kind <= 10) name += std::string(10 - std::min<size_t>(10, name.size()), ' ') + d.constellation;
  const PanelText p = objectInfoText(name, c.rightAscension[size_t(index)], arcsin(c.sinDeclination[size_t(index)]),
                                     int16_t(c.magnitude(index)), int16_t(d.kind), c.colourCode[size_t(index)]);
  return {std::stod(p.rows[5].substr(7)), std::stod(p.rows[6].substr(7))};
}

TEST_F(Sky, TheTableOfChartsAndThePanel) {
  start(12);
  const CatalogTables& c = catalog;
  std::printf("| chart | stars to mag 3 (px) | planets, Sun, Moon (px) | panel Alt (arcmin) | panel Azm (arcmin) |\n");
  for (const Observer& w : kCharts) {
    SCOPED_TRACE(w.name);
    drawOverhead(*this, w);
    const PixelErrors e = pixelErrors(w);
    EXPECT_LE(e.stars, 1.0);
    EXPECT_LE(e.bodies, 1.0);
    // The panel of the brightest stars and every body of the chart.
    const Sidereal t(w, currentInstant(observerSettings).dayNumber);
    double alt = 0, az = 0;
    for (int i = 0; i <= c.lastCatalogIndex + 9; ++i) {
      const bool body = i > c.lastCatalogIndex;
      if (!body && (!isStar(i) || c.magnitude(i) > 15)) continue;
      if (body && plotCache.plotState[size_t(i)] <= 0 && i != c.lastCatalogIndex + 9) continue;
      const skyref::AltAz r = horizontalOf(i, w, t);
      const PanelAltAz p = panelAltAz(i);
      alt = std::max(alt, std::fabs(p.alt - r.alt / ERFA_DD2R) * 60);
      // The azimuth of a point near the zenith hangs on the last seconds of arc.
      if (r.alt < 85 * ERFA_DD2R) {
        double daz = std::fabs(p.az - r.az / ERFA_DD2R);
        az = std::max(az, std::min(daz, 360 - daz) * 60);
      }
    }
    std::printf("| %s | %.2f | %.2f | %.2f | %.2f |\n", w.name, e.stars, e.bodies, alt, az);
    EXPECT_LT(alt, 2.0);
    EXPECT_LT(az, 2.0);
  }
}

}  // namespace
