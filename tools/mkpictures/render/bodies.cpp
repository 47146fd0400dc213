// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mkpictures/render/bodies.h"

#include <algorithm>

namespace mkpicture {

namespace {

constexpr double kRad = kPi / 180;
constexpr int kSub = 4;   // samples per pixel along each axis

struct Vec {
  double x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec unit(Vec a) { return a * (1 / std::sqrt(dot(a, a))); }

// Each pixel as the mean of kSub x kSub samples of f(x, y), x and y in pixels from the
// canvas centre, y up.
template <class F>
Image sampled(F f) {
  Image image;
  for (int py = 0; py < kHeight; ++py)
    for (int px = 0; px < kWidth; ++px) {
      Rgb sum;
      for (int j = 0; j < kSub; ++j)
        for (int i = 0; i < kSub; ++i) {
          const double x = px + (i + 0.5) / kSub - kWidth / 2.0;
          const double y = kHeight / 2.0 - (py + (j + 0.5) / kSub);
          sum = sum + f(x, y);
        }
      image.at(px, py) = sum * (1.0 / (kSub * kSub));
    }
  return image;
}

}  // namespace

Image drawSun() {
  constexpr double radius = 108;   // 45 percent of the height, as the other discs
  // Linear limb-darkening coefficients near 650, 550 and 450 nm.
  constexpr double u[3] = {0.52, 0.62, 0.76};
  constexpr Rgb centre = {1.0, 0.91, 0.70};
  return sampled([&](double x, double y) {
    const double r2 = (x * x + y * y) / (radius * radius);
    if (r2 >= 1) return Rgb{};
    const double mu = std::sqrt(1 - r2);
    return Rgb{centre.r * (1 - u[0] * (1 - mu)), centre.g * (1 - u[1] * (1 - mu)), centre.b * (1 - u[2] * (1 - mu))};
  });
}

namespace {

// Saturn's rings, in equatorial radii of the globe (60,268 km): inner edge, optical depth
// and reflectance of each ring, outward from the C ring to the outer edge of the A ring.
struct Ring {
  double inner, tau, brightness;
};
constexpr Ring kRings[] = {
    {1.239, 0.08, 0.20},   // C ring
    {1.527, 1.20, 0.70},   // inner B ring
    {1.640, 2.50, 1.00},   // outer B ring, the brightest
    {1.951, 0.10, 0.10},   // Cassini division
    {2.027, 0.60, 0.78},   // A ring
    {2.214, 0.00, 0.00},   // Encke gap
    {2.219, 0.50, 0.70},   // outer A ring
    {2.269, 0.00, 0.00},   // beyond the rings
};
constexpr double kPolarRadius = 54364.0 / 60268.0;

const Ring* ringAt(double rho) {
  if (rho < kRings[0].inner) return nullptr;
  const Ring* found = nullptr;
  for (const Ring& r : kRings)
    if (rho >= r.inner) found = &r;
  return found->tau > 0 ? found : nullptr;
}

// The globe's colour by latitude: pale zones, light brown belts, grey-blue polar caps.
Rgb globeColour(double latitudeDegrees) {
  const double a = std::fabs(latitudeDegrees);
  const Rgb zone = {0.95, 0.86, 0.64}, belt = {0.80, 0.66, 0.46}, pole = {0.70, 0.72, 0.66};
  double beltness = 0.8 * std::exp(-std::pow((a - 18) / 5.0, 2)) + 0.5 * std::exp(-std::pow((a - 33) / 4.0, 2)) +
                    0.35 * std::exp(-std::pow((a - 47) / 4.0, 2));
  if (latitudeDegrees < 0) beltness *= 0.8;
  Rgb c = mix(zone, belt, std::min(1.0, beltness));
  return mix(c, pole, smoothstep(55, 75, a));
}

// The globe: an oblate spheroid about the pole, in view coordinates (x right, y up, z toward
// the viewer). Returns the ray parameter t of the first hit of the ray from (x, y, 10) along
// -z, or a negative value.
double hitGlobe(Vec origin, Vec direction, Vec e1, Vec e2, Vec pole) {
  // In the planet's frame the spheroid is X^2 + Y^2 + (Z / c)^2 = 1.
  const double c2 = kPolarRadius * kPolarRadius;
  const Vec o{dot(origin, e1), dot(origin, e2), dot(origin, pole)};
  const Vec d{dot(direction, e1), dot(direction, e2), dot(direction, pole)};
  const double A = d.x * d.x + d.y * d.y + d.z * d.z / c2;
  const double B = 2 * (o.x * d.x + o.y * d.y + o.z * d.z / c2);
  const double C = o.x * o.x + o.y * o.y + o.z * o.z / c2 - 1;
  const double disc = B * B - 4 * A * C;
  if (disc < 0) return -1;
  const double t = (-B - std::sqrt(disc)) / (2 * A);
  return t > 1e-9 ? t : -1;
}

}  // namespace

Image drawSaturn() {
  constexpr double scale = 66;   // pixels per equatorial radius: the rings fill the width
  const double tilt = 20 * kRad;
  const Vec pole{0, std::cos(tilt), std::sin(tilt)};
  const Vec e1{1, 0, 0}, e2{0, std::sin(tilt), -std::cos(tilt)};
  const Vec view{0, 0, 1};
  // The Sun 6 degrees to the left of the Earth, as seen from Saturn at quadrature.
  const Vec sun = unit(Vec{-std::sin(6 * kRad), 0, std::cos(6 * kRad)});
  const Vec down{0, 0, -1};
  const Rgb ringColour = {0.93, 0.86, 0.72};

  auto ringHit = [&](Vec origin, Vec direction, double& t) -> const Ring* {
    const double dn = dot(direction, pole);
    if (std::fabs(dn) < 1e-12) return nullptr;
    t = -dot(origin, pole) / dn;
    if (t <= 1e-9) return nullptr;
    const Vec p = origin + direction * t;
    return ringAt(std::sqrt(dot(p, e1) * dot(p, e1) + dot(p, e2) * dot(p, e2)));
  };
  const double sunAboveRings = std::fabs(dot(sun, pole));

  auto globeLight = [&](Vec p) {
    const Vec q{dot(p, e1), dot(p, e2), dot(p, pole)};
    const Vec nPlanet = unit(Vec{q.x, q.y, q.z / (kPolarRadius * kPolarRadius)});
    const Vec normal = e1 * nPlanet.x + e2 * nPlanet.y + pole * nPlanet.z;
    const double mu0 = dot(normal, sun), mu = dot(normal, view);
    if (mu0 <= 0 || mu <= 0) return Rgb{};
    // Minnaert's law, k = 0.9: a gently darkened limb.
    double light = std::pow(mu0, 0.9) * std::pow(mu, -0.1);
    double t;
    if (const Ring* r = ringHit(p, sun, t)) light *= std::exp(-r->tau / sunAboveRings);
    return globeColour(std::asin(std::clamp(nPlanet.z, -1.0, 1.0)) / kRad) * light;
  };

  return sampled([&](double x, double y) {
    const Vec origin{x / scale, y / scale, 10};
    const double tGlobe = hitGlobe(origin, down, e1, e2, pole);
    double tRing;
    const Ring* ring = ringHit(origin, down, tRing);
    Rgb behind = tGlobe > 0 ? globeLight(origin + down * tGlobe) : Rgb{};
    if (!ring || (tGlobe > 0 && tGlobe < tRing)) return behind;
    const Vec p = origin + down * tRing;
    const bool shadowed = hitGlobe(p, sun, e1, e2, pole) > 0;
    const double muView = std::fabs(dot(view, pole));
    const double cover = 1 - std::exp(-ring->tau / muView);
    const Rgb lit = shadowed ? Rgb{} : ringColour * (ring->brightness * cover * 0.9);
    return lit + behind * (1 - cover);
  });
}

Image drawPluto() {
  constexpr double pluto = 84, charon = 84 * 606.0 / 1188.0;   // radii, 1188 and 606 km
  const double plutoX = -48, charonX = 112;
  const Rgb plutoColour = {0.86, 0.72, 0.58}, charonColour = {0.58, 0.57, 0.56};
  auto disc = [](double dx, double dy, double radius, const Rgb& colour) {
    const double r2 = (dx * dx + dy * dy) / (radius * radius);
    if (r2 >= 1) return Rgb{};
    const double mu = std::sqrt(1 - r2);
    return colour * std::pow(mu, 0.4);   // Minnaert's law near full phase, k = 0.7
  };
  return sampled([&](double x, double y) {
    return disc(x - plutoX, y, pluto, plutoColour) + disc(x - charonX, y, charon, charonColour);
  });
}

}  // namespace mkpicture
