#pragma once
// Precession of equatorial coordinates between two equinoxes.

namespace vespra {

struct Equatorial {
  float rightAscension = 0.0f;  // radians
  float declination = 0.0f;     // radians
};

// From the mean equinox of day number `fromDay` to that of `toDay`; radians in and out.
// A rotation by the long-term precession (ltp.h), right across the calendar and at the
// poles; the same day on both sides gives the place back unchanged.
Equatorial precessEquatorial(double fromDay, double toDay, float rightAscension, float declination);

}  // namespace vespra
