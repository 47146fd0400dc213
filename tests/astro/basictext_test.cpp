// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/platform/basictext.h"

#include <gtest/gtest.h>

#include <string>

namespace vespra {
namespace {

// Fixes the exact text that numbers turn into and the numbers that typed text turns into. Free
// format puts a blank or a minus in front and a blank behind, digitsText drops both, and usingText
// fits a value to a picture of # places. numberValue goes the other way and reads a number from
// the start of a string.
struct FloatTextCase {
  float value;
  const char* text;
};

TEST(NumberText, SingleFreeFormat) {
  // Plain notation holds up to seven digits: 9999999 stays plain and 10000000 becomes 1E+07. Below
  // one the decimals needed decide, so .0000001 fits in seven places, while 0.00000123 needs eight
  // and turns to an exponent.
  const FloatTextCase cases[] = {
      {0.0f, " 0 "},
      {5.5f, " 5.5 "},
      {-5.5f, "-5.5 "},
      {1.0f, " 1 "},
      {30.0f, " 30 "},
      {100.0f, " 100 "},
      {0.5f, " .5 "},
      {-0.25f, "-.25 "},
      {1.0f / 3.0f, " .3333333 "},
      {2.0f / 3.0f, " .6666667 "},
      {1234567.0f, " 1234567 "},
      {9999999.0f, " 9999999 "},
      {10000000.0f, " 1E+07 "},
      {12345678.0f, " 1.234568E+07 "},
      {123.4567f, " 123.4567 "},
      {0.0000001f, " .0000001 "},
      {0.00000001f, " 1E-08 "},
      {0.00000123f, " 1.23E-06 "},
      {0.001f, " .001 "},
      {-26.5f, "-26.5 "},
      {1.023f, " 1.023 "},
      {3.141592f, " 3.141592 "},
      {1E+20f, " 1E+20 "},
      {-2.5E-12f, "-2.5E-12 "},
  };
  for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

// Literals without the f suffix select the double form, which allows sixteen digits and marks its
// exponent with D instead of E.
TEST(NumberText, DoubleFreeFormat) {
  EXPECT_EQ(numberText(2447892.5), " 2447892.5 ");
  EXPECT_EQ(numberText(1.0 / 3.0), " .3333333333333333 ");
  EXPECT_EQ(numberText(1E-16), " .0000000000000001 ");
  EXPECT_EQ(numberText(1E-17), " 1D-17 ");
  EXPECT_EQ(numberText(-1E+16), "-1D+16 ");
  EXPECT_EQ(numberText(0.0), " 0 ");
}

TEST(DigitsText, SignAndBlanksDropped) {
  EXPECT_EQ(digitsText(7.0f), "7");
  EXPECT_EQ(digitsText(-44.0f), "44");
  EXPECT_EQ(digitsText(1990.0f), "1990");
  EXPECT_EQ(digitsText(0.0f), "0");
  EXPECT_EQ(digitsText(-0.5f), ".5");
}

struct UsingCase {
  const char* picture;
  double value;
  const char* text;
};

TEST(UsingText, Pictures) {
  // A minus sign uses up one of the # places. So -123.4 needs four places before the point where
  // ###.## has three, and the text overflows: it is printed in full behind a % sign.
  const UsingCase cases[] = {
      {"###.#", 5.5, "  5.5"},
      {"###.#", -1.44, " -1.4"},
      {"###.#", 0.25, "  0.3"},      // half away from zero on an exact tie
      {"###.##", 45.125, " 45.13"},  // 45.125 is exact in binary
      {"###.##", -45.125, "-45.13"},
      {"###.##", 359.999, "360.00"},
      {"###.##", 0.0, "  0.00"},
      {"###.##", -0.5, " -0.50"},
      {"###.##", 1234.5, "%1234.50"},
      {"###.##", -123.4, "%-123.40"},
      {"#.##", -0.5, "-.50"},  // the leading zero gives way to the sign
      {"#.##", 1.0, "1.00"},
      {"###", 2.5, "  3"},
      {"###", 179.4, "179"},
      {"###", 1000.0, "%1000"},
      {"#######.#####", 2447893.0347222, "2447893.03472"},
      {"#######.#####", 0.000005, "      0.00001"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(usingText(c.picture, c.value), c.text) << c.picture << " " << c.value;
}

struct ValueCase {
  const char* text;
  double value;
};

TEST(NumberValue, ReadsTypedNumbers) {
  // Reading skips leading blanks and stops at the first character that cannot continue the number:
  // a second point, a letter (so 1E5 is 1) or an inner blank. With no digits read, the result is
  // 0.
  const ValueCase cases[] = {
      {"12", 12.0},
      {"  40.4530", 40.4530},
      {"-89.5959", -89.5959},
      {"+5", 5.0},
      {"07", 7.0},
      {"0044B", 44.0},
      {"1.2.3", 1.2},
      {".5", 0.5},
      {"-.25x", -0.25},
      {"5.", 5.0},
      {"", 0.0},
      {"abc", 0.0},
      {"-", 0.0},
      {" - 3", 0.0},
      {"3 4", 3.0},
      {"1E5", 1.0},
  };
  // The quotes make blank and empty inputs visible in a failure message.
  for (const auto& c : cases) EXPECT_EQ(numberValue(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vespra
