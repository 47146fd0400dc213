// SPDX-License-Identifier: GPL-3.0-or-later
// The information panel's values for a star, a planet, the Sun and the Moon. Places of
// date, altitudes and azimuths and the times of rising and setting are checked against
// textbook formulas worked in double precision (precession, sidereal time and the Sun's
// place after Meeus), independent of the program's own single-precision routines; the
// bodies' places of date come from the solar-system computation.
#include <cmath>

#include "commands_fixture.h"
#include "vespra/astro/angles.h"
#include "vespra/astro/clocktime.h"
#include "vespra/astro/constants.h"
#include "vespra/main/panel/panel.h"
#include "vespra/startup/designation.h"

namespace cmdtest {
namespace {

using namespace vespra;

constexpr double kDeg = M_PI / 180;

// ---- reference formulas ------------------------------------------------------------------

double julianDay(int year, int month, double day) {
  if (month <= 2) {
    --year;
    month += 12;
  }
  const int a = year / 100, b = 2 - a + a / 4;
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

double siderealDegrees(double jd) {
  const double t = (jd - 2451545.0) / 36525;
  return std::fmod(280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * t * t, 360.0);
}

struct Place {
  double ra, dec;   // degrees
};

Place precessFromJ2000(Place p, double jd) {
  const double t = (jd - 2451545.0) / 36525;
  const double zeta = (2306.2181 * t + 0.30188 * t * t) / 3600 * kDeg;
  const double z = (2306.2181 * t + 1.09468 * t * t) / 3600 * kDeg;
  const double theta = (2004.3109 * t - 0.42665 * t * t) / 3600 * kDeg;
  const double a0 = p.ra * kDeg, d0 = p.dec * kDeg;
  const double A = std::cos(d0) * std::sin(a0 + zeta);
  const double B = std::cos(theta) * std::cos(d0) * std::cos(a0 + zeta) - std::sin(theta) * std::sin(d0);
  const double C = std::sin(theta) * std::cos(d0) * std::cos(a0 + zeta) + std::cos(theta) * std::sin(d0);
  double ra = (std::atan2(A, B) + z) / kDeg;
  if (ra < 0) ra += 360;
  return {ra, std::asin(C) / kDeg};
}

Place sunPlace(double jd) {
  const double t = (jd - 2451545.0) / 36525;
  const double l0 = 280.46646 + 36000.76983 * t, m = (357.52911 + 35999.05029 * t) * kDeg;
  const double c = (1.914602 - 0.004817 * t) * std::sin(m) + 0.019993 * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
  const double omega = (125.04 - 1934.136 * t) * kDeg;
  const double lambda = (l0 + c - 0.00569 - 0.00478 * std::sin(omega)) * kDeg;
  const double eps = (23.439291 - 0.0130042 * t + 0.00256 * std::cos(omega)) * kDeg;
  double ra = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda)) / kDeg;
  if (ra < 0) ra += 360;
  return {ra, std::asin(std::sin(eps) * std::sin(lambda)) / kDeg};
}

struct AltAz {
  double alt, az;   // degrees, azimuth from north through east
};

AltAz altAz(Place p, double jd, double latitude, double westLongitude) {
  const double h = (siderealDegrees(jd) - westLongitude - p.ra) * kDeg;
  const double phi = latitude * kDeg, d = p.dec * kDeg;
  const double alt = std::asin(std::sin(phi) * std::sin(d) + std::cos(phi) * std::cos(d) * std::cos(h));
  double az = std::atan2(std::sin(h), std::cos(h) * std::sin(phi) - std::tan(d) * std::cos(phi)) / kDeg + 180;
  if (az >= 360) az -= 360;
  return {alt / kDeg, az};
}

// ---- the panel's rows ------------------------------------------------------------------

double hoursOf(const std::string& hhmmss) {
  return std::stoi(hhmmss.substr(0, 2)) + std::stoi(hhmmss.substr(3, 2)) / 60.0 +
         (hhmmss.size() >= 8 ? std::stoi(hhmmss.substr(6, 2)) / 3600.0 : 0);
}

double raOf(const PanelText& t) { return hoursOf(t.rows[3].substr(5)) * 15; }
double decOf(const PanelText& t) {
  const std::string& r = t.rows[4];   // "Dec +DD\xF8MM'SS"
  const double v = std::stoi(r.substr(5, 2)) + std::stoi(r.substr(8, 2)) / 60.0 + std::stoi(r.substr(11, 2)) / 3600.0;
  return r[4] == '-' ? -v : v;
}
double numberOf(const std::string& row) { return std::stod(row.substr(7)); }

class Panel : public Commands {
 protected:
  void SetUp() override {
    Commands::SetUp();
    start();
  }
  // The panel of a catalog slot, as the pick-up hands it over.
  PanelText panelOf(int index) const {
    const DesignationText d = formatDesignation(catalog, int16_t(index));
    const int kind = d.kind;
    std::string name = kind > 10 ? nameTables().bodyNames[size_t(kind - 10)] : d.text;
    if (kind <= 10) name = name + std::string(10 - std::min<size_t>(10, name.size()), ' ') + d.constellation;
    return objectInfoText(name, catalog.rightAscension[size_t(index)],
                          arcsin(catalog.sinDeclination[size_t(index)]), int16_t(catalog.magnitude(index)),
                          int16_t(kind), catalog.colourCode[size_t(index)]);
  }
  int indexOf(const char* text, const char* constellation) const {
    const FoundEntry e = findByDesignation(parseDesignation(text, constellation).code, catalog.lastCatalogIndex);
    EXPECT_TRUE(e.found) << text << " " << constellation;
    return e.index;
  }
  Place j2000(int index) const {
    return {catalog.rightAscension[size_t(index)] / kDeg, std::asin(catalog.sinDeclination[size_t(index)]) / kDeg};
  }
  // The instant of the observer's settings, and of an event shown as "HH:MM" (local clock
  // time on the local date).
  double nowJd() const {
    const ObserverSettings& o = observerSettings;
    return julianDay(2026, 12, 22) + (o.localTime - o.zoneOffset) / 24.0;
  }
  double eventJd(const std::string& row) const {
    const double local = hoursOf(row.substr(8, 5));
    return julianDay(2026, 12, 22) + (local - observerSettings.zoneOffset) / 24.0;
  }
  void expectPlace(const PanelText& t, Place expected, double raSeconds, double decSeconds) const {
    double dra = raOf(t) - expected.ra;
    if (dra > 180) dra -= 360;
    if (dra < -180) dra += 360;
    EXPECT_NEAR(dra * 240, 0, raSeconds) << t.rows[3];
    EXPECT_NEAR((decOf(t) - expected.dec) * 3600, 0, decSeconds) << t.rows[4];
  }
  void expectAltAz(const PanelText& t, Place p) const {
    const ObserverSettings& o = observerSettings;
    const AltAz h = altAz(p, nowJd(), o.latitude, o.longitude);
    EXPECT_NEAR(numberOf(t.rows[5]), h.alt, 0.03) << t.rows[5];
    EXPECT_NEAR(numberOf(t.rows[6]), h.az, 0.05) << t.rows[6];
  }
  // At the times shown the object stands at the altitude of its rising and setting.
  template <typename PlaceAt>
  void expectRiseSet(const PanelText& t, PlaceAt placeAt, double altitude) const {
    const ObserverSettings& o = observerSettings;
    ASSERT_EQ(t.rows[7].substr(0, 8), "Rises   ");
    ASSERT_EQ(t.rows[8].substr(0, 8), "Sets    ");
    for (int r : {7, 8}) {
      const double jd = eventJd(t.rows[r]);
      EXPECT_NEAR(altAz(placeAt(jd), jd, o.latitude, o.longitude).alt, altitude, 0.2) << t.rows[r];
    }
  }
};

TEST_F(Panel, AStarPrecessedToTheDate) {
  const int sirius = indexOf("Alpha", "CMA");
  const PanelText t = panelOf(sirius);
  EXPECT_EQ(t.rows[0], "Alpha     CMa");
  EXPECT_EQ(t.rows[1], "SIRIUS       ");
  EXPECT_EQ(t.rows[2], "Mag      -1.5");
  for (const std::string& row : t.rows) EXPECT_EQ(row.size(), 13u) << row;
  const Place ofDate = precessFromJ2000(j2000(sirius), nowJd());
  expectPlace(t, ofDate, 1, 10);
  expectAltAz(t, ofDate);
  expectRiseSet(t, [&](double) { return ofDate; }, 0);
}

TEST_F(Panel, APlanetAtItsPlaceOfDate) {
  const int jupiter = catalog.slot(4);
  const PanelText t = panelOf(jupiter);
  EXPECT_EQ(t.rows[0], "Jupiter");
  EXPECT_EQ(t.rows[1], "Solar System");
  EXPECT_EQ(t.rows[2], "Mag      -2.4");
  const Place ofDate{catalog.raOfDate[4] / kDeg, catalog.decOfDate[4] / kDeg};
  EXPECT_EQ(t.rows[3], "RA   " + formatClockTime(catalog.raOfDate[4] / kRadiansPerHour));
  EXPECT_EQ(t.rows[4], "Dec " + formatAngle(catalog.decOfDate[4] / kRadiansPerDegree, 2));
  expectAltAz(t, ofDate);
  // Jupiter moves a few minutes of arc a day, within the tolerance of one fixed place.
  expectRiseSet(t, [&](double) { return ofDate; }, 0);
}

TEST_F(Panel, TheSunRisesAndSetsWithItsLimbAndRefraction) {
  const PanelText t = panelOf(catalog.slot(9));
  EXPECT_EQ(t.rows[0], "Sun");
  EXPECT_EQ(t.rows[1], "Solar System");
  EXPECT_EQ(t.rows[2], "Mag     -26.5");
  expectPlace(t, sunPlace(nowJd()), 4, 40);
  expectAltAz(t, {catalog.raOfDate[9] / kDeg, catalog.decOfDate[9] / kDeg});
  // Refined at the first estimates: the centre half a degree below the horizon.
  expectRiseSet(t, sunPlace, -0.5);
  // At Denver around the winter solstice.
  EXPECT_EQ(t.rows[7].substr(0, 11), "Rises   07:");
  EXPECT_EQ(t.rows[8].substr(0, 11), "Sets    16:");
}

TEST_F(Panel, TheMoonShowsItsPhase) {
  const int moon = catalog.slot(10);
  const PanelText t = panelOf(moon);
  EXPECT_EQ(t.rows[0], "Moon");
  EXPECT_EQ(t.rows[1], "Solar System");
  EXPECT_EQ(t.rows[2], "") << "no magnitude for the Moon";
  const Place ofDate{catalog.raOfDate[10] / kDeg, catalog.decOfDate[10] / kDeg};
  EXPECT_EQ(t.rows[3], "RA   " + formatClockTime(catalog.raOfDate[10] / kRadiansPerHour));
  expectAltAz(t, ofDate);
  const int lit = catalog.magnitude(moon);
  ASSERT_GT(lit, 90) << "two days before full";
  EXPECT_EQ(t.rows[7], "Phase    0." + std::to_string(lit));
  EXPECT_EQ(t.rows[8], "(1.00 = Full)");
}

TEST_F(Panel, StarsThatNeverSetOrNeverRise) {
  const PanelText polaris = panelOf(indexOf("Alpha", "UMI"));
  EXPECT_EQ(polaris.rows[1], "POLARIS      ");
  EXPECT_EQ(polaris.rows[7], "Rises  Always");
  EXPECT_EQ(polaris.rows[8], "Sets    Never");
  const PanelText acrux = panelOf(indexOf("Alpha1", "CRU"));
  EXPECT_EQ(acrux.rows[7], "Rises   Never");
  EXPECT_EQ(acrux.rows[8], "Sets   Always");
}

// In June at Greenwich the sidereal time of 0h is about 18h, so Sirius rises at a sidereal
// time below it: the day's 0h value must be reached a sidereal day later, not 24 clock
// hours (which would show the rising 3m 56s late, a good half degree above the horizon).
TEST_F(Panel, RisingBeforeTheSiderealTimeOfZeroHours) {
  ObserverSettings& o = observerSettings;
  o.date = "06-21-2026 ";
  o.localTime = 12;
  o.zoneOffset = 0;
  o.latitude = 51.4769f;
  o.longitude = 0.0005f;
  const int sirius = indexOf("Alpha", "CMA");
  const PanelText t = panelOf(sirius);
  const Place ofDate = precessFromJ2000(j2000(sirius), julianDay(2026, 6, 21.5));
  for (int r : {7, 8}) {
    const double jd = julianDay(2026, 6, 21) + hoursOf(t.rows[r].substr(8, 5)) / 24;
    EXPECT_NEAR(altAz(ofDate, jd, o.latitude, o.longitude).alt, 0, 0.2) << t.rows[r];
  }
}

TEST_F(Panel, DeepSkyClassOrProperNameAndUnknownMagnitudes) {
  EXPECT_EQ(panelOf(indexOf("M31", "")).rows[1], "ANDROMEDA GXY");
  const int ngc = indexOf("NGC2489", "");
  EXPECT_EQ(panelOf(ngc).rows[1], nameTables().deepSkyClassNames[catalog.colourCode[size_t(ngc)]]);
  const int star = indexOf("50", "PER");
  EXPECT_EQ(panelOf(star).rows[1], "Star");
  catalog.magnitudeCode[size_t(star)] = 60;
  EXPECT_EQ(panelOf(star).rows[2], "Mag       Unk");
  // On the catalog epoch itself a star's place is the catalog's.
  ObserverSettings& o = observerSettings;
  o.date = "01-01-2000 ";
  o.localTime = 12;
  o.zoneOffset = 0;
  const PanelText t = panelOf(star);
  EXPECT_EQ(t.rows[3], "RA   " + formatClockTime(catalog.rightAscension[size_t(star)] / kRadiansPerHour));
  EXPECT_EQ(t.rows[4], "Dec " + formatAngle(arcsin(catalog.sinDeclination[size_t(star)]) / kRadiansPerDegree, 2));
}

TEST_F(Panel, PlacedBesideTheCursorTowardsTheMiddle) {
  struct Case {
    int16_t x, y;
    PanelPlace expected;
  } const cases[] = {
      {100, 100, {9, 17, 17, 29}},    // upper left: below and to the right
      {100, 400, {16, 24, 17, 29}},   // lower left: above and to the right
      {500, 100, {9, 17, 46, 58}},    // upper right: below and to the left
      {500, 400, {16, 24, 46, 58}},   // lower right: above and to the left
      {320, 240, {18, 26, 45, 57}},   // at the centre counts as upper left
  };
  for (const Case& c : cases) {
    viewState.cursorX = c.x;
    viewState.cursorY = c.y;
    const PanelPlace p = panelPlacement(9, 13);
    EXPECT_EQ((std::array<int, 4>{p.top, p.bottom, p.left, p.right}),
              (std::array<int, 4>{c.expected.top, c.expected.bottom, c.expected.left, c.expected.right}))
        << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace cmdtest
