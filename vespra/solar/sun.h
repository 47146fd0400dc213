// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The geometric place of the Sun: mean elements, the equation of the centre, and five
// periodic terms from Venus, Jupiter and the Moon.

namespace vespra {

struct SunPosition {
  float meanAnomaly = 0.0f;  // radians
  float longitude = 0.0f;    // true geometric longitude, radians 0 ... 2 pi
  float distance = 0.0f;     // AU
};

SunPosition sunPosition(double dayNumber);

}  // namespace vespra
