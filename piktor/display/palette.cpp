// SPDX-License-Identifier: GPL-3.0-or-later
#include "piktor/display/palette.h"

#include <cstdlib>
#include <utility>

namespace piktor {
namespace {

// Rows: red level; columns: green level; innermost: blue level.
constexpr uint8_t kLevels27[3][3][3] = {
    {{0, 1, 9}, {2, 3, 9}, {10, 10, 11}},
    {{4, 5, 9}, {6, 7, 9}, {10, 10, 11}},
    {{12, 12, 13}, {12, 12, 13}, {14, 14, 15}},
};

// Each channel divided by 64 gives a step from 0 to 3, and the three steps pack into one index
// from 0 to 63 with red lowest. Red 200, green 100, blue 10 gives 3 + 4 x 1 + 16 x 0 = 7.
int cubeCell(const ColourEntry& c) { return c.red / 64 + 4 * (c.green / 64) + 16 * (c.blue / 64); }


}  // namespace

// Bit 7 of each channel goes to bits 0-2 of the result and bit 6 to bits 3-5. Red 255, green 128,
// blue 64 gives 36 + 2 + 8 = 46.
uint8_t egaColour(const ColourEntry& c) {
  auto bit = [](uint8_t v, int b) { return (v >> b) & 1; };
  return uint8_t(4 * bit(c.red, 7) + 32 * bit(c.red, 6) + 2 * bit(c.green, 7) + 16 * bit(c.green, 6) +
                 bit(c.blue, 7) + 8 * bit(c.blue, 6));
}

DisplayColours::DisplayColours() {
  debTable[0] = 4;
  for (int k = 0; k < 256; ++k) debTable[size_t(k) + 1] = uint8_t(k % 16);
}

// Changes the map in place and takes the sums from the scaled values, so it has to run before the
// rules that read colourSums. At brightness 150 a channel of 200 becomes 300 and is held at 255.
void applyBrightness(ColourMap& map, unsigned count, uint16_t brightness, DisplayColours& d) {
  auto scale = [&](uint8_t& v) {
    unsigned s = unsigned(v) * brightness / 100;
    v = uint8_t(s >= 255 ? 255 : s);
  };
  for (unsigned i = 0; i < count; ++i) {
    scale(map[i].red);
    scale(map[i].green);
    scale(map[i].blue);
    d.colourSums[i] = uint16_t(map[i].red + map[i].green + map[i].blue);
  }
}

void identityPixelMap(DisplayColours& d) {
  for (int i = 0; i < 256; ++i) d.pixelMap[size_t(i)] = uint8_t(i);
}

// Sums from 127 to 255 are the middle band, where red against green decides: (100, 60, 20) sums to
// 180 and gives 2, while equal red and green give 1.
void fourColourRule(unsigned count, const ColourMap& map, DisplayColours& d) {
  for (unsigned i = 0; i < count; ++i) {
    uint16_t sum = d.colourSums[i];
    d.pixelMap[i] = sum > 255 ? 3 : sum < 127 ? 0 : map[i].red > map[i].green ? 2 : 1;
  }
}

void twoColourRule(unsigned count, DisplayColours& d) {
  // A picture of one or two colours keeps the pixelMap it came with.
  if (count <= 2) return;
  for (unsigned i = 0; i < count; ++i) d.pixelMap[i] = d.colourSums[i] > 255 ? 1 : 0;
}

// Dividing by 86 turns 0-255 into levels 0-2, so (200, 90, 10) becomes 2, 1, 0 and maps to 12. The
// map then holds levels, no longer colours.
void levels27Rule(unsigned count, ColourMap& map, DisplayColours& d) {
  for (unsigned i = 0; i < count; ++i) {
    ColourEntry& c = map[i];
    c.red = uint8_t(c.red / 86);
    c.green = uint8_t(c.green / 86);
    c.blue = uint8_t(c.blue / 86);
    d.pixelMap[i] = kLevels27[c.red][c.green][c.blue];
  }
}

void reduceTo16Colours(unsigned count, const ColourMap& map, DisplayColours& d) {
  std::array<int, 64> cell{}, hits{};
  for (int v = 0; v < 64; ++v) cell[size_t(v)] = v;
  // The count is of colour map entries in each cell, not of pixels.
  for (unsigned i = 0; i < count; ++i) ++hits[size_t(cubeCell(map[i]))];
  // Most frequent first; the first of equal counts keeps its place.
  for (size_t p = 0; p < 64; ++p) {
    size_t best = 64;
    for (size_t q = p; q < 64; ++q)
      if (hits[q] > 0 && (best == 64 || hits[q] > hits[best])) best = q;
    if (best == 64) continue;
    std::swap(cell[p], cell[best]);
    std::swap(hits[p], hits[best]);
  }
  size_t used = 0;
  while (used < 64 && hits[used] > 0) ++used;

  d.paletteEntries.fill(ColourEntry{});
  size_t filled = 0;
  for (; filled < used && filled < 16; ++filled) {
    // Unpacks the cell index into a colour inside the cell: 7 gives red 223, green 95, blue 31.
    int v = cell[filled];
    d.paletteEntries[filled] = {uint8_t((v % 4) * 64 + 31), uint8_t((v / 4 % 4) * 64 + 31),
                                uint8_t((v / 16) * 64 + 31), 0};
  }
  // Fewer than 16 cells: the exact colours of the most frequent cells fill the rest.
  for (size_t u = 0; u < used && filled < 16; ++u)
    for (unsigned i = 0; i < count && filled < 16; ++i)
      if (cubeCell(map[i]) == cell[u]) d.paletteEntries[filled++] = map[i];
  // With 16 colours or fewer the exact ones replace the cell colours, so the search below finds
  // each at distance 0.
  if (count <= 16)
    for (unsigned i = 0; i < count; ++i) d.paletteEntries[i] = map[i];

  for (unsigned i = 0; i < count; ++i) {
    int bestDistance = 1 << 30;
    for (size_t j = 0; j < 16; ++j) {
      const ColourEntry& e = d.paletteEntries[j];
      int distance = std::abs(map[i].red - e.red) + std::abs(map[i].green - e.green) +
                     std::abs(map[i].blue - e.blue);
      if (distance < bestDistance) {
        bestDistance = distance;
        d.pixelMap[i] = uint8_t(j);
      }
    }
  }
  for (size_t j = 0; j < 16; ++j) {
    const ColourEntry& e = d.paletteEntries[j];
    d.egaRegisters[j] = egaColour(e);
    d.dacTable[j * 3] = e.red / 4;
    d.dacTable[j * 3 + 1] = e.green / 4;
    d.dacTable[j * 3 + 2] = e.blue / 4;
  }
}

void fill256Dac(unsigned count, const ColourMap& map, DisplayColours& d) {
  for (unsigned i = 0; i < count; ++i) {
    d.dacTable[i * 3] = map[i].red / 4;
    d.dacTable[i * 3 + 1] = map[i].green / 4;
    d.dacTable[i * 3 + 2] = map[i].blue / 4;
  }
}

// Colours and pixel values trade places together, so the picture looks the same. It needs pixelMap
// and the register tables already filled, and the tables loaded only afterwards.
void backgroundToEntry0(uint8_t background, unsigned count, DisplayColours& d) {
  const uint8_t b = d.pixelMap[background];
  if (b == 0) return;
  for (int c = 0; c < 3; ++c) std::swap(d.dacTable[size_t(c)], d.dacTable[size_t(b) * 3 + size_t(c)]);
  // The EGA registers hold 16 colours; a 256-colour background has no register to swap.
  if (b < 16) std::swap(d.egaRegisters[0], d.egaRegisters[b]);
  for (unsigned i = 0; i < count; ++i) {
    if (d.pixelMap[i] == 0)
      d.pixelMap[i] = b;
    else if (d.pixelMap[i] == b)
      d.pixelMap[i] = 0;
  }
}

}  // namespace piktor
