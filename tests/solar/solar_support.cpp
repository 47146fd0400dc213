// SPDX-License-Identifier: GPL-3.0-or-later
#include "solar_support.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "vespra/astro/calendar.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/deltat.h"
#include "vespra/astro/ecliptic.h"
#include "vespra/astro/horizontal.h"
#include "vespra/astro/sidereal.h"
#include "vespra/solar/moon.h"
#include "vespra/solar/nutation.h"
#include "vespra/solar/planets.h"
#include "vespra/solar/sun.h"

namespace vespra::test {

// Loads the planet element values once and turns the solar routines' output into right ascensions
// and declinations for the tests. The Sun and the nutation are computed first because later steps
// use them: the obliquity enters each conversion to the equator, and the Sun's longitude, distance
// and anomaly enter each planet's position. The two small functions at the end convert a time
// scale and measure how far two places lie apart.
const std::array<float, kPlanetFileValues>& planetElementValues() {
  // Filled at the first call and shared by later ones. If the reading throws, the static stays
  // uninitialised and the next call tries again.
  static const std::array<float, kPlanetFileValues> values = [] {
    std::array<float, kPlanetFileValues> v{};
    std::ifstream in(PLANET_ELEMENTS);
    if (!in) throw std::runtime_error("planet-elements.txt not found");
    std::string line;
    size_t k = 0;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream words(line);
      std::string name;
      words >> name;
      float x;
      while (words >> x && k < v.size()) v[k++] = x;
    }
    if (k != v.size()) throw std::runtime_error("planet-elements.txt: wrong count");
    return v;
  }();
  return values;
}

std::array<Place, kBodies> apparentPlaces(double n, float latitude, float westLongitude) {
  const float deg = kRadiansPerDegree;
  std::array<Place, kBodies> out{};
  auto put = [&out](int i, float ra, float dec) { out[i] = Place{ra, dec}; };

  const SunPosition sun = sunPosition(n);
  const Nutation nut = nutation(n);
  // The nutation in longitude and the constant are in degrees, the Sun's longitude in radians, so
  // the bracket is converted before the sum.
  const float lambdaSun = (nut.longitude - 0.00569f) * deg + sun.longitude;
  const Equatorial s = eclipticToEquatorial(-1, n, nut.obliquity, lambdaSun, 0.0f);
  put(0, s.rightAscension, s.declination);

  const MoonPosition moon = moonPosition(n);
  const Equatorial m = eclipticToEquatorial(-1, n, nut.obliquity, moon.longitude, moon.latitude);
  put(1, m.rightAscension, m.declination);
  const CalendarDate date = dateFromDayNumber(n);
  const double midnight = dayNumberFromDate(date.day, date.month, date.year);
  const float gst = greenwichSiderealTime(midnight, date.year, date.hours);
  const SiderealAndHourAngle h =
      localSiderealAndHourAngle(westLongitude, gst, m.rightAscension / kRadiansPerHour);
  const TopocentricPlace topo =
      topocentricCorrection(latitude, moon.parallax, h.hourAngle, m.rightAscension, m.declination);
  put(2, topo.rightAscension, topo.declination);

  const OrbitElements orbit = elementsOfDate(n, planetElementValues());
  for (int p = 1; p <= kPlanetCount; ++p) {
    const PlanetPosition pp =
        planetPosition(p, sun.meanAnomaly, sun.longitude, sun.distance, orbit, n);
    float lambda = pp.longitude + nut.longitude * deg;
    float beta = pp.latitude;
    // Taken before lambda is corrected, so both corrections use the same angle. With d and beta
    // zero the longitude drops by 9.9387E-05 radians, about 20.5 seconds of arc, and the latitude
    // stays.
    const float d = sun.longitude - lambda;
    lambda = lambda - std::cos(d) / std::cos(beta) * 9.9387E-05f;
    beta = beta - std::sin(beta) * std::sin(d) * 9.9387E-05f;
    const Equatorial e = eclipticToEquatorial(-1, n, nut.obliquity, lambda, beta);
    put(2 + p, e.rightAscension, e.declination);
  }
  return out;
}

double universalOf(double ttDay) {
  double n = ttDay;
  // Delta T is wanted at the very Universal Time being sought, so the result is fed back, four
  // times in all. A Delta T of 86.4 seconds moves the day number by 0.001.
  for (int i = 0; i < 4; ++i) n = ttDay - deltaT(n) / 86400.0;
  return n;
}

double separationArcsec(const Place& a, const Place& b) {
  const double c = std::sin(a.declination) * std::sin(b.declination) +
                   std::cos(a.declination) * std::cos(b.declination) *
                       std::cos(a.rightAscension - b.rightAscension);
  const double x = std::cos(a.declination) * std::sin(a.rightAscension - b.rightAscension);
  const double y = std::cos(b.declination) * std::sin(a.declination) -
                   std::sin(b.declination) * std::cos(a.declination) *
                       std::cos(a.rightAscension - b.rightAscension);
  // The arctangent of sine and cosine keeps its precision for very small angles, where an arc
  // cosine of c alone would lose digits. The factor is the seconds of arc in a radian.
  return std::atan2(std::hypot(x, y), c) * 206264.80624709636;
}

}  // namespace vespra::test
