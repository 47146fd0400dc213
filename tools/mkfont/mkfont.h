// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the packaged VGA console fonts into the C++ glyph tables of the display adapter,
// so that the emulated PC reads no font file at run time.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mkfont {

// A PC Screen Font (version 1) as the console packages ship it, gzip-compressed.
struct Psf {
  int height = 0;
  int count = 0;
  std::vector<uint8_t> glyphs;         // count * height bytes
  std::map<char32_t, int> unicode;     // character -> first glyph that shows it
};
std::optional<Psf> readPsf(const std::string& path, std::string* error);

// The 256 code-page-437 glyphs of a font. Fonts without a code page 437 order are looked up
// through their Unicode table; a character they lack comes from the 8x16 font, cut (14 rows:
// the top 14, where the VGA fonts keep the same shape) or folded (8 rows: each pair of rows
// ORed, so that no thin stroke is lost). `derived` lists the characters so made.
std::vector<uint8_t> cp437Glyphs(const Psf& font, const Psf& vga16, std::vector<int>* derived);

struct Generated {
  std::string fileName;   // e.g. "font_8x14.cpp"
  std::string text;
};
// All three tables from the fonts in fontDir (normally /usr/share/consolefonts).
std::optional<std::vector<Generated>> generateAll(const std::string& fontDir, std::string* error);

}  // namespace mkfont
