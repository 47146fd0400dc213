// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/motion.h"

#include <cmath>

namespace vespra {

Vector3 movedDirection(double rightAscension, double declination, double motionRA,
                       double motionDec, double years) {
  const double sa = std::sin(rightAscension), ca = std::cos(rightAscension);
  const double sd = std::sin(declination), cd = std::cos(declination);
  // The motion as a vector across the sky: towards the east and towards the north.
  const double east = motionRA * years, north = motionDec * years;
  return normalised({cd * ca - sa * east - sd * ca * north, cd * sa + ca * east - sd * sa * north,
                     sd + cd * north});
}

}  // namespace vespra
