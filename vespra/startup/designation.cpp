// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/startup/designation.h"

#include <cmath>
#include <string>

#include "vespra/console/names.h"
#include "vespra/platform/basictext.h"

namespace vespra {

namespace {

// The number a text begins with from character position (1-based), to the nearest integer.
double integerFrom(std::string_view text, size_t position) {
  // A text shorter than the position counts as 0, which parseDesignation reads as no number;
  // substr would throw on a position further past the end.
  if (position > text.size()) return 0;
  return std::nearbyint(numberValue(text.substr(position - 1)));
}

std::string upperConstellationTable() {
  std::string t(kConstellations);
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return t;
}

// Only the low 16 bits of a value fit the code; wrapping keeps huge typed numbers from
// overflowing the arithmetic.
int wrapValue(double v) { return int(int64_t(std::fmod(v, 65536.0))); }

}  // namespace

// The tests run from the most specific form to the loosest: catalog prefixes, M with a number, a
// leading number, then letters. M31 is a Messier number, while MU has no number after the M and
// goes on to the Greek letters.
Designation parseDesignation(std::string_view text, std::string_view constellation) {
  const std::string_view prefix = text.substr(0, 3);
  const double from4th = integerFrom(text, 4);
  const double from2nd = integerFrom(text, 2);
  const double from1st = integerFrom(text, 1);

  std::string_view t = text;
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // A last digit of 1 to 9 is the superscript of a Greek letter, 2 in ALPHA2; 0 counts as none.
  const int s = (!t.empty() && t.back() >= '0' && t.back() <= '9') ? t.back() - '0' : 0;

  int kind = 0;
  double value = 0;
  bool constellationWanted = false;
  if (prefix == "YBS") {
    kind = kindBrightStar;
    // constellationWanted stays false here, so a constellation given beside a YBS number does not
    // enter the code.
    value = from4th;
  } else if (prefix == "NGC") {
    kind = kindNgc;
    value = from4th;
    constellationWanted = true;
  } else if (prefix == "LMC" || prefix == "SMC") {
    kind = prefix == "LMC" ? kindLmc : kindSmc;
    constellationWanted = true;
  } else if (!text.empty() && text[0] == 'M' && from2nd > 0) {
    kind = kindMessier;
    value = from2nd;
    constellationWanted = true;
  } else if (from1st > 0) {
    kind = kindFlamsteed;
    value = from1st;
    constellationWanted = true;
  } else {
    // The name is recast to a capital and small letters, the form searched for in the Greek table:
    // ALPHA2 loses its digit and becomes Alpha.
    std::string name(t);
    if (s > 0) name.pop_back();
    for (size_t i = 0; i < name.size(); ++i) {
      char& c = name[i];
      if (i == 0 && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
      if (i > 0 && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    // A single letter is left to the Latin kind, since it could match the start of a Greek name.
    const size_t found = name.size() > 1 ? kGreekLetters.find(name) : std::string_view::npos;
    constellationWanted = true;
    if (found != std::string_view::npos) {
      const double g = double(found + 1);
      kind = kindGreekLetter;
      // The table has columns of 7 characters: offset 0 gives (1 + 6) / 7 = 1 and offset 7 gives
      // 14 / 7 = 2. Alpha2 becomes 1 + 256 x 2 = 513.
      value = std::nearbyint((g + 6) / 7) + 256.0 * s;
    } else {
      kind = kindLatinLetter;
      // An empty text has no first character; it gives value 0.
      if (!text.empty()) value = double(static_cast<unsigned char>(text[0]));
      if (text.size() > 1 && text[1] != ' ')
        value += 256.0 * double(static_cast<unsigned char>(text[1]));
    }
  }

  int number = 0;
  if (constellationWanted && constellation.size() == 3) {
    static const std::string table = upperConstellationTable();
    const size_t q = table.find(constellation);
    // Each abbreviation takes 4 characters, so a match counts when it starts a group: offset 0 is
    // number 1, offset 4 is number 2. Otherwise the number stays 0, which findByDesignation takes
    // as any constellation.
    if (q != std::string::npos && (q + 1) % 4 == 1) number = int((q + 1 + 3) / 4);
  }

  Designation d;
  d.kind = int16_t(kind);
  // A typed 70000 is stored as 70000 - 65536 = 4464.
  d.code = makeDesignation(wrapValue(value), kind, number);
  return d;
}

DesignationText formatDesignationCode(int32_t code) {
  const int value = designationValue(code);
  const int kind = designationKind(code);
  const int number = designationConstellation(code);
  // Undoes the packing of the two letter kinds: 513 splits into letter 1 and superscript 2. The
  // numbered kinds use value whole.
  const int first = value & 0xFF, second = value >> 8;
  std::string text;
  switch (kind) {
    case kindGreekLetter: {
      std::string_view letter = greekLetterColumn(first);
      while (!letter.empty() && letter.back() == ' ') letter.remove_suffix(1);
      text.append(letter);
      if (second > 0) text.append(std::to_string(second));
      break;
    }
    case kindLatinLetter:
      text.push_back(char(first));
      if (second > 0) text.push_back(char(second));
      break;
    case kindFlamsteed: text.append(std::to_string(value)); break;
    case kindBrightStar: {
      const std::string digits = std::to_string(value);
      text.append("YBS");
      // Pads to four digits, 7 giving YBS0007; of a longer number the last four digits are kept.
      text.append(digits.size() < 4 ? 4 - digits.size() : 0, '0');
      text.append(digits, digits.size() > 4 ? digits.size() - 4 : 0);
      break;
    }
    case kindMessier: text.append("M").append(std::to_string(value)); break;
    case kindNgc: text.append("NGC").append(std::to_string(value)); break;
    case kindLmc: text.append("LMC"); break;
    case kindSmc: text.append("SMC"); break;
    // Other kinds leave the text empty, but the constellation and kind are still filled in below.
    default: break;
  }
  DesignationText out;
  out.text = std::move(text);
  out.constellation = std::string(constellationAbbreviation(number));
  out.kind = int16_t(kind);
  return out;
}

}  // namespace vespra
