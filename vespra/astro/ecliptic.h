// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The obliquity of the ecliptic and the rotation between ecliptic and equatorial axes.
#include "vespra/astro/precession.h"

namespace vespra {

// The mean obliquity of the ecliptic of date in degrees for the day number: the angle
// between the poles of the long-term precession (ltp.h), right across the calendar.
float meanObliquity(double dayNumber);

// direction -1: ecliptic longitude and latitude (radians) -> right ascension and declination;
// direction +1: the reverse rotation (the results then are longitude and latitude).
// obliquityCorrection (degrees) is added to the mean obliquity: the nutation in obliquity.
Equatorial eclipticToEquatorial(float direction, double dayNumber, float obliquityCorrection,
                                float longitude, float latitude);

}  // namespace vespra
