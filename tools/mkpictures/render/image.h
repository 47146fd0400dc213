// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures the tool draws itself: a 320 x 240 canvas of linear light in three colours,
// its stretch to 8-bit values, and the few helpers every drawing needs. Nothing here reads
// the clock or the machine: the same program draws the same bytes.
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

namespace mkpicture {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r = 0, g = 0, b = 0;
};
inline Rgb operator*(const Rgb& c, double k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb operator+(const Rgb& a, const Rgb& b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb mix(const Rgb& a, const Rgb& b, double t) { return a * (1 - t) + b * t; }

struct Image {
  std::vector<Rgb> pixels = std::vector<Rgb>(size_t(kWidth) * kHeight);
  Rgb& at(int x, int y) { return pixels[size_t(y) * kWidth + size_t(x)]; }
  void add(int x, int y, const Rgb& c) {
    if (x >= 0 && y >= 0 && x < kWidth && y < kHeight) {
      Rgb& p = at(x, y);
      p = p + c;
    }
  }
};

// Values taken as they are (0 to 1), or stretched by the inverse hyperbolic sine, which
// keeps faint light visible and bright cores from flattening out: 1 maps to 1, and light
// far below `soft` grows linearly.
enum class Stretch { linear, asinh };
void writePpm(std::ostream& out, const Image& image, Stretch stretch, double soft = 0.05);

// A small generator of our own (splitmix64), so that random scatter is the same everywhere.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }   // [0, 1)

 private:
  uint64_t state_;
};

// Smooth value noise summed over octaves, about 0 to 1: the texture of clouds and dust.
double cloud(double x, double y, int octaves, uint64_t seed);

inline double smoothstep(double a, double b, double x) {
  const double t = std::fmin(1.0, std::fmax(0.0, (x - a) / (b - a)));
  return t * t * (3 - 2 * t);
}

}  // namespace mkpicture
