// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Designation codes: the 32-bit identity of a catalog entry. Byte 0 is the constellation
// number (1-88, 0 = none), byte 1 the kind, bytes 2-3 a value whose meaning depends on the
// kind. Compared as a whole the code is a signed 32-bit integer, the order of VESPRA.DB.
#include <cstdint>
#include <string>
#include <string_view>

namespace vespra {

// Kinds of catalog entry.
enum DesignationKind : int16_t {
  kindNoDesignation = 0,
  kindGreekLetter = 1,   // value: letter 1-24, plus 256 x superscript
  kindLatinLetter = 2,   // value: first character, plus 256 x second character
  kindFlamsteed = 3,     // value: the number
  kindBrightStar = 4,    // value: the bright star catalog number ("YBS")
  kindMessier = 5,
  kindNgc = 6,
  kindLmc = 7,
  kindSmc = 8,
  kindFirstPlanet = 11,  // planet i is kind 10 + i
  kindSun = 19,
  kindMoon = 20,
};

constexpr int32_t makeDesignation(int value, int kind, int constellation) {
  return int32_t(uint32_t(value & 0xFFFF) << 16 | uint32_t(kind & 0xFF) << 8 |
                 uint32_t(constellation & 0xFF));
}
constexpr int designationValue(int32_t code) { return int(uint32_t(code) >> 16); }
constexpr int designationKind(int32_t code) { return int((uint32_t(code) >> 8) & 0xFF); }
constexpr int designationConstellation(int32_t code) { return int(uint32_t(code) & 0xFF); }

struct Designation {
  int32_t code = 0;
  int16_t kind = 0;
};

// The code of a designation text (upper case, as the entry fields deliver it) with the
// constellation abbreviation typed beside it (upper case, or anything else for none).
Designation parseDesignation(std::string_view text, std::string_view constellation);

struct DesignationText {
  std::string text;            // "Alpha2", "47", "YBS0007", "M31", "NGC224", "LMC" ...
  std::string constellation;   // "CMa", or "" when the code names none
  int16_t kind = 0;
};

// The text form of a code (kinds other than 1-8 leave the text empty).
DesignationText formatDesignationCode(int32_t code);

// The text form of entry index of the catalog tables (CatalogTables, or anything with its
// designation array): formatDesignation(catalog, index).
template <class Tables>
DesignationText formatDesignation(const Tables& tables, int16_t index) {
  return formatDesignationCode(tables.designation[size_t(index)]);
}

}  // namespace vespra
