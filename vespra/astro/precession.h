// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Precession of equatorial coordinates between two equinoxes.
#include "vespra/astro/rotation.h"

namespace vespra {

struct Equatorial {
  float rightAscension = 0.0f;  // radians
  float declination = 0.0f;     // radians
};

// The right ascension (or any longitude, 0 ... 2 pi) of a direction as the program stores
// it: a single, brought below the program's turn, which is a little short of the true one.
float storedLongitude(const Vector3& direction);

// From the mean equinox of day number `fromDay` to that of `toDay`; radians in and out.
// A rotation by the long-term precession (ltp.h), right across the calendar and at the
// poles; the same day on both sides gives the place back unchanged.
Equatorial precessEquatorial(double fromDay, double toDay, float rightAscension, float declination);

}  // namespace vespra
