// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Greenwich sidereal time and the instant of the observer's settings.
#include "vespra/astro/observer.h"

namespace vespra {

// One remembered day: the day number of 0h UT (32-bit) and its sidereal time at 0h UT.
// D0 = 0 marks the empty cache; no date produces it.
struct SiderealCache {
  float d0 = 0.0f;
  float t0 = 0.0f;
};

// Sidereal hours at `ut` hours on the UT date of `dayNumber`; `year` is the calendar year
// of that date. Remembers the last day, so that many instants of one day cost little.
float greenwichSiderealTime(double dayNumber, float year, float ut);
// Clock hours (with `offset` added) at which Greenwich sidereal time `gst` occurs on the
// date of `dayNumber`. Keeps its own one-day cache.
float clockTimeFromSidereal(double dayNumber, float year, float gst, float offset);

// The caches of the two routines above (readable and resettable, e.g. by tests).
SiderealCache& greenwichSiderealCache();
SiderealCache& clockFromSiderealCache();

// The local clock time at which Greenwich sidereal time `gst` first occurs after the local
// midnight that begins the local date whose day number (of 0h) is `localDay`, in the zone
// `offset` hours from universal time; `year` is the calendar year of that date. So the
// rising and setting of the local date, whatever the zone.
float localClockTimeOfSidereal(double localDay, float year, float gst, float offset);

struct Instant {
  double dayNumber = 0.0;  // UT, with the fraction of the day
  float gst = 0.0f;        // Greenwich sidereal time, hours
};

// The instant given by the observer's local date, clock time and zone.
Instant currentInstant(const ObserverSettings& observer);

}  // namespace vespra
