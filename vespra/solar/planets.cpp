// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/planets.h"

#include <algorithm>
#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/deltat.h"
#include "vespra/solar/kepler.h"
#include "vespra/solar/pluto.h"
#include "vespra/solar/vsop87.h"

namespace vespra {

namespace {

using D = double;

constexpr double kLightDaysPerAu = 0.005775518;

double length(const Vector3& v) { return std::sqrt(dot(v, v)); }

Vector3 minus(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

float longitudeOf(const Vector3& v) {
  return reduceAngle(static_cast<float>(std::atan2(v.y, v.x)), kTwoPi);
}

float latitudeOf(const Vector3& v) { return static_cast<float>(std::atan2(v.z, std::hypot(v.x, v.y))); }

// The place seen from the Earth of a planet whose heliocentric place of date `tau` days
// before the instant is placeAt(tau): the light time from the distance at the instant, and
// each further pass from the distance the last one gave.
template <class PlaceAt>
PlanetPosition seenFromEarth(const PlaceAt& placeAt, const Vector3& earth, int passes) {
  const Vector3 p = placeAt(0.0);
  PlanetPosition out;
  out.heliocentricLongitude = longitudeOf(p);
  out.heliocentricLatitude = latitudeOf(p);
  out.radius = static_cast<float>(length(p));
  Vector3 geo = minus(p, earth);
  out.earthDistance = static_cast<float>(length(geo));
  for (int pass = 0; pass < passes; ++pass) geo = minus(placeAt(kLightDaysPerAu * length(geo)), earth);
  out.longitude = longitudeOf(geo);
  out.latitude = latitudeOf(geo);
  return out;
}

// Mercury ... Neptune. The light time moves the planet back along its path: by its rate
// from the series, exact to far below a second of arc over the few hours light takes.
PlanetPosition fromSeries(int planet, const Vector3& earth, double tt) {
  static constexpr VsopBody kBodies[] = {VsopBody::kMercury, VsopBody::kVenus,   VsopBody::kMars,
                                         VsopBody::kJupiter, VsopBody::kSaturn,  VsopBody::kUranus,
                                         VsopBody::kNeptune};
  const Rotation& toDate = eclipticOfDate(tt);
  const HeliocentricState s = vsop87Heliocentric(kBodies[planet - 1], tt, true);
  const Vector3 p = toDate.apply(s.position);
  const Vector3 v = toDate.apply(s.velocity);
  return seenFromEarth([&](double tau) { return Vector3{p.x - tau * v.x, p.y - tau * v.y, p.z - tau * v.z}; },
                       earth, 2);
}

// The bare ellipse of Pluto's elements of date, `tau` days before the instant (its mean
// longitude moved back by the daily motion).
Vector3 plutoEllipse(const OrbitElementRow& el, double tau) {
  const double deg = kRadiansPerDegree;
  const float m = static_cast<float>((D(el.meanLongitude) - el.perihelion - D(el.dailyMotion) * tau) * deg);
  const D e = el.eccentricity;
  const KeplerSolution k = solveKepler(m, el.eccentricity);
  const D r = el.semiMajorAxis * (1.0 - e * e) / (1.0 + e * std::cos(D(k.trueAnomaly)));
  const D node = el.node * deg, inc = el.inclination * deg;
  const D u = k.trueAnomaly + (D(el.perihelion) - el.node) * deg;
  const D cu = std::cos(u), su = std::sin(u), cn = std::cos(node), sn = std::sin(node);
  return {r * (cn * cu - sn * su * std::cos(inc)), r * (sn * cu + cn * su * std::cos(inc)),
          r * su * std::sin(inc)};
}

// Pluto: within the span of its periodic terms (3000 B.C. ... A.D. 3000) from them, outside
// it from the ellipse of its elements of date. Over the last kPlutoBlendDays of the span at
// either end the place moves linearly from the terms' onto the ellipse's, so that Pluto
// never jumps where the one hands over to the other. One pass of the light time: the
// distance it gives differs from the instant's by well under a light second.
constexpr double kPlutoBlendDays = 100 * 365.25;

PlanetPosition pluto(const OrbitElementRow& el, const Vector3& earth, double tt) {
  const double first = plutoTheoryFirstDay(), last = plutoTheoryLastDay();
  const double weight = std::clamp(std::max(first + kPlutoBlendDays - tt, tt - (last - kPlutoBlendDays)) /
                                       kPlutoBlendDays,
                                   0.0, 1.0);  // of the ellipse
  const Rotation& toDate = eclipticOfDate(tt);
  return seenFromEarth(
      [&](double tau) {
        if (weight >= 1.0) return plutoEllipse(el, tau);
        const Vector3 theory = toDate.apply(plutoHeliocentric(tt - tau));
        if (weight <= 0.0) return theory;
        // Direction and distance each moved linearly, so that the distance does not dip.
        const Vector3 ellipse = plutoEllipse(el, tau);
        const double r = length(theory) + weight * (length(ellipse) - length(theory));
        const Vector3 d = normalised(Vector3{theory.x + weight * (ellipse.x - theory.x),
                                             theory.y + weight * (ellipse.y - theory.y),
                                             theory.z + weight * (ellipse.z - theory.z)});
        return Vector3{r * d.x, r * d.y, r * d.z};
      },
      earth, 1);
}

}  // namespace

PlanetPosition planetPosition(int planet, float /*sunMeanAnomaly*/, float sunLongitude,
                              float sunDistance, const OrbitElements& orbit, double dayNumber) {
  // The Earth where the Sun's place puts it (its latitude, below a second of arc, aside).
  const double earthLongitude = D(sunLongitude) + 3.141592653589793;
  const Vector3 earth = {sunDistance * std::cos(earthLongitude), sunDistance * std::sin(earthLongitude), 0.0};
  const double tt = terrestrialDayNumber(dayNumber);
  if (planet == kPluto) return pluto(orbit[kPluto - 1], earth, tt);
  return fromSeries(planet, earth, tt);
}

}  // namespace vespra
