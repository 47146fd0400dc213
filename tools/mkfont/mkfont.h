// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the packaged public-domain VGA console fonts into the C++ glyph tables of the
// display adapter, so that the emulated PC reads no font file at run time. The glyphs the
// fonts lack or draw wrongly are derived from others of the same fonts, or drawn here from
// their geometry (the double box lines, the block elements).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mkfont {

// A PC Screen Font (version 1) as the console packages ship it, gzip-compressed: its glyphs
// and the Unicode table that says which characters each one draws.
struct Psf {
  int height = 0;
  int count = 0;
  std::vector<uint8_t> glyphs;         // count * height bytes, one a row, bit 7 left
  std::map<char32_t, int> unicode;     // a character to the glyph that draws it
  // The rows of the glyph drawing the character, or nullptr if the font has none.
  const uint8_t* glyphOf(char32_t c) const;
};
std::optional<Psf> readPsf(const std::string& path, std::string* error);

struct Generated {
  std::string fileName;   // e.g. "font_8x14.cpp"
  std::string text;
};
// All three tables from the fonts in fontDir (normally /usr/share/consolefonts).
std::optional<std::vector<Generated>> generateAll(const std::string& fontDir, std::string* error);

}  // namespace mkfont
