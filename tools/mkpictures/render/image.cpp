// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/mkpictures/render/image.h"

#include <algorithm>

namespace mkpicture {

// Light passes through `level` one channel at a time. Dividing by asinh(1 / soft) makes light 1
// land on 255, and anything brighter is clamped there. With soft 0.05, light of 0.05 becomes 61,
// where the linear path gives 13.
void writePpm(std::ostream& out, const Image& image, Stretch stretch, double soft) {
  out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
  const double norm = std::asinh(1.0 / soft);
  auto level = [&](double v) {
    if (stretch == Stretch::asinh) v = std::asinh(std::max(0.0, v) / soft) / norm;
    return char(uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)));
  };
  for (const Rgb& p : image.pixels) out << level(p.r) << level(p.g) << level(p.b);
}

namespace {

// The same corner and seed give the same value, so neighbouring cells meet without a seam.
double lattice(int64_t x, int64_t y, uint64_t seed) {
  Random r(seed ^ (uint64_t(x) * 0x9E3779B1ull) ^ (uint64_t(y) * 0x85EBCA77C2B2AE63ull));
  r.next();
  return r.uniform();
}

// Flooring, not truncating, keeps cells even below zero: -0.3 lies in cell -1 at 0.7.
double valueNoise(double x, double y, uint64_t seed) {
  const double fx = std::floor(x), fy = std::floor(y);
  const auto ix = int64_t(fx), iy = int64_t(fy);
  const double tx = smoothstep(0, 1, x - fx), ty = smoothstep(0, 1, y - fy);
  const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
}

}  // namespace

// Dividing by the summed amplitudes keeps the result in range; octaves must be at least 1.
double cloud(double x, double y, int octaves, uint64_t seed) {
  double sum = 0, weight = 0, amplitude = 1, frequency = 1;
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * valueNoise(x * frequency, y * frequency, seed + uint64_t(o) * 7919);
    weight += amplitude;
    amplitude *= 0.5;
    frequency *= 2.03;
  }
  return sum / weight;
}

}  // namespace mkpicture
