// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Proper motion: a star's place some years after the epoch of its catalog place.
#include "vespra/astro/rotation.h"

namespace vespra {

// The star moves uniformly along a straight line in space (its radial velocity unknown,
// taken as none), with the motion across the sky given at the epoch: in right ascension
// times the cosine of the declination, and in declination, radians a Julian year.
// Far from the epoch its motion across the sky slows as it moves away.
Vector3 movedDirection(double rightAscension, double declination, double motionRA,
                       double motionDec, double years);

}  // namespace vespra
