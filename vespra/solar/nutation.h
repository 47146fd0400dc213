// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Nutation in obliquity and in longitude: thirteen and nine periodic terms, at the
// Terrestrial Time of a day number of Universal Time.

namespace vespra {

struct Nutation {
  float obliquity = 0.0f;  // delta epsilon, degrees
  float longitude = 0.0f;  // delta psi, degrees
};

// Remembers the last day number asked for and returns its results again without work.
Nutation nutation(double dayNumber);

// The one remembered entry (readable and resettable, e.g. by tests).
struct NutationCache {
  bool valid = false;
  double dayNumber = 0.0;
  Nutation value;
};
NutationCache& nutationCache();

}  // namespace vespra
