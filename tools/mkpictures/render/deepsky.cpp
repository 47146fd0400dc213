// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mkpictures/render/deepsky.h"

#include <algorithm>

namespace mkpicture {

namespace {

// Paints deep-sky objects into an image by adding light on top of what is already there. Most
// painters go through one helper that visits the pixels near the object and passes their offset
// from its centre in arcminutes; the painter turns that into a distance scaled to the object, and
// the distance into brightness and colour. The exception to adding is dimBy, which scales the
// light present, so it affects only what was painted before it.
constexpr double kRad = kPi / 180;

// Calls f(x, y, offset from the centre) for every pixel within `reach` arcminutes of it.
template <class F>
void around(const Field& field, double ra, double dec, double reach, F f) {
  double cx, cy;
  const Offset centre = offsetOf(field, ra, dec);
  toPixel(field, centre, cx, cy);
  // The area visited is a square clipped to the canvas, and its corners lie up to 1.41 times the
  // reach away. A painter's light must therefore fade out by itself or be cut by its own test.
  const double r = reach / field.arcminPerPixel();
  for (int y = std::max(0, int(cy - r)); y <= std::min(kHeight - 1, int(cy + r)); ++y)
    for (int x = std::max(0, int(cx - r)); x <= std::min(kWidth - 1, int(cx + r)); ++x) {
      const Offset p = offsetOfPixel(field, x, y);
      f(x, y, Offset{p.east - centre.east, p.north - centre.north});
    }
}

}  // namespace

void addGalaxy(Image& image, const Field& field, const Galaxy& g) {
  // A galaxy 80 across gets a scale length of 10, so at its edge, 40 from the centre, the disc has
  // fallen to exp(-4), about 0.018.
  const double scaleLength = g.diameter / 2 / 4.0;   // the outskirts at four scale lengths
  around(field, g.raDegrees, g.decDegrees, g.diameter * 1.5, [&](int x, int y, Offset o) {
    const Axes a = axesOf(o, g.pa);
    // The disc in its own plane: along stays, across is stretched back by the tilt.
    const double u = a.along, v = a.across / g.axisRatio;
    const double r = std::sqrt(u * u + v * v);
    double disc = std::exp(-r / scaleLength);
    // Leaving out the innermost part also keeps log(r) below away from r = 0.
    if (g.arms > 0 && r > g.bulgeRadius * 0.5) {
      const double theta = std::atan2(v, u);
      // A logarithmic spiral: the crests turn with the logarithm of the radius, and a smaller
      // pitch winds them tighter. The pitch must not be zero, as its tangent divides.
      const double phase = g.arms * (theta - std::log(r / scaleLength) / std::tan(g.pitch * kRad));
      const double arm = 0.5 + 0.5 * std::cos(phase);
      const double fade = smoothstep(g.bulgeRadius * 0.5, g.bulgeRadius * 2, r);
      // Cubing narrows the crests. With full fade and a contrast of 0.5 the disc is multiplied by
      // 1.5 on a crest and by 0.5 between the arms.
      disc *= 1 - g.armContrast * fade + g.armContrast * fade * 2 * std::pow(arm, 3);
    }
    // The bulge has its own flattening, apart from the disc's. Its light stays finite at the
    // centre, at exp(7.669), about 2,140 times that at bulgeRadius.
    const double rb = std::sqrt(a.along * a.along + std::pow(a.across / g.bulgeRatio, 2));
    // de Vaucouleurs' law, 1 at the half-light radius.
    const double bulge = std::exp(-7.669 * (std::pow(rb / g.bulgeRadius, 0.25) - 1));
    Rgb light = g.discColour * disc + g.bulgeColour * (g.bulge * bulge);
    if (g.dust > 0 && std::fabs(a.along) < g.diameter / 2) {
      const double lane = std::exp(-std::pow((a.across - g.dustOffset) / g.dustWidth, 2));
      // The lane fades to nothing at half the diameter, just where the condition above stops
      // applying it, so no step shows.
      const double ends = 1 - smoothstep(g.diameter * 0.3, g.diameter * 0.5, std::fabs(a.along));
      light = light * (1 - g.dust * lane * ends);
    }
    image.add(x, y, light * g.brightness);
  });
}

void addGlobular(Image& image, const Field& field, const Globular& c, double zero, double sigma) {
  Random random(c.seed);
  const double rc = c.coreRadius, rt = c.tidalRadius;
  auto king = [&](double r) {
    // The two terms below cancel at rt. Beyond it their difference turns negative and its square
    // would grow again, hence the cut.
    if (r >= rt) return 0.0;
    const double k = 1 / std::sqrt(1 + r * r / (rc * rc)) - 1 / std::sqrt(1 + rt * rt / (rc * rc));
    return k * k;
  };
  // Radii by rejection: the density times the ring's circumference, under its maximum.
  double peak = 0;
  for (int i = 1; i <= 2000; ++i) peak = std::max(peak, king(rt * i / 2000) * rt * i / 2000);
  const Offset centre = offsetOf(field, c.raDegrees, c.decDegrees);
  for (int n = 0; n < c.stars;) {
    const double r = rt * random.uniform();
    // A rejected radius does not count toward c.stars, because n moves on only after a star is
    // drawn. The factor r makes up for wider rings holding more area.
    if (random.uniform() * peak > king(r) * r) continue;
    const double angle = 2 * kPi * random.uniform();
    // Ever more stars per magnitude below the giants' tip, up to five magnitudes down.
    const double spread = 5, steep = 0.35 * std::log(10.0);
    // Inverts the cumulative count, which grows by 10^0.35, about 2.24 times, per magnitude. A
    // draw of 0 gives the brightest star, 0.5 one about 4.16 magnitudes fainter, and 1 would give
    // 5.
    const double m = c.brightestMagnitude +
                     std::log(1 + random.uniform() * (std::exp(steep * spread) - 1)) / steep;
    const double kind = random.uniform();
    Star s;
    s.magnitude = m;
    s.colour = m < c.brightestMagnitude + 1.5 ? (kind < 0.7 ? 6 : 14) : (kind < 0.15 ? 11 : 14);
    double x, y;
    toPixel(field, Offset{centre.east + r * std::cos(angle), centre.north + r * std::sin(angle)}, x, y);
    // Drawn at its canvas place: the star's own coordinates are not needed.
    const Rgb colour = colourOfStar(s.colour);
    // A star of magnitude zero has a total light of 1, and one 2.5 magnitudes fainter has 0.1. The
    // Gaussian below is divided by its area, so sigma changes the spread and not the total, as
    // long as it is small against the 3-pixel margin.
    const double light = std::pow(10.0, -0.4 * (s.magnitude - zero));
    for (int py = int(y) - 3; py <= int(y) + 3; ++py)
      for (int px = int(x) - 3; px <= int(x) + 3; ++px) {
        const double dx = px + 0.5 - x, dy = py + 0.5 - y;
        image.add(px, py, colour * (light * std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma)) / (2 * kPi * sigma * sigma)));
      }
    ++n;
  }
  // The unresolved light of the stars too faint to draw one by one.
  const double glow = std::pow(10.0, -0.4 * (c.brightestMagnitude + 2 - zero)) * 0.6;
  around(field, c.raDegrees, c.decDegrees, rt, [&](int x, int y, Offset o) {
    const double r = std::sqrt(o.east * o.east + o.north * o.north);
    image.add(x, y, Rgb{1.0, 0.93, 0.8} * (glow * king(r) / king(0)));
  });
}

