// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Precession of equatorial coordinates between two equinoxes.

namespace vespra {

struct Equatorial {
  float rightAscension = 0.0f;  // radians
  float declination = 0.0f;     // radians
};

// From the equinox of day number `fromDay` to that of `toDay`; radians in and out.
// Newcomb's annual rates, each the mean of its values at the two epochs.
Equatorial precessEquatorial(double fromDay, double toDay, float rightAscension, float declination);

}  // namespace vespra
