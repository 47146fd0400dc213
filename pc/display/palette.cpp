// SPDX-License-Identifier: GPL-3.0-or-later
// The attribute palette, the VGA colour registers (DAC) and the colours a monitor shows,
// with the defaults a VGA BIOS loads at each mode set.
#include <algorithm>
#include <array>

#include "pc/display/colours.h"
#include "pc/display/display.h"

namespace pc {
namespace {

using Rgb6 = std::array<uint8_t, 3>;

// Palette registers as the BIOS sets them.
constexpr uint8_t kPaletteEga[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                     0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
constexpr uint8_t kPaletteRgbi[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                      0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
// 320 x 200 four colours: palette 1 with intensity (cyan, magenta, white).
constexpr uint8_t kPaletteCga4[16] = {0x00, 0x13, 0x15, 0x17, 0x02, 0x04, 0x06, 0x07,
                                      0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
constexpr uint8_t kPaletteCga2[16] = {0x00, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17,
                                      0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17, 0x17};
constexpr uint8_t kPaletteMonoText[16] = {0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08,
                                          0x10, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
constexpr uint8_t kPaletteMonoGraphics[16] = {0x00, 0x08, 0x00, 0x00, 0x18, 0x18, 0x00, 0x00,
                                              0x00, 0x08, 0x00, 0x00, 0x00, 0x18, 0x00, 0x00};
constexpr uint8_t kPaletteTwoColour[16] = {0x00, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F,
                                           0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F};
constexpr uint8_t kPaletteIdentity[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The 16 standard colours, 6 bits a component.
constexpr Rgb6 kStandard[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0x2A}, {0x00, 0x2A, 0x00}, {0x00, 0x2A, 0x2A},
    {0x2A, 0x00, 0x00}, {0x2A, 0x00, 0x2A}, {0x2A, 0x15, 0x00}, {0x2A, 0x2A, 0x2A},
    {0x15, 0x15, 0x15}, {0x15, 0x15, 0x3F}, {0x15, 0x3F, 0x15}, {0x15, 0x3F, 0x3F},
    {0x3F, 0x15, 0x15}, {0x3F, 0x15, 0x3F}, {0x3F, 0x3F, 0x15}, {0x3F, 0x3F, 0x3F},
};

// The colour a monitor shows for a 6-bit attribute value.
Rgb6 monitorColour(int monitor, uint8_t a) {
  switch (monitor) {
    case 0: {   // RGBI: bits 0-2 blue, green, red; bit 4 intensity (brown as a CGA monitor)
      return kStandard[(a & 7) | (a >> 1 & 8)];
    }
    case 1: {   // EGA: bits 0-2 primary blue, green, red; bits 3-5 secondary
      auto c = [a](int primary, int secondary) {
        return uint8_t((a >> primary & 1) * 0x2A + (a >> secondary & 1) * 0x15);
      };
      return {c(2, 5), c(1, 4), c(0, 3)};
    }
    default: {  // monochrome: bit 3 video, bit 4 intensity
      uint8_t v = (a & 0x08) ? ((a & 0x10) ? 0x3F : 0x2A) : ((a & 0x10) ? 0x15 : 0x00);
      return {v, v, v};
    }
  }
}

// The standard 256-colour set: 16 colours, 16 greys, then 24 hues at three saturations
// for each of three intensities, then black.
constexpr uint8_t kGreys[16] = {0x00, 0x05, 0x08, 0x0B, 0x0E, 0x11, 0x14, 0x18,
                                0x1C, 0x20, 0x24, 0x28, 0x2D, 0x32, 0x38, 0x3F};
constexpr uint8_t kHueLevels[9][5] = {
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
};
// One turn of the colour wheel from blue: the level (0-4) of red, green and blue per hue.
constexpr uint8_t kHueSteps[24][3] = {
    {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
    {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
    {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
};
static_assert(16 + 16 + 9 * 24 + 8 == 256);

uint8_t to8(uint8_t v6) { return uint8_t((v6 & 0x3F) << 2 | (v6 & 0x3F) >> 4); }

}  // namespace

void Display::loadDefaults(int m) {
  const uint8_t* regs = kPaletteEga;
  switch (g_.layout) {
    case Layout::Cga4: regs = kPaletteCga4; break;
    case Layout::Cga2: regs = kPaletteCga2; break;
    case Layout::Mcga: regs = kPaletteIdentity; break;
    default:
      if (m == 7) regs = kPaletteMonoText;
      else if (m == 15) regs = kPaletteMonoGraphics;
      else if (m == 17) regs = kPaletteTwoColour;
      else if (g_.monitor == Monitor::Rgbi) regs = kPaletteRgbi;
      break;
  }
  std::copy(regs, regs + 16, attributePalette);
  attributePalette[16] = 0;
  planeEnable_ = m == 15 ? 0x05 : m == 17 ? 0x01 : 0x0F;
  colourSelect_ = 0;
  dacMode = dacPage = 0;
  attributeIsData_ = false;

  // Colour registers: the 256-colour set, and below it the 64 colours of the monitor the
  // mode was made for, so that the palette registers keep their EGA meaning.
  for (int i = 0; i < 16; ++i) std::copy(kStandard[i].begin(), kStandard[i].end(), dac[i]);
  for (int i = 0; i < 16; ++i) dac[16 + i][0] = dac[16 + i][1] = dac[16 + i][2] = kGreys[i];
  for (int set = 0; set < 9; ++set)
    for (int hue = 0; hue < 24; ++hue)
      for (int c = 0; c < 3; ++c) dac[32 + set * 24 + hue][c] = kHueLevels[set][kHueSteps[hue][c]];
  for (int i = 248; i < 256; ++i) dac[i][0] = dac[i][1] = dac[i][2] = 0;
  if (g_.layout != Layout::Mcga && !(g_.layout == Layout::Linear && g_.colours == 256))
    for (int a = 0; a < 64; ++a) {
      Rgb6 c = monitorColour(int(g_.monitor), uint8_t(a));
      std::copy(c.begin(), c.end(), dac[a]);
    }
  dacWrite_ = dacRead_ = dacComponent_ = 0;

  debTable[0] = 4;
  for (int k = 0; k < 256; ++k) debTable[k + 1] = uint8_t(k % 16);
}

int Display::dacIndex(uint8_t a) const {
  if (dacMode) return (colourSelect_ & 0x0F) << 4 | (a & 0x0F);
  return (colourSelect_ >> 2 & 3) << 6 | (a & 0x3F);
}

uint32_t Display::dacColour(int i) const {
  return uint32_t(to8(dac[i][0])) << 16 | uint32_t(to8(dac[i][1])) << 8 | to8(dac[i][2]);
}

// Cards with colour registers show the register a palette value selects; the EGA and the
// CGA drive the monitor with the value itself.
uint32_t Display::attributeColour(uint8_t a) const {
  if (adapter_ == Adapter::Vga || adapter_ == Adapter::Mcga) return dacColour(dacIndex(a));
  Rgb6 c = monitorColour(int(g_.monitor), uint8_t(a & 0x3F));
  return uint32_t(to8(c[0])) << 16 | uint32_t(to8(c[1])) << 8 | to8(c[2]);
}

namespace detail {
uint32_t standardColour(int c) {
  const Rgb6& s = kStandard[c & 15];
  return uint32_t(to8(s[0])) << 16 | uint32_t(to8(s[1])) << 8 | to8(s[2]);
}
}  // namespace detail

// ---------------------------------------------------------------- BIOS palette calls

void Display::setPaletteRegister(uint8_t reg, uint8_t value) {
  if (reg < 16) attributePalette[reg] = value & 0x3F;
  else if (reg == 16) attributePalette[16] = value;
  ++changes_;
}

void Display::setOverscan(uint8_t value) {
  attributePalette[16] = value;
  ++changes_;
}

void Display::setAllPaletteRegisters(const uint8_t* regs17) {
  for (int i = 0; i < 16; ++i) attributePalette[i] = regs17[i] & 0x3F;
  attributePalette[16] = regs17[16];
  ++changes_;
}

void Display::setDacRegisters(int first, int count, const uint8_t* rgb6) {
  for (int k = 0; k < count; ++k) {
    int i = (first + k) & 0xFF;
    for (int c = 0; c < 3; ++c) dac[i][c] = rgb6[3 * k + c] & 0x3F;
  }
  ++changes_;
}

void Display::setDacRegister(int index, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t* d = dac[index & 0xFF];
  d[0] = r & 0x3F;
  d[1] = g & 0x3F;
  d[2] = b & 0x3F;
  ++changes_;
}

void Display::dacPaging(uint16_t bx) {
  uint8_t bl = bx & 0xFF, bh = bx >> 8;
  if (bl == 0) {
    dacMode = bh & 1;
  } else if (bl == 1) {
    dacPage = bh;
    colourSelect_ = dacMode ? (bh & 0x0F) : uint8_t((bh & 3) << 2);
  } else {
    return;
  }
  ++changes_;
}

void Display::setDebPalette(const uint8_t* table) {
  std::copy(table, table + 257, debTable);
  ++changes_;
}

}  // namespace pc
