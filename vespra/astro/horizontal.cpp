// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/horizontal.h"

#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"

namespace vespra {

SiderealAndHourAngle localSiderealAndHourAngle(float westLongitude, float gst,
                                               float rightAscensionHours) {
  SiderealAndHourAngle out;
  float lst = static_cast<float>(gst - static_cast<double>(westLongitude) / 15.0f);
  if (lst > 24.0f) lst = lst - 24.0f;
  if (lst < 0.0f) lst = lst + 24.0f;
  float ha = lst - rightAscensionHours;
  if (ha < 0.0f) ha = ha + 24.0f;
  out.localSidereal = lst;
  out.hourAngle = ha;
  return out;
}

Horizontal equatorialToHorizontal(float latitude, float hourAngle, float declination) {
  using D = double;
  const float phi = latitude * kRadiansPerDegree;
  const float sinPhi = static_cast<float>(std::sin(D(phi)));
  const float cosPhi = static_cast<float>(std::cos(D(phi)));
  const float sinH = static_cast<float>(std::sin(D(hourAngle)));
  const float cosH = static_cast<float>(std::cos(D(hourAngle)));
  const float sinDec = static_cast<float>(std::sin(D(declination)));
  const float cosDec = static_cast<float>(std::cos(D(declination)));
  const float s = static_cast<float>(D(sinDec) * sinPhi + D(cosDec) * cosPhi * cosH);
  Horizontal out;
  out.altitude = arcsin(s);
  float q = static_cast<float>(cosPhi * std::cos(D(out.altitude)));
  if (std::fabs(q) < kTiny) q = kSmall;  // at the zenith or a pole the azimuth is arbitrary
  float a = arccos(static_cast<float>((sinDec - D(sinPhi) * s) / q));
  if (sinH > 0.0f) a = kTwoPi - a;  // west of the meridian
  out.azimuth = a;
  return out;
}

}  // namespace vespra
