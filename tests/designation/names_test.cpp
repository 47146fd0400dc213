// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/names.h"

#include <gtest/gtest.h>

namespace vespra {
namespace {

// Pins the layout and contents of the name tables that designations and displays rely on. Greek
// letters and constellations sit in long strings cut into fixed columns of seven and four
// characters, numbered from 1. Lookups outside the range give an empty text, and an unknown
// abbreviation gives 0. The last test checks that loading can be repeated.
TEST(NameTables, GreekLettersAreSevenCharacterColumns) {
  EXPECT_EQ(greekLetterColumn(1), "Alpha  ");
  EXPECT_EQ(greekLetterColumn(12), "Mu     ");
  EXPECT_EQ(greekLetterColumn(15), "Omicron");
  EXPECT_EQ(greekLetterColumn(24), "Omega  ");
  EXPECT_EQ(greekLetterColumn(0), "");
  EXPECT_EQ(greekLetterColumn(25), "");
  EXPECT_EQ(nameTables().greekLetters.substr(0, 21), "Alpha  Beta   Gamma  ");
}

TEST(NameTables, ConstellationEntriesKeepTheirOrderAndCase) {
  const struct {
    int h;
    const char* abbreviation;
  } cases[] = {{1, "And"}, {4, "Aqr"}, {5, "Aql"}, {13, "CVn"}, {14, "CMa"}, {15, "CMi"}, {16, "Cap"},
               {66, "Psc"}, {67, "PsA"}, {83, "UMa"}, {84, "UMi"}, {88, "Vul"}};
  for (const auto& c : cases) {
    EXPECT_EQ(constellationAbbreviation(c.h), c.abbreviation);
    // Entry h starts at 4 * h - 4, so CMa, number 14, is read at offset 52. The dot fills the
    // fourth column.
    EXPECT_EQ(nameTables().constellations.substr(size_t(4 * c.h - 4), 4), std::string(c.abbreviation) + ".");
    EXPECT_EQ(constellationNumber(c.abbreviation), c.h);
  }
  // This lookup ignores case, unlike the constellation text given to parseDesignation.
  EXPECT_EQ(constellationNumber("cma"), 14);
  EXPECT_EQ(constellationNumber("XYZ"), 0);
  EXPECT_EQ(constellationNumber("CM"), 0);
  EXPECT_EQ(constellationAbbreviation(89), "");
}

TEST(NameTables, BodiesColoursAndClasses) {
  const NameTables& t = nameTables();
  EXPECT_EQ(t.bodyNames[1], "Mercury");
  EXPECT_EQ(t.bodyNames[8], "Pluto");
  EXPECT_EQ(t.bodyNames[9], "Sun");
  EXPECT_EQ(t.bodyNames[10], "Moon");
  // Slot 0 only pads the array so that its indexes match the planet numbers; the loop starts at 1.
  const int16_t colours[9] = {0, 7, 6, 4, 3, 5, 2, 1, 0};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(t.planetColours[size_t(i)], colours[i]);
  EXPECT_EQ(t.deepSkyClassNames[1], "Open Cluster");
  EXPECT_EQ(t.deepSkyClassNames[2], "Globular Clst");
  EXPECT_EQ(t.deepSkyClassNames[7], "Elliptic Glxy");
}

TEST(NameTables, LoadingAgainGivesTheSameTables) {
  // A copy, so that the loads below cannot change what they are compared with.
  const NameTables before = nameTables();
  // Two more loads would expose tables that are appended to instead of replaced.
  loadNameTables();
  loadNameTables();
  const NameTables& after = nameTables();
  EXPECT_EQ(after.bodyNames, before.bodyNames);
  EXPECT_EQ(after.planetColours, before.planetColours);
  EXPECT_EQ(after.deepSkyClassNames, before.deepSkyClassNames);
  EXPECT_EQ(after.greekLetters, before.greekLetters);
  EXPECT_EQ(after.constellations, before.constellations);
}

}  // namespace
}  // namespace vespra
