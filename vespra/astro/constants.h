// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The angle constants every astronomical routine shares, as the program stores them.
// Pi carries six decimals only; the derived values are computed from that figure, so
// they differ from the exact ones in the seventh digit. Keep them this way: every
// position of the program is reckoned with these.
//
// Precision: the values the routines name (and store) are singles, as the program keeps
// them; each expression that produces one is worked out in double and rounded once when
// it is stored. Day numbers and the Moon's series are double throughout.

namespace vespra {

inline constexpr float kPi = 3.141592f;
inline constexpr float kHalfPi = 1.570796f;
inline constexpr float kTwoPi = 6.283184f;
inline constexpr float kRadiansPerDegree = 0.017453288659453392f;
inline constexpr float kRadiansPerHour = 0.26179933547973633f;
// The seven-digit figures the chart's scale (degrees of field to radians) and the status
// screen's centre readout (radians to hours and degrees) are worked with: written out
// rather than derived from kPi, they differ from kRadiansPerDegree and kRadiansPerHour in
// the last place, and the pixels and readouts follow them.
inline constexpr float kRadiansPerDegreeSevenDigits = 0.01745329f;
inline constexpr float kRadiansPerHourSevenDigits = 0.2617993f;
// Guard against division by zero.
inline constexpr float kTiny = 1E-20f;
// Guard in the rise and set computation and the horizontal coordinates.
inline constexpr float kSmall = 1E-10f;

static_assert(static_cast<double>(kPi) == 3.141592025756836);
static_assert(static_cast<double>(kTwoPi) == 6.283184051513672);
static_assert(static_cast<double>(kRadiansPerDegree) == 0.017453288659453392);
static_assert(static_cast<double>(kRadiansPerHour) == 0.26179933547973633);
static_assert(kTwoPi == 2 * kPi);
static_assert(kRadiansPerDegreeSevenDigits != kRadiansPerDegree);
static_assert(kRadiansPerHourSevenDigits != kRadiansPerHour);

}  // namespace vespra
