// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/sidereal.h"

#include <cmath>

#include "vespra/astro/calendar.h"
#include "vespra/astro/clocktime.h"
#include "vespra/astro/ltp.h"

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

// Mean sidereal time at 0h UT of the day d0, hours: the Earth rotation angle (IAU 2000, on
// universal time) less the equation of the origins of the long-term precession, so that it
// holds right across the calendar. Worked in double; the year is not needed.
float siderealAtZeroHours(float d0, float) {
  constexpr double twoPi = 6.283185307179586;
  const double days = double(d0) - 36525.0;   // from J2000.0
  const double turns = 0.7790572732640 + 0.00273781191135448 * days + std::fmod(days, 1.0);
  const double rotation = twoPi * (turns - std::floor(turns));
  double gmst = std::fmod(rotation - ltpEquationOfOrigins(julianEpochOfDay(d0)), twoPi);
  if (gmst < 0.0) gmst += twoPi;
  return static_cast<float>(gmst * 12.0 / 3.141592653589793);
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

float localClockTimeOfSidereal(double localDay, float year, float gst, float offset) {
  const double midnight = localDay - double(offset) / 24.0;  // universal time
  const double zeroHours = std::floor(midnight - 0.5) + 0.5;
  const float atMidnight =
      greenwichSiderealTime(midnight, year, static_cast<float>((midnight - zeroHours) * 24.0));
  double sidereal = std::fmod(double(gst) - atMidnight, 24.0);
  if (sidereal < 0.0) sidereal += 24.0;
  return static_cast<float>(sidereal / 1.002737f);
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
