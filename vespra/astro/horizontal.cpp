// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/horizontal.h"

#include <cmath>

#include "vespra/astro/angles.h"
#include "vespra/astro/constants.h"

namespace vespra {

SiderealAndHourAngle localSiderealAndHourAngle(float westLongitude, float gst,
                                               float rightAscensionHours) {
  SiderealAndHourAngle out;
  // 15 degrees make an hour: at 75 degrees west a gst of 2 gives -3, which wraps to 21.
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
  // The northward, eastward and upward components of the direction, in double: near a
  // pole of the Earth the azimuth hangs on a difference that single precision loses.
  const double phi = latitude * kRadiansPerDegree;
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  const double sinH = std::sin(double(hourAngle)), cosH = std::cos(double(hourAngle));
  const double sinDec = std::sin(double(declination)), cosDec = std::cos(double(declination));
  const double north = sinDec * cosPhi - cosDec * cosH * sinPhi;
  const double east = -cosDec * sinH;
  const double up = sinDec * sinPhi + cosDec * cosH * cosPhi;
  const double level = std::hypot(north, east);
  Horizontal out;
  out.altitude = static_cast<float>(std::atan2(up, level));
  // At the zenith itself every azimuth is as good; north is taken.
  double a = level > 0.0 ? std::atan2(east, north) : 0.0;
  if (a < 0.0) a += 2.0 * 3.141592653589793;
  float azimuth = static_cast<float>(a);
  if (azimuth >= kTwoPi) azimuth = 0.0f;  // the program's turn is a little short of the true one
  out.azimuth = azimuth;
  return out;
}

}  // namespace vespra
