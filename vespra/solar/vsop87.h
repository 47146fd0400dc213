// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Heliocentric places of the Earth and the planets Mercury ... Neptune from the VSOP87
// series (vsop87_terms.h), and the turn of their axes to the ecliptic of date.
#include "vespra/astro/rotation.h"

namespace vespra {

// The bodies of the series, in their order.
enum class VsopBody : int { kMercury, kVenus, kEarth, kMars, kJupiter, kSaturn, kUranus, kNeptune };

struct HeliocentricState {
  Vector3 position{};  // AU, ecliptic and equinox J2000
  Vector3 velocity{};  // AU per day; zero unless asked for
};

// At a Terrestrial Time day number (Julian Day - 2415020).
HeliocentricState vsop87Heliocentric(VsopBody body, double terrestrialDay, bool withVelocity);

// The rotation from the ecliptic and equinox J2000 to the mean ecliptic and equinox of the
// Terrestrial Time day number, by the long-term precession. The last one asked for is
// remembered: a set of positions asks for the same instant nine times.
const Rotation& eclipticOfDate(double terrestrialDay);

}  // namespace vespra
