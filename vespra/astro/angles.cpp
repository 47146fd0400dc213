// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/angles.h"

#include <cmath>
#include <string>

#include "vespra/astro/clocktime.h"
#include "vespra/astro/constants.h"
#include "vespra/platform/basictext.h"

namespace vespra {

namespace {

// x / sqrt(|1 - x^2|) in double, so that rounding near +-1 neither fails nor loses the angle.
double arcTangentRatio(float x) {
  const double xd = x;
  return std::atan(xd / (std::sqrt(std::fabs(1.0 - xd * xd)) + static_cast<double>(kTiny)));
}

std::string lastDigits(int value, const char* zeros, size_t width) {
  std::string s = zeros + digitsText(static_cast<float>(value));
  return s.substr(s.size() - width);
}

}  // namespace

float arcsin(float x) { return static_cast<float>(arcTangentRatio(x)); }

float arccos(float x) {
  return static_cast<float>(static_cast<double>(kHalfPi) - arcTangentRatio(x));
}

std::string formatAngle(float degrees, int width) {
  const Sexagesimal p = splitSexagesimal(degrees);
  return p.sign + lastDigits(p.whole, "000", static_cast<size_t>(width)) + "\xF8" +
         lastDigits(p.minutes, "000", 2) + "'" + lastDigits(p.seconds, "000", 2);
}

float packedAngleToDegrees(float packed) {
  const float a = std::fabs(packed);
  const float w = std::floor(a);
  // Half a second in the packed form absorbs the error of the typed decimal in a single.
  const float t = static_cast<float>((static_cast<double>(a) - w) * 100.0f + 0.005f);
  const float mm = std::floor(t);
  const float s = static_cast<float>(std::floor((static_cast<double>(t) - mm) * 100.0f));
  const float sign = packed > 0.0f ? 1.0f : (packed < 0.0f ? -1.0f : 0.0f);
  return static_cast<float>(
      sign * (w + static_cast<double>(mm) / 60.0f + static_cast<double>(s) / 3600.0f));
}

float packAngle(float degrees) {
  const Sexagesimal s = splitSexagesimal(degrees);
  const float packed = float(s.whole) + float(s.minutes) / 100.0f + float(s.seconds) / 10000.0f;
  return s.sign == "-" ? -packed : packed;
}

}  // namespace vespra
