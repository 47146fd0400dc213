// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/sidereal.h"

#include <cmath>

#include "vespra/astro/calendar.h"
#include "vespra/astro/clocktime.h"

namespace vespra {

SiderealCache& greenwichSiderealCache() {
  static SiderealCache cache;
  return cache;
}

SiderealCache& clockFromSiderealCache() {
  static SiderealCache cache;
  return cache;
}

namespace {

float zeroHourDayNumber(double dayNumber) {
  return static_cast<float>(std::floor(dayNumber - 0.5) + 0.5);
}

// Sidereal time at 0h UT of the day d0, written as 0.0657098 x days - B with the large
// terms of B cancelled before they meet single precision.
float siderealAtZeroHours(float d0, float year) {
  const float j0 = static_cast<float>(dayNumberFromDate(0.0f, 1.0f, year));
  const float t = j0 / 36525.0f;
  const double td = t;
  const float r = static_cast<float>((td * 2.581E-05f + 0.051262f) * td + 6.6460656);
  const float q =
      static_cast<float>((td - (static_cast<double>(year) - 1900.0f) / 100.0f) * 2400.0f);
  return static_cast<float>((static_cast<double>(d0) - j0) * 0.0657098f -
                            (24.0f - static_cast<double>(r) - q));
}

}  // namespace

float greenwichSiderealTime(double dayNumber, float year, float ut) {
  SiderealCache& cache = greenwichSiderealCache();
  const float d0 = zeroHourDayNumber(dayNumber);
  if (d0 != cache.d0) {
    cache.d0 = d0;
    cache.t0 = siderealAtZeroHours(d0, year);
  }
  float gst = static_cast<float>(static_cast<double>(ut) * 1.002737f + cache.t0);
  if (gst > 24.0f) gst = gst - 24.0f;
  if (gst < 0.0f) gst = gst + 24.0f;
  return gst;
}

float clockTimeFromSidereal(double dayNumber, float year, float gst, float offset) {
  SiderealCache& cache = clockFromSiderealCache();
  const float d0 = zeroHourDayNumber(dayNumber);
  if (d0 != cache.d0) {
    cache.d0 = d0;
    float t0 = siderealAtZeroHours(d0, year);
    if (t0 < 0.0f) t0 = t0 + 24.0f;
    cache.t0 = t0;
  }
  // A sidereal time before that of 0h is reached a sidereal day later: 24 sidereal hours
  // are added before turning sidereal into clock hours, not 24 clock hours after.
  double sidereal = static_cast<double>(gst) - cache.t0;
  if (sidereal < 0.0) sidereal = sidereal + 24.0f;
  float u = static_cast<float>(sidereal / 1.002737f);
  u = offset + u;
  if (u > 24.0f) u = u - 24.0f;
  if (u < 0.0f) u = u + 24.0f;
  return u;
}

Instant currentInstant(const ObserverSettings& observer) {
  const CalendarDate date = parseDate(observer.date);
  double n = dayNumberFromDate(date.day, date.month, date.year);
  float t = observer.localTime;
  localToUniversal(t, n, observer.zoneOffset);
  Instant out;
  out.gst = greenwichSiderealTime(n, date.year, t);
  out.dayNumber = n + t / 24.0;
  return out;
}

}  // namespace vespra
