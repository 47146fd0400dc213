// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/astro/angles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "vespra/astro/constants.h"

namespace vespra {
namespace {

// Pins the single-precision angle helpers to known values: the constants, the inverse sine and
// cosine, the degrees-minutes-seconds text and the packed degree form. The constants are widened
// to double, which loses nothing, so the stored single itself is compared. The remaining tests run
// rows of input and expected output, with tolerances where rounding may differ.
TEST(Constants, AsStored) {
  EXPECT_EQ(static_cast<double>(kPi), 3.141592025756836);
  EXPECT_EQ(static_cast<double>(kHalfPi), 1.570796012878418);
  EXPECT_EQ(static_cast<double>(kTiny), 9.999999682655225E-21);
  EXPECT_EQ(static_cast<double>(kSmall), 1.000000013351432E-10);
  // The per-degree and per-hour factors come from the six-decimal pi.
  EXPECT_EQ(kRadiansPerDegree, kPi / 180.0f);
  EXPECT_EQ(kRadiansPerHour, kPi / 12.0f);
}

TEST(InverseTrig, ValuesAndTheEdgesBeyondOne) {
  EXPECT_NEAR(arcsin(1.0f), 1.5707963, 1E-6);
  EXPECT_NEAR(arcsin(-1.0f), -1.5707963, 1E-6);
  EXPECT_NEAR(arcsin(0.5f), 0.5235988, 1E-6);
  EXPECT_EQ(arcsin(0.0f), 0.0f);
  // Rounding may carry an argument just past 1: still an angle near the end.
  EXPECT_NEAR(arcsin(1.0000001f), 1.5707963, 1E-3);
  EXPECT_NEAR(arcsin(-1.0000001f), -1.5707963, 1E-3);
  EXPECT_NEAR(arccos(1.0f), 0.0, 1E-6);
  EXPECT_NEAR(arccos(-1.0f), 3.1415926, 2E-6);
  // A tolerance of 0.0 demands the stored kHalfPi itself, not just a value close to it.
  EXPECT_NEAR(arccos(0.0f), kHalfPi, 0.0);
  EXPECT_NEAR(arccos(1.0000001f), 0.0, 1E-3);
  EXPECT_NEAR(arccos(0.5f), 1.0471976, 1E-6);
}

TEST(FormatAngle, Texts) {
  struct Case {
    float degrees;
    int width;
    const char* text;
  };
  // Each literal is split after the degree byte, since a hex escape would otherwise swallow the
  // digits that follow. Seconds are rounded and carried: 359.9999 is 359 59' 59.64", which becomes
  // 360 and wraps to 000.
  const Case cases[] = {
      {40.7589f, 2,
       "+40\xF8"
       "45'32"},
      {-0.5f, 2,
       "-00\xF8"
       "30'00"},
      {73.9856f, 3,
       "+073\xF8"
       "59'08"},
      {359.9999f, 3,
       "+000\xF8"
       "00'00"},
      {-89.99972f, 2,
       "-89\xF8"
       "59'59"},
      {0.0f, 3,
       "+000\xF8"
       "00'00"},
      {-151.2093f, 3,
       "-151\xF8"
       "12'33"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatAngle(c.degrees, c.width), c.text) << c.degrees;
}

TEST(PackedAngleToDegrees, TypedForms) {
  struct Case {
    float packed;
    float degrees;
  };
  // Minutes are the first two decimals and seconds the next two: 40.4530 is 40 + 45/60 + 30/3600 =
  // 40.758333. The sign covers the whole angle, so -0.3000 gives -0.5.
  const Case cases[] = {
      {40.4530f, 40.758333f},  // 40 45' 30", not 29"
      {-89.5959f, -89.99972f}, {0.0f, 0.0f},           {73.5908f, 73.985556f}, {-0.3000f, -0.5f},
      {179.5959f, 179.99972f}, {10.0001f, 10.000278f},
  };
  // A second is 2.8E-4 degrees: the tolerance is a tenth of one.
  for (const auto& c : cases)
    EXPECT_NEAR(packedAngleToDegrees(c.packed), c.degrees, 2.8E-5) << c.packed;
}

}  // namespace
}  // namespace vespra
