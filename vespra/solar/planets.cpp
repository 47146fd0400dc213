// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/solar/planets.h"

#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/deltat.h"
#include "vespra/solar/kepler.h"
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
  PlanetPosition out;
  out.heliocentricLongitude = longitudeOf(p);
  out.heliocentricLatitude = latitudeOf(p);
  out.radius = static_cast<float>(length(p));
  Vector3 geo = minus(p, earth);
  out.earthDistance = static_cast<float>(length(geo));
  for (int pass = 0; pass < 2; ++pass) {
    const double tau = kLightDaysPerAu * length(geo);
    geo = minus({p.x - tau * v.x, p.y - tau * v.y, p.z - tau * v.z}, earth);
  }
  out.longitude = longitudeOf(geo);
  out.latitude = latitudeOf(geo);
  return out;
}

// Pluto: the unperturbed ellipse of its elements of date, twice, the second time moved
// back by the light time at its daily motion.
PlanetPosition pluto(float sunLongitude, float sunDistance, const OrbitElementRow& el) {
  const float earthLongitude = sunLongitude + kPi;
  const float rr = sunDistance;
  const float node = el.node * kRadiansPerDegree;
  const float inc = el.inclination * kRadiansPerDegree;
  PlanetPosition out;
  float tau = 0.0f;
  float l = 0.0f, b = 0.0f, rProjected = 0.0f, psi = 0.0f;
  for (int pass = 1; pass <= 2; ++pass) {
    const float m = static_cast<float>(
        (D(el.meanLongitude) - el.perihelion - D(el.dailyMotion) * tau) * kRadiansPerDegree);
    const KeplerSolution k = solveKepler(m, el.eccentricity);
    const float e = el.eccentricity;
    const float r = static_cast<float>(D(el.semiMajorAxis) * (1.0f - D(e) * e) /
                                       (1.0f + D(e) * std::cos(D(k.trueAnomaly))));
    const float u = static_cast<float>(D(k.trueAnomaly) + D(el.perihelion) * kRadiansPerDegree) - node;
    b = arcsin(static_cast<float>(std::sin(D(inc)) * std::sin(D(u))));
    l = static_cast<float>(std::atan2(std::cos(D(inc)) * std::sin(D(u)), std::cos(D(u))) + node);
    l = reduceAngle(l, kTwoPi);
    rProjected = static_cast<float>(r * std::cos(D(b)));
    psi = l - earthLongitude;
    const float delta = static_cast<float>(
        std::sqrt(D(rr) * rr + D(r) * r - 2.0f * D(rr) * r * std::cos(D(psi)) * std::cos(D(b))));
    tau = static_cast<float>(kLightDaysPerAu * delta);
    if (pass == 1) {
      out.heliocentricLongitude = l;
      out.heliocentricLatitude = b;
      out.earthDistance = delta;
      out.radius = r;
    }
  }
  const D lambda =
      std::atan(D(rr) * std::sin(D(psi)) / (rProjected - D(rr) * std::cos(D(psi)))) + l;
  out.longitude = reduceAngle(static_cast<float>(lambda), kTwoPi);
  out.latitude = static_cast<float>(std::atan(std::sin(D(out.longitude) - l) /
                                              (std::sin(D(psi)) * rr * std::cos(D(b))) *
                                              rProjected * std::sin(D(b))));
  return out;
}

}  // namespace

PlanetPosition planetPosition(int planet, float /*sunMeanAnomaly*/, float sunLongitude,
                              float sunDistance, const OrbitElements& orbit, double dayNumber) {
  if (planet == kPluto) return pluto(sunLongitude, sunDistance, orbit[kPluto - 1]);
  // The Earth where the Sun's place puts it (its latitude, below a second of arc, aside).
  const double earthLongitude = D(sunLongitude) + 3.141592653589793;
  const Vector3 earth = {sunDistance * std::cos(earthLongitude), sunDistance * std::sin(earthLongitude), 0.0};
  return fromSeries(planet, earth, terrestrialDayNumber(dayNumber));
}

}  // namespace vespra