void addRingNebula(Image& image, const Field& field, const RingNebula& n) {
  const Rgb inner = {0.35, 0.85, 0.80}, rim = {1.0, 0.35, 0.30};
  around(field, n.raDegrees, n.decDegrees, n.radius * 2.2, [&](int x, int y, Offset o) {
    const Axes a = axesOf(o, n.pa);
    const double rr = std::sqrt(a.along * a.along + std::pow(a.across / n.axisRatio, 2)) / n.radius;
    // The rim lies at rr = 1, and n.width is its thickness as a fraction of the radius.
    const double shell = std::exp(-std::pow((rr - 1) / n.width, 2));
    const double fill = 0.15 * (1 - smoothstep(0.7, 1.0, rr));
    const double halo = 0.05 * std::exp(-std::pow((rr - 1.5) / 0.35, 2));
    const Rgb colour = mix(inner, rim, smoothstep(0.75, 1.15, rr));
    image.add(x, y, colour * (n.brightness * (shell + fill + halo)));
  });
}

void addBowTieNebula(Image& image, const Field& field, const BowTieNebula& n) {
  const Rgb core = {0.45, 0.95, 0.75}, outer = {1.0, 0.40, 0.38};
  around(field, n.raDegrees, n.decDegrees, n.radius * 1.6, [&](int x, int y, Offset o) {
    const Axes a = axesOf(o, n.pa);
    // The shell is short along the lobes' axis and long across it.
    const double s = a.along / (n.radius * n.axisRatio), t = a.across / n.radius;
    const double rr = std::sqrt(s * s + t * t);
    const double shell = 0.25 * (1 - smoothstep(0.8, 1.05, rr));
    // The lobes widen away from the centre, from 0.3 at s = 0 to 0.575 at s = 0.5, which makes the
    // bow-tie outline.
    const double halfWidth = 0.3 + 0.55 * std::fabs(s);
    const double lobe = (1 - smoothstep(halfWidth * 0.5, halfWidth * 1.4, std::fabs(t))) * (1 - smoothstep(0.75, 1.0, rr));
    const double grain = cloud(o.east / n.radius * 4, o.north / n.radius * 4, 4, 27);
    const double light = (shell + 0.75 * lobe) * (0.75 + 0.5 * grain);
    const Rgb colour = mix(core, outer, smoothstep(0.3, 0.95, rr) * (1 - 0.7 * lobe));
    image.add(x, y, colour * (n.brightness * light));
  });
}

