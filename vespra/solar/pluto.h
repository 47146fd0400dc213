// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pluto's heliocentric place from S. L. Moshier's periodic terms fitted to JPL's DE404
// (pluto_terms.h), which hold from 3000 B.C. to A.D. 3000.
#include "vespra/astro/rotation.h"

namespace vespra {

// The span of the terms, Terrestrial Time day numbers (Julian Day - 2415020).
double plutoTheoryFirstDay();
double plutoTheoryLastDay();

// AU, ecliptic and equinox J2000, at a Terrestrial Time day number within the span.
Vector3 plutoHeliocentric(double terrestrialDay);

}  // namespace vespra
