// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mkpictures/render/sky.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mkpicture {

namespace {
constexpr double kRad = kPi / 180;
}

// Projects onto the plane touching the sky at the field's centre. The place must be less than 90
// degrees away, since cosc falls to 0 there. Right ascension enters only through sine and cosine,
// so a field across 0 h needs no special case.
Offset offsetOf(const Field& field, double raDegrees, double decDegrees) {
  const double d0 = field.decDegrees * kRad, d = decDegrees * kRad;
  const double da = (raDegrees - field.raDegrees) * kRad;
  const double cosc = std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(da);
  const double xi = std::cos(d) * std::sin(da) / cosc;
  const double eta = (std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(da)) / cosc;
  return {xi / kRad * 60, eta / kRad * 60};
}

// East is subtracted because it lies to the left. A zero offset gives (160, 120), the corner
// shared by the four middle pixels.
void toPixel(const Field& field, const Offset& o, double& x, double& y) {
  x = kWidth / 2.0 - o.east / field.arcminPerPixel();
  y = kHeight / 2.0 - o.north / field.arcminPerPixel();
}

// Inverts toPixel at the pixel's middle, hence the added 0.5.
Offset offsetOfPixel(const Field& field, int x, int y) {
  return {(kWidth / 2.0 - (x + 0.5)) * field.arcminPerPixel(), (kHeight / 2.0 - (y + 0.5)) * field.arcminPerPixel()};
}

// At angle 0 `along` is north and `across` east; at 90 `along` is east and `across` south.
Axes axesOf(const Offset& o, double paDegrees) {
  const double s = std::sin(paDegrees * kRad), c = std::cos(paDegrees * kRad);
  return {o.east * s + o.north * c, o.east * c - o.north * s};
}

std::vector<Star> starsOf(const std::string& fieldsFile, const std::string& picture) {
  std::ifstream in(fieldsFile);
  if (!in) throw std::runtime_error("cannot read " + fieldsFile);
  std::vector<Star> stars;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    Star s;
    // Checked before the name is compared, so a bad line stops every picture, not just its own.
    if (!(words >> name >> s.raDegrees >> s.decDegrees >> s.magnitude >> s.colour))
      throw std::runtime_error("bad line in " + fieldsFile + ": " + line);
    if (name == picture) stars.push_back(s);
  }
  return stars;
}

Rgb colourOfStar(int code) {
  switch (code) {
    case 11: return {0.72, 0.82, 1.0};   // blue-white
    case 14: return {1.0, 0.93, 0.78};   // yellow
    case 6: return {1.0, 0.78, 0.55};    // orange
    case 12: return {1.0, 0.62, 0.45};   // red
    default: return {0.95, 0.95, 1.0};   // white
  }
}

void drawStar(Image& image, const Field& field, const Star& s, double zero, double sigma) {
  double cx, cy;
  toPixel(field, offsetOf(field, s.raDegrees, s.decDegrees), cx, cy);
  const double light = std::pow(10.0, -0.4 * (s.magnitude - zero));
  const Rgb colour = colourOfStar(s.colour);
  const double halo = 3 * sigma;
  // Four halo widths out, the Gaussian has dropped to about 0.0003 of its peak. With sigma 0.9 the
  // halo is 2.7 and the reach 11 pixels.
  const int reach = int(std::ceil(halo * 4));
  for (int y = int(cy) - reach; y <= int(cy) + reach; ++y)
    for (int x = int(cx) - reach; x <= int(cx) + reach; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d2 = dx * dx + dy * dy;
      // Both Gaussians are scaled to a sum of about 1, so a wider sigma spreads the light without
      // adding any.
      const double core = std::exp(-d2 / (2 * sigma * sigma)) / (2 * kPi * sigma * sigma);
      const double wide = std::exp(-d2 / (2 * halo * halo)) / (2 * kPi * halo * halo);
      // Pixels off the canvas are dropped by add, so a star beyond the edge still contributes its
      // near side.
      image.add(x, y, colour * (light * (0.9 * core + 0.1 * wide)));
    }
}

}  // namespace mkpicture
