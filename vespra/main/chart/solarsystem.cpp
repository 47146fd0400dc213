// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chart/solarsystem.h"

#include <cmath>
#include <string>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/ecliptic.h"
#include "vespra/astro/horizontal.h"
#include "vespra/astro/ltp.h"
#include "vespra/astro/sidereal.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/names.h"
#include "vespra/console/support.h"
#include "vespra/main/chart/framedbox.h"
#include "vespra/platform/basictext.h"
#include "vespra/solar/moon.h"
#include "vespra/solar/nutation.h"
#include "vespra/solar/planets.h"
#include "vespra/solar/sun.h"
#include "vespra/startup/catalog.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Computes the Sun, the Moon and eight planets for one instant, with the Sun first because the
// Moon's phase and the planets' places need its results. Each place of date goes through
// storeSlot, which keeps it and also writes the catalog slot turned to the catalog epoch. The mode
// passed by reference steers the run: 0 prints progress, while in an animation a key found between
// two bodies turns it to -1 and ends the run with the later slots untouched.
void showProgress(int16_t mode, const std::string& name) {
  if (mode != 0) return;
  platform().locate(17, 43);
  platform().print(name);
}

// In an animation a key ends the computation; the caller learns it from mode -1.
bool interrupted(int16_t& mode) {
  // The mode is tested first, so a normal run never reads the keyboard and cannot be cut short
  // here.
  if (mode != 0 && !getKey(0).empty()) {
    mode = -1;
    return true;
  }
  return false;
}

// The place of date is kept as it is, and turned back to the catalog epoch for the chart.
void storeSlot(int body, int32_t code, float ra, float dec, const Rotation& toEpoch) {
  CatalogTables& c = catalog;
  c.raOfDate[body] = ra;
  c.decOfDate[body] = dec;
  const Vector3 e = toEpoch.apply(directionOf(ra, dec));
  // raOfDate and decOfDate are indexed by body number, the arrays below by catalog slot.
  const size_t slot = size_t(c.slot(body));
  c.designation[slot] = code;
  c.rightAscension[slot] = storedLongitude(e);
  c.sinDeclination[slot] = float(e.z);
}

}  // namespace

void computeSolarSystem(double n, float gst, int16_t& mode) {
  CatalogTables& c = catalog;
  const ObserverSettings& o = observerSettings;
  constexpr float deg = kRadiansPerDegree;
  const double started = platform().timer();
  const Rotation toEpoch = precessionBetween(n, o.catalogEpoch);
  if (mode == 0) moveStarsTo(n);

  showProgress(mode, "Sun");
  const SunPosition sun = sunPosition(n);
  const Nutation nut = nutation(n);
  // Both terms are in degrees until deg converts them; 0.00569 degrees is about 20.5 arcseconds,
  // the size of the 9.9387E-05 radians used for the planets.
  const float apparent = (nut.longitude - 0.00569f) * deg + sun.longitude;
  const Equatorial sunPlace = eclipticToEquatorial(-1, n, nut.obliquity, apparent, 0);
  storeSlot(9, 19 * 256, sunPlace.rightAscension, sunPlace.declination, toEpoch);
  // In degrees: a distance of 1 gives about 0.267.
  c.sunSemiDiameter = arcsin(0.0046555186f / sun.distance) / deg;
  if (interrupted(mode)) return;

  if (mode != 1) {
    showProgress(mode, "Moon");
    const MoonPosition moon = moonPosition(n);
    const Equatorial geo = eclipticToEquatorial(-1, n, nut.obliquity, moon.longitude, moon.latitude);
    const SiderealAndHourAngle s =
        localSiderealAndHourAngle(o.longitude, gst, geo.rightAscension / kRadiansPerHour);
    const TopocentricPlace topo =
        topocentricCorrection(o.latitude, moon.parallax, s.hourAngle, geo.rightAscension, geo.declination);
    const float d = arccos(std::cos(moon.longitude - sun.longitude) * std::cos(moon.latitude));
    // Single-precision constants meet the 64-bit anomalies, so the correction is formed in
    // 64 bits from left to right.
    const double correction = double(deg * 0.1468f * std::sin(d)) *
                              (1.0 - double(0.0549f) * std::sin(moon.moonMeanAnomaly)) /
                              (1.0 - double(0.0167f) * std::sin(moon.sunMeanAnomaly));
    const float i = float(double(kPi - d) - correction);
    // The lit percentage: at full Moon d is pi, so i is 0 and k is 100; at new Moon i is pi and k
    // is 0.
    const int k = integerOf<int>(std::floor((std::cos(i) * 100.0f + 100.0f) / 2.0f));
    c.moonSemiDiameter = std::sin(moon.parallax) * 99579.086f / 6378.14f;
    storeSlot(10, 20 * 256, topo.rightAscension, topo.declination, toEpoch);
    // The Moon's slot holds its lit percentage where a planet's holds a magnitude, with the same
    // offset of 60; plotObject hands it to drawMoon as the phase.
    c.magnitudeCode[size_t(c.slot(10))] = uint8_t(k + 60);
    if (interrupted(mode)) return;
  }

  c.orbitElements = elementsOfDate(n, c.planetElements);
  for (int p = 1; p <= 8; ++p) {
    showProgress(mode, nameTables().bodyNames[size_t(p)] + "       ");
    const PlanetPosition pos = planetPosition(p, sun.meanAnomaly, sun.longitude, sun.distance, c.orbitElements, n);
    float lambda = pos.longitude + nut.longitude * deg;
    float beta = pos.latitude;
    // Both corrections work from the uncorrected lambda and beta, so d and sinD are taken before
    // lambda changes, and beta changes last.
    const float d = sun.longitude - lambda;
    const float sinD = std::sin(d);
    lambda = lambda - std::cos(d) / std::cos(beta) * 9.9387E-05f;
    beta = beta - std::sin(beta) * sinD * 9.9387E-05f;
    const Equatorial e = eclipticToEquatorial(-1, n, nut.obliquity, lambda, beta);
    const float lit = 0.5f * std::cos(lambda - pos.heliocentricLongitude) + 0.5f;
    // A smaller lit part makes the planet fainter: half lit adds about 0.75 magnitudes.
    const float m = 5.0f * std::log10(pos.radius * pos.earthDistance / std::sqrt(lit)) +
                    c.orbitElements[size_t(p - 1)].magnitude;
    // Tenths of a magnitude plus 60, held within 1 to 255 to fit a byte: -4.4 becomes 16, and 19.5
    // or fainter becomes 255.
    float code = m * 10.0f + 60.0f;
    if (code < 1) code = 1;
    storeSlot(p, (10 + p) * 256, e.rightAscension, e.declination, toEpoch);
    c.magnitudeCode[size_t(c.slot(p))] = uint8_t(std::min(255.0f, std::nearbyint(code)));
    if (interrupted(mode)) return;
  }
  if (mode == 0) c.solarSystemSeconds = float(std::fabs(platform().timer() - started));
}

// Mode 0 is not interrupted, so the slots are complete when planetsComputed is set. The box is
// opened first because the names are printed at row 17, column 43, inside it.
void computePlanets() {
  FramedBox box;
  openFramedBox(box, 17, 17, 43, 65, 11);
  setColour(3, -1);
  const Instant now = currentInstant(observerSettings);
  int16_t mode = 0;
  computeSolarSystem(now.dayNumber, now.gst, mode);
  catalog.planetsComputed = -1;
  closeFramedBox(box);
}

}  // namespace vespra