void addOwlNebula(Image& image, const Field& field, const OwlNebula& n) {
  const Rgb colour = {0.45, 0.9, 0.75}, rim = {0.9, 0.45, 0.45};
  around(field, n.raDegrees, n.decDegrees, n.radius * 1.4, [&](int x, int y, Offset o) {
    const double rr = std::sqrt(o.east * o.east + o.north * o.north) / n.radius;
    const Axes a = axesOf(o, n.eyesPa);
    double light = 1 - smoothstep(0.85, 1.05, rr);
    for (double side : {-1.0, 1.0}) {
      const double dx = (a.along - side * n.eyeOffset * n.radius) / (n.eyeRadius * n.radius);
      const double dy = a.across / (n.eyeRadius * n.radius);
      // Each eye leaves 30 percent of the light at its centre. Multiplying keeps the result
      // positive even where the two overlap.
      light *= 1 - 0.7 * std::exp(-(dx * dx + dy * dy));
    }
    const double grain = cloud(o.east / n.radius * 4, o.north / n.radius * 4, 4, 97);
    image.add(x, y, mix(colour, rim, smoothstep(0.6, 1.0, rr)) * (n.brightness * light * (0.8 + 0.4 * grain)));
  });
}

void addCloud(Image& image, const Field& field, const Cloud& c) {
  const Rgb core = {0.55, 0.95, 0.85}, outer = {1.0, 0.42, 0.52};
  around(field, c.raDegrees, c.decDegrees, c.radius * 3, [&](int x, int y, Offset o) {
    const Axes a = axesOf(o, c.pa);
    const double rr = std::sqrt(a.along * a.along + std::pow(a.across / c.axisRatio, 2)) / c.radius;
    const double envelope = std::exp(-rr * rr / 2);
    const double grain = cloud(o.east / c.radius * 3, o.north / c.radius * 3, 5, c.seed);
    // Texture 0 leaves the smooth envelope. Texture 0.6 with a grain of 0.5 gives 0.4 + 0.3 = 0.7
    // of it, and squaring the grain deepens the dark patches.
    const double light = envelope * (1 - c.texture + c.texture * 2 * grain * grain);
    image.add(x, y, mix(core, outer, smoothstep(c.core * 0.5, c.core * 1.5, rr)) * (c.brightness * light));
  });
}

void dimBy(Image& image, const Field& field, double ra, double dec, double radius, double axisRatio, double pa,
           double depth) {
  around(field, ra, dec, radius * 3, [&](int x, int y, Offset o) {
    const Axes a = axesOf(o, pa);
    const double rr = std::sqrt(a.along * a.along + std::pow(a.across / axisRatio, 2)) / radius;
    Rgb& p = image.at(x, y);
    // The centre keeps 1 - depth of its light, so a depth of 0.6 leaves 0.4; a depth above 1 would
    // turn it negative.
    p = p * (1 - depth * std::exp(-rr * rr / 2));
  });
}

void addReflection(Image& image, const Field& field, const Star& s, double radius, double brightness) {
  around(field, s.raDegrees, s.decDegrees, radius * 4, [&](int x, int y, Offset o) {
    const double r = std::sqrt(o.east * o.east + o.north * o.north) / radius;
    // Subtracting exp(-4) below brings the glow to exactly zero here; farther out, in the corners
    // of the square, it would be negative.
    if (r >= 4) return;
    // The seed comes from the star's right ascension in thousandths of a degree, so each run gives
    // a star the same texture.
    const double grain = cloud(o.east / radius * 2, o.north / radius * 2, 4, uint64_t(s.raDegrees * 1000));
    image.add(x, y, Rgb{0.45, 0.6, 1.0} * (brightness * (std::exp(-r) - std::exp(-4.0)) * (0.4 + grain)));
  });
}

}  // namespace mkpicture
