// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 5 x 5 pixel font of the plot's compass letters, labels and tags: A-Z, then 0-9.
#include <array>
#include <cstdint>
#include <string_view>

namespace vespra {

constexpr int kSmallGlyphs = 36;

// Each glyph as 25 bits: pixel (x, y) is bit 24 - 5x - y (columns left to right, each
// read from the top).
constexpr std::array<uint32_t, kSmallGlyphs> kSmallFontBits{
    0xFA528F,  0x1FAD6AA, 0xE8C631,  0x1F8C62E, 0x1FAD631, 0x1FA5210,   // A-F
    0xE8C66A,  0x1F2109F, 0x8FE20,   0x20C7D0,  0x1F21151, 0x1F08420,   // G-L
    0x1F8321F, 0x1F4105F, 0xE8C62E,  0x1FA5288, 0xE8C66F,  0x1FA52C9,   // M-R
    0x9AD6B2,  0x1087E10, 0x1E0843E, 0x1C1045C, 0x1F0983F, 0x1151151,   // S-X
    0x1041D10, 0x119D731, 0xE9D72E,  0x4FC20,   0x19D6A9,  0x8D6AA,     // Y-3
    0x1C213E4, 0x1DAD6B2, 0xEAD6A2,  0x109D310, 0xAAD6AA,  0x8AD6AE,    // 4-9
};

using SmallFont = std::array<std::array<std::array<int16_t, kSmallGlyphs>, 6>, 6>;

constexpr SmallFont buildSmallFont() {
  SmallFont f{};
  for (int g = 0; g < kSmallGlyphs; ++g)
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) f[x][y][g] = (kSmallFontBits[g] >> (24 - 5 * x - y)) & 1 ? -1 : 0;
  return f;
}

// smallFont[x][y][g]: non-zero where glyph g has a pixel in column x, row y.
inline constexpr SmallFont smallFont = buildSmallFont();

// Draws text in the small font with its top-left corner at (x, y), leaving the pixels
// around the glyphs alone; x comes back 6 pixels further on for every character.
void drawSmallText(std::string_view text, int16_t& x, int16_t y, int16_t colour);

}  // namespace vespra
