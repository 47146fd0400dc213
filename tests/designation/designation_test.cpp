// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/startup/designation.h"

#include <gtest/gtest.h>

namespace vespra {
namespace {

// Checks the packing of a designation into one integer, and the way from text to code and back. A
// code is value * 65536 + kind * 256 + constellation number, with 0 for no constellation. Two
// tables drive parsing and formatting separately; the last test then joins them, feeding formatted
// text back to the parser, which must return the code it started from.
struct ParseCase {
  const char* text;
  const char* constellation;
  // For a Greek letter the value holds the letter's number in its low byte and the digit after the
  // name in its high byte, so ALPHA2 is 1 + 2 * 256 = 513. Latin letters pack their first two
  // characters the same way.
  int kind, value, number;
};

// Constellation numbers used below: And 1, Cen 19, CMa 14, Ori 60, Tuc 82, Eri 36, Dor 33.
const ParseCase kParseCases[] = {
    {"M31", "AND", kindMessier, 31, 1},
    {"MU", "CEN", kindGreekLetter, 12, 19},          // the value after the M is 0
    {"ALPHA2", "CEN", kindGreekLetter, 1 + 2 * 256, 19},
    {"ALPHA", "CMA", kindGreekLetter, 1, 14},
    {"GAMMA  ", "ORI", kindGreekLetter, 3, 60},      // as the tags pass it, blank-padded
    {"OMICRON2", "ERI", kindGreekLetter, 15 + 2 * 256, 36},
    {"OMEGA", "", kindGreekLetter, 24, 0},
    {"ETA", "ORI", kindGreekLetter, 7, 60},           // not the "eta" inside "Beta"
    {"YBS1234", "ORI", kindBrightStar, 1234, 0},      // a number never takes a constellation
    {"YBS0007", "", kindBrightStar, 7, 0},
    {"NGC224", "AND", kindNgc, 224, 1},
    {"LMC", "DOR", kindLmc, 0, 33},
    {"SMC", "", kindSmc, 0, 0},
    {"47", "TUC", kindFlamsteed, 47, 82},
    {"A", "CEN", kindLatinLetter, 'A', 19},           // one letter is never a Greek name
    {"AB", "CEN", kindLatinLetter, 'A' + 256 * 'B', 19},
    {"A ", "CEN", kindLatinLetter, 'A', 19},
    {"M", "ORI", kindLatinLetter, 'M', 60},
    {"BETELGEUSE", "", kindLatinLetter, 'B' + 256 * 'E', 0},
    {"", "", kindLatinLetter, 0, 0},
    {"ALPHA", "CMa", kindGreekLetter, 1, 0},          // constellation text must be upper case
    {"ALPHA", "XYZ", kindGreekLetter, 1, 0},
    {"ALPHA", "OR", kindGreekLetter, 1, 0},
    {"ALPHA", "ORIO", kindGreekLetter, 1, 0},
    {"ALPHA", "A.A", kindGreekLetter, 1, 0},          // found, but not at an entry
    {"ALPHA", "VUL", kindGreekLetter, 1, 88},
};

TEST(ParseDesignation, GivesKindValueAndConstellation) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.constellation);
    const Designation d = parseDesignation(c.text, c.constellation);
    EXPECT_EQ(d.kind, c.kind);
    // The kind is held twice, as a field of the result and inside the code, and the two must
    // agree.
    EXPECT_EQ(designationKind(d.code), c.kind);
    EXPECT_EQ(designationValue(d.code), c.value);
    EXPECT_EQ(designationConstellation(d.code), c.number);
    // The whole sum catches stray bits that the separate parts might hide. ALPHA2 in CEN gives 513
    // * 65536 + 1 * 256 + 19 = 33620243.
    EXPECT_EQ(d.code, c.value * 65536 + c.kind * 256 + c.number);
  }
}

TEST(ParseDesignation, HugeNumbersWrapInsteadOfOverflowing) {
  const Designation d = parseDesignation("NGC9999999999", "");
  EXPECT_EQ(d.kind, kindNgc);
  // Only the low 16 bits of the number are kept, here 58367. That is above 32767, so the value
  // must also come back without turning negative.
  EXPECT_EQ(designationValue(d.code), int(9999999999LL % 65536));
  // The digits that do not fit must not spill into the kind byte.
  EXPECT_EQ(designationKind(d.code), kindNgc);
}

