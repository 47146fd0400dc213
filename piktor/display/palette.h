// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The colours of a picture on each kind of display: brightness, the translation of picture
// colours to display colours (pixelMap), and the register tables that load the palette.
#include <array>
#include <cstdint>

#include "piktor/gif/gif.h"

namespace piktor {

struct DisplayColours {
  std::array<uint8_t, 256> pixelMap{};
  std::array<uint16_t, 256> colourSums{};
  std::array<ColourEntry, 16> paletteEntries{};
  std::array<uint8_t, 17> egaRegisters{};         // 16 palette registers + overscan (0)
  std::array<uint8_t, 256 * 3 + 1> dacTable{};    // 6-bit values + border byte (0)
  std::array<uint8_t, 257> debTable{};
  DisplayColours();
};

// value x brightness / 100, capped at 255, for the first count colours; fills colourSums.
void applyBrightness(ColourMap& map, unsigned count, uint16_t brightness, DisplayColours& d);
void identityPixelMap(DisplayColours& d);

// CGA palette 1: black, cyan, magenta, white.
void fourColourRule(unsigned count, const ColourMap& map, DisplayColours& d);
// Two-colour displays: bright colours to 1, the rest to 0 (only for pictures of more colours).
void twoColourRule(unsigned count, DisplayColours& d);
// The 16 standard colours from three levels per channel; rewrites the map to the levels.
void levels27Rule(unsigned count, ColourMap& map, DisplayColours& d);
// The 16 display colours chosen from a 4 x 4 x 4 colour cube by frequency.
void reduceTo16Colours(unsigned count, const ColourMap& map, DisplayColours& d);
// dacTable from the picture's colours (256-colour displays).
void fill256Dac(unsigned count, const ColourMap& map, DisplayColours& d);
// The EGA's six-bit colour nearest a colour: two bits of red, green and blue.
uint8_t egaColour(const ColourEntry& c);
// Swaps the background's display colour into entry 0, so the border shows it.
void backgroundToEntry0(uint8_t background, unsigned count, DisplayColours& d);

}  // namespace piktor
