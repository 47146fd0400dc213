// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inverse sine and cosine that never fail, and the display and entry forms of angles.
#include <cmath>
#include <string>

namespace vespra {

// Both accept arguments slightly beyond +-1 from rounding.
float arcsin(float x);
float arccos(float x);

// Brings an angle into 0 ... turn by whole turns. Within a few turns this is exactly the
// step-by-step subtraction the positions were always reckoned with; further out one exact
// remainder comes first, so that an absurd angle cannot stall the steps (NaN stays NaN).
template <typename T>
T reduceAngle(T angle, T turn) {
  if (!(std::fabs(angle) <= 4 * turn)) angle = std::fmod(angle, turn);
  while (angle > turn) angle = angle - turn;
  while (angle < 0) angle = angle + turn;
  return angle;
}

// Sign, `width` (2 or 3) digits of whole degrees, the degree sign (code page 437
// character 248), two of minutes, an apostrophe, two of seconds: "+40\xF845'32".
std::string formatAngle(float degrees, int width);

// Typed form +-DD.MMSS to degrees; seconds are truncated.
float packedAngleToDegrees(float packed);
// Degrees to the packed +-DD.MMSS form, seconds rounded.
float packAngle(float degrees);

}  // namespace vespra
