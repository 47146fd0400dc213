// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The local times of rising and setting that the information panel shows.
#include <string>

#include "vespra/astro/precession.h"

namespace vespra {

struct RiseSetTexts {
  std::string rise, set;   // " HH:MM", "Always", " Never", or "" at local sidereal time 0
};

// For a place of date on the local date whose day number is localDay (of the calendar year
// `year`), at the observer's place and zone. The Sun's times are refined once at the
// instants first found, with its semi-diameter and refraction allowed for.
RiseSetTexts riseSetTexts(const Equatorial& place, bool sun, double localDay, float year);

// The local clock time of a local sidereal time on the local date: the first time it comes
// after the local midnight that begins the date.
float clockTimeOfLocalSidereal(double localDay, float year, float localSidereal);

}  // namespace vespra