struct FormatCase {
  int32_t code;
  const char* text;
  const char* constellation;
  // Written as plain numbers, so the table also pins the values of the kind constants, such as 5
  // for Messier.
  int kind;
};

// Bright star numbers are written with four digits: 7 is padded to 0007, and 12345 loses its first
// digit. A kind without a text form still reports its kind. In the last row letter 25 gives no
// name, but the digit 1 from the high byte is still written.
const FormatCase kFormatCases[] = {
    {makeDesignation(1 + 2 * 256, kindGreekLetter, 19), "Alpha2", "Cen", 1},
    {makeDesignation(12, kindGreekLetter, 14), "Mu", "CMa", 1},
    {makeDesignation(15, kindGreekLetter, 67), "Omicron", "PsA", 1},
    {makeDesignation('A', kindLatinLetter, 1), "A", "And", 2},
    {makeDesignation('A' + 256 * 'B', kindLatinLetter, 1), "AB", "And", 2},
    {makeDesignation(47, kindFlamsteed, 82), "47", "Tuc", 3},
    {makeDesignation(7, kindBrightStar, 0), "YBS0007", "", 4},
    {makeDesignation(12345, kindBrightStar, 60), "YBS2345", "Ori", 4},
    {makeDesignation(31, kindMessier, 1), "M31", "And", 5},
    {makeDesignation(224, kindNgc, 1), "NGC224", "And", 6},
    {makeDesignation(0, kindLmc, 33), "LMC", "Dor", 7},
    {makeDesignation(0, kindSmc, 82), "SMC", "Tuc", 8},
    {makeDesignation(0, kindSun, 0), "", "", 19},
    {makeDesignation(0, 13, 0), "", "", 13},
    // Out-of-table letters and constellations give empty texts, not stray memory.
    {makeDesignation(0, kindGreekLetter, 89), "", "", 1},
    {makeDesignation(25 + 256, kindGreekLetter, 255), "1", "", 1},
};

TEST(FormatDesignation, GivesTheTextForms) {
  for (const FormatCase& c : kFormatCases) {
    SCOPED_TRACE(c.text);
    const DesignationText t = formatDesignationCode(c.code);
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.constellation, c.constellation);
    EXPECT_EQ(t.kind, c.kind);
  }
}

TEST(FormatDesignation, ReadsTheEntryOfTheTables) {
  // A local struct with nothing but a designation vector is enough, because formatDesignation is a
  // template over the tables it reads.
  struct {
    std::vector<int32_t> designation{makeDesignation(7, kindBrightStar, 0), makeDesignation(57, kindMessier, 52)};
  } tables;
  EXPECT_EQ(formatDesignation(tables, 1).text, "M57");
  EXPECT_EQ(formatDesignation(tables, 1).constellation, "Lyr");
  EXPECT_EQ(formatDesignation(tables, 0).text, "YBS0007");
}

// The formatter writes mixed case such as CMa, while the parser knows constellations in upper case
// only.
std::string upper(std::string s) {
  // toupper is undefined for negative values other than EOF, which a plain char could give.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

TEST(DesignationRoundTrip, ParseGivesBackEveryFormattedCode) {
  // Steps of 11 take in both ends, 0 for no constellation and 88 for the last one. Bright stars
  // could not join this list, since parsing YBS numbers sets the constellation to 0 whatever h
  // was.
  for (int h = 0; h <= 88; h += 11)
    for (int32_t code : {makeDesignation(24 + 9 * 256, kindGreekLetter, h), makeDesignation(5, kindGreekLetter, h),
                         makeDesignation(140, kindFlamsteed, h), makeDesignation(110, kindMessier, h),
                         makeDesignation(7840, kindNgc, h), makeDesignation(0, kindLmc, h),
                         makeDesignation(0, kindSmc, h), makeDesignation('Q' + 256 * 'Z', kindLatinLetter, h)}) {
      if (designationKind(code) == kindFlamsteed && h == 0) continue;   // needs a constellation
      const DesignationText t = formatDesignationCode(code);
      EXPECT_EQ(parseDesignation(upper(t.text), upper(t.constellation)).code, code) << t.text;
    }
}

}  // namespace
}  // namespace vespra
