// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the packaged VGA console fonts into the C++ glyph tables of the display adapter,
// so that the emulated PC reads no font file at run time.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mkfont {

// A PC Screen Font (version 1) as the console packages ship it, gzip-compressed: its glyphs
// in the order of the font's code page (a Unicode table after them is not needed here).
struct Psf {
  int height = 0;
  int count = 0;
  std::vector<uint8_t> glyphs;   // count * height bytes
};
std::optional<Psf> readPsf(const std::string& path, std::string* error);

// A place where the font's code page differs from code page 437: the character of 437
// there is the glyph `from` of a second font, in another code page that has it.
struct Patch {
  uint8_t cp437, from;
};
// The 256 code-page-437 glyphs of a font in a code page that is 437 but for the patched
// places, which come from `other` (of the same height).
std::vector<uint8_t> cp437Glyphs(const Psf& font, const Psf& other, std::span<const Patch> patches);

struct Generated {
  std::string fileName;   // e.g. "font_8x14.cpp"
  std::string text;
};
// All three tables from the fonts in fontDir (normally /usr/share/consolefonts).
std::optional<std::vector<Generated>> generateAll(const std::string& fontDir, std::string* error);

}  // namespace mkfont
