// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/names.h"

#include <cctype>

namespace vespra {

namespace {

// Builds the shared name tables on first use and converts between numbers and names. The lookups
// by number slice the constant strings, not the shared tables, so their views stay valid for the
// whole run. The search by abbreviation runs through the lookup by number.
NameTables buildNameTables() {
  NameTables t;
  t.bodyNames = {"", "Mercury", "Venus", "Mars", "Jupiter", "Saturn",
                 "Uranus", "Neptune", "Pluto", "Sun", "Moon"};
  t.planetColours = {0, 7, 6, 4, 3, 5, 2, 1, 0};
  t.deepSkyClassNames = {"",            "Open Cluster",  "Globular Clst", "Planetary Neb",
                         "Diffuse Neb", "Spiral Galaxy", "Irregular Gxy", "Elliptic Glxy"};
  t.greekLetters = std::string(kGreekLetters);
  t.constellations = std::string(kConstellations);
  return t;
}

NameTables& sharedTables() {
  static NameTables tables = buildNameTables();
  return tables;
}

}  // namespace

void loadNameTables() { sharedTables() = buildNameTables(); }

const NameTables& nameTables() { return sharedTables(); }

std::string_view greekLetterColumn(int k) {
  if (k < 1 || k > kGreekLetterCount) return {};
  // Letter 2 starts at offset 7 and gives "Beta" with three blanks.
  return kGreekLetters.substr(size_t(7 * k - 7), 7);
}

std::string_view constellationAbbreviation(int h) {
  if (h < 1 || h > kConstellationCount) return {};
  // Entry 3 starts at offset 8 and gives "Aps", without its period.
  return kConstellations.substr(size_t(4 * h - 4), 3);
}

int constellationNumber(std::string_view abbreviation) {
  // The exact length keeps the indexing below in bounds.
  if (abbreviation.size() != 3) return 0;
  for (int h = 1; h <= kConstellationCount; ++h) {
    const std::string_view a = constellationAbbreviation(h);
    bool same = true;
    // toupper needs unsigned values; a negative char would be undefined behaviour.
    for (size_t i = 0; i < 3; ++i)
      if (std::toupper(static_cast<unsigned char>(a[i])) !=
          std::toupper(static_cast<unsigned char>(abbreviation[i])))
        same = false;
    if (same) return h;
  }
  return 0;
}

}  // namespace vespra
