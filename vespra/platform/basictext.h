// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as BASIC shows and reads them.
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace vespra {

// The standard numeric text form: a blank or a minus sign, up to 7 significant digits
// without trailing zeros (exponent form where the magnitude needs it), then one blank.
// Single precision: the value is taken as a float.
std::string numberText(float value);
// The same for a 64-bit value (up to 16 significant digits).
std::string numberText(double value);
// The standard form of |value| without its leading blank or sign and its trailing blank:
// the digits that dates, clock times and angles are padded from.
std::string digitsText(float value);
// A PRINT USING picture of '#' digits with an optional '.', such as "###.##": right-aligned,
// rounded half away from zero; a value too wide gets a leading '%'.
std::string usingText(std::string_view picture, double value);
// A number already floored or rounded, as an integer of type Int: NaN gives 0, and values
// beyond the type (the infinities too) give its nearest limit, where a plain conversion
// would be undefined.
template <typename Int>
Int integerOf(double value) {
  using Limits = std::numeric_limits<Int>;
  if (value != value) return 0;
  if (value <= double(Limits::min())) return Limits::min();
  if (value >= double(Limits::max())) return Limits::max();
  return Int(value);
}
// The nearest integer of type Int, halves to even, as the program's integer conversions
// round; out of range as integerOf.
template <typename Int>
Int nearestInteger(double value) {
  return integerOf<Int>(std::nearbyint(value));
}
// Reads a typed number: leading blanks, a sign, digits, one point, stopping at the first
// other character; a text that does not begin with a number gives 0.
double numberValue(std::string_view text);

}  // namespace vespra
