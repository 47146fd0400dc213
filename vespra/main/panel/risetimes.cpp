// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/panel/risetimes.h"

#include "vespra/astro/clocktime.h"
#include "vespra/astro/constants.h"
#include "vespra/astro/ecliptic.h"
#include "vespra/astro/riseset.h"
#include "vespra/astro/sidereal.h"
#include "vespra/solar/nutation.h"
#include "vespra/solar/sun.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// The Sun's upper limb at the horizon, with refraction: half a degree below it.
constexpr float kSunEventAltitude = -0.0087266f;

// The apparent place of the Sun at the local clock time `clock` of the local date.
Equatorial sunAt(double localDay, float clock) {
  double n = localDay;
  float t = clock;
  localToUniversal(t, n, observerSettings.zoneOffset);
  const double instant = n + t / 24.0;
  const SunPosition sun = sunPosition(instant);
  const Nutation nut = nutation(instant);
  const float longitude = sun.longitude + (nut.longitude - 0.00569f) * kRadiansPerDegree;
  return eclipticToEquatorial(-1, instant, nut.obliquity, longitude, 0);
}

// Hours and minutes, rounded to the nearest minute, after a blank.
std::string minuteText(float clock) { return std::string(" ").append(formatClockTime(clock + 0.0083f), 0, 5); }

}  // namespace

float clockTimeOfLocalSidereal(double localDay, float year, float localSidereal) {
  const ObserverSettings& o = observerSettings;
  return localClockTimeOfSidereal(localDay, year, localSidereal + o.longitude / 15.0f, o.zoneOffset);
}

RiseSetTexts riseSetTexts(const Equatorial& place, bool sun, double localDay, float year) {
  const float latitude = observerSettings.latitude;
  const RiseSet e = riseSetSiderealTimes(place.rightAscension, place.declination, latitude, 0);
  RiseSetTexts out;
  if (e.rising < 0) {
    out.rise = "Always";
    out.set = " Never";
    return out;
  }
  if (e.setting < 0) {
    out.rise = " Never";
    out.set = "Always";
    return out;
  }
  if (!(e.rising > 0 && e.setting > 0)) return out;
  float rise = clockTimeOfLocalSidereal(localDay, year, e.rising);
  float set = clockTimeOfLocalSidereal(localDay, year, e.setting);
  if (sun) {
    // Once more with the Sun where it is at each first estimate. Where the Sun does not
    // reach the lower altitude that day the estimate stands.
    const Equatorial atRise = sunAt(localDay, rise);
    const RiseSet r = riseSetSiderealTimes(atRise.rightAscension, atRise.declination, latitude, kSunEventAltitude);
    if (r.rising > 0 && r.setting > 0) rise = clockTimeOfLocalSidereal(localDay, year, r.rising);
    const Equatorial atSet = sunAt(localDay, set);
    const RiseSet s = riseSetSiderealTimes(atSet.rightAscension, atSet.declination, latitude, kSunEventAltitude);
    if (s.rising > 0 && s.setting > 0) set = clockTimeOfLocalSidereal(localDay, year, s.setting);
  }
  out.rise = minuteText(rise);
  out.set = minuteText(set);
  return out;
}

}  // namespace vespra
