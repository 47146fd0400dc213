#pragma once
// Inverse sine and cosine that never fail, and the display and entry forms of angles.
#include <string>

namespace vespra {

// Both accept arguments slightly beyond +-1 from rounding.
float arcsin(float x);
float arccos(float x);

// Sign, `width` (2 or 3) digits of whole degrees, the degree sign (code page 437
// character 248), two of minutes, an apostrophe, two of seconds: "+40\xF845'32".
std::string formatAngle(float degrees, int width);

// Typed form +-DD.MMSS to degrees; seconds are truncated.
float packedAngleToDegrees(float packed);

}  // namespace vespra
