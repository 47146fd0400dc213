// SPDX-License-Identifier: GPL-3.0-or-later
// What the monitor shows: every mode's video memory turned into RGB.
#include <array>

#include "pc/display/colours.h"
#include "pc/display/display.h"

namespace pc {
namespace {

// Builds an RGB picture of the current mode without altering the display. scanOut() works in two
// passes over the layout: the first fills a table from pixel value to RGB, using the palette, DAC
// or fixed colours, and the second walks video memory and looks up each pixel. Text on a Hercules
// adapter goes through monochromeCell() to choose among the table's entries. The address
// arithmetic repeats that of plot() and pixelAt(), so a layout change has to be made in both
// places.
constexpr uint32_t kVideoStart = 0xA0000;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr int kCellHeight = 16;
constexpr int kUnderlineRow = 14;

}  // namespace

// Blink is ignored and intensity only matters for light text: 09h gives bright and underlined,
// while 78h is reverse just like 70h.
MonochromeCell monochromeCell(uint8_t attribute) {
  const uint8_t foreground = attribute & 0x07, background = attribute >> 4 & 0x07;
  MonochromeCell m;
  if (foreground == 0 && background == 0) return m;   // 00h, 08h, 80h, 88h: nothing shows
  if (foreground == 0 && background == 7) {
    m.reverse = true;   // 70h: dark text on a light cell
    return m;
  }
  // Foreground 0 on backgrounds 1 to 6 also arrives here and shows as light text, so 10h gives
  // foreground 1.
  m.foreground = attribute & 0x08 ? 2 : 1;
  m.underline = foreground == 1;
  return m;
}

Frame Display::scanOut() const {
  Frame f;
  f.width = g_.width;
  f.height = g_.height;
  // The frame is sized and blackened first, so the early return below still hands back a full-size
  // picture.
  f.rgb.assign(size_t(f.width) * size_t(f.height), kBlack);
  // A Hercules card with video disabled (mode control bit 3) shows nothing.
  if (mode_ == 7 && !(hercMode & 0x08)) return f;

  std::array<uint32_t, 256> lut{};
  switch (g_.layout) {
    case Layout::Mcga: case Layout::Linear:
      if (g_.colours == 256) {
        for (int v = 0; v < 256; ++v) lut[v] = dacColour(v);
        break;
      }
      [[fallthrough]];
    default:
      // Repeating the 16 palette entries over the whole table keeps any byte value, such as one
      // from a linear frame, within the palette.
      for (int v = 0; v < 256; ++v) lut[v] = attributeColour(attributePalette[v & 15]);
      break;
    case Layout::Hercules: case Layout::Att2:
      for (int v = 0; v < 256; ++v) lut[v] = (v & 1) ? kWhite : kBlack;
      break;
    case Layout::Att16:
      // Entry 0 of the table is not a colour, so colour v is looked up at v + 1.
      for (int v = 0; v < 256; ++v) lut[v] = detail::standardColour(debTable[1 + (v & 15)]);
      break;
  }

  uint32_t* out = f.rgb.data();
  const uint8_t* mem = ram.data();
  switch (g_.layout) {
    case Layout::Text: {
      const Font& font = font8x16();
      const bool monochrome = mode_ == 7 && adapter_ == Adapter::Hercules;
      // Both text widths fill 640 pixels: 80 columns give scale 1, and 40 columns give scale 2,
      // doubling each glyph pixel.
      const int cols = g_.textColumns, scale = 640 / (8 * cols);
      const uint8_t* cells = mem + (g_.textBase - kVideoStart);
      for (int row = 0; row < 25; ++row)
        for (int col = 0; col < cols; ++col) {
          uint8_t ch = cells[2 * (row * cols + col)], attr = cells[2 * (row * cols + col) + 1];
          // Masking the background to three bits leaves out bit 7, so F0h has background 7 and
          // blinking is not drawn.
          uint32_t fg = lut[attr & 0x0F], bg = lut[attr >> 4 & 0x07];
          // The mask 77h disregards intensity and blink, so 01h, 09h, 81h and 89h are all
          // underlined.
          bool underline = mode_ == 7 && (attr & 0x77) == 0x01;
          if (monochrome) {
            const MonochromeCell m = monochromeCell(attr);
            fg = m.foreground == 2 ? lut[15] : m.foreground == 1 ? lut[7] : lut[0];
            bg = m.reverse ? lut[7] : lut[0];
            underline = m.underline;
          }
          const uint8_t* g = font.glyph(ch);
          for (int r = 0; r < kCellHeight; ++r) {
            // An underline replaces the whole glyph row with foreground pixels, joining up across
            // neighbouring cells.
            uint8_t bits = (underline && r == kUnderlineRow) ? 0xFF : g[r];
            uint32_t* line = out + size_t(row * kCellHeight + r) * 640 + col * 8 * scale;
            for (int i = 0; i < 8 * scale; ++i) line[i] = (bits >> (7 - i / scale) & 1) ? fg : bg;
          }
        }
      break;
    }
    case Layout::Planar: {
      const uint8_t *p0 = planes[0].data(), *p1 = planes[1].data(), *p2 = planes[2].data(),
                    *p3 = planes[3].data();
      // Disabled planes are dropped before the palette lookup, while their memory stays intact.
      // With the 05h that loadDefaults() sets for mode 15, a stored 0Fh shows palette entry 5.
      const uint8_t enable = planeEnable_;
      for (int y = 0; y < g_.height; ++y) {
        uint32_t* line = out + size_t(y) * g_.width;
        for (int bx = 0; bx < g_.width / 8; ++bx) {
          size_t off = size_t(y) * g_.rowBytes + bx;
          uint8_t b0 = p0[off], b1 = p1[off], b2 = p2[off], b3 = p3[off];
          for (int i = 0; i < 8; ++i) {
            int s = 7 - i;
            int v = ((b0 >> s & 1) | (b1 >> s & 1) << 1 | (b2 >> s & 1) << 2 | (b3 >> s & 1) << 3) &
                    enable;
            line[bx * 8 + i] = lut[v];
          }
        }
      }
      break;
    }
    case Layout::Linear: {
      const uint8_t* src = linear.data();
      // The loop is bounded by the frame, so the linear buffer must hold at least width times
      // height bytes.
      for (size_t i = 0, n = f.rgb.size(); i < n; ++i) out[i] = lut[src[i]];
      break;
    }
    case Layout::Mcga:
      for (int i = 0; i < 320 * 200; ++i) out[i] = lut[mem[i]];
      break;
    case Layout::Cga4: case Layout::Cga2: case Layout::Hercules: case Layout::Att2: {
      const int bits = g_.layout == Layout::Cga4 ? 2 : 1;
      const int perByte = 8 / bits, mask = (1 << bits) - 1;
      const int banks = (g_.layout == Layout::Cga4 || g_.layout == Layout::Cga2) ? 2 : 4;
      uint32_t base = 0xB8000;
      if (g_.layout == Layout::Hercules && !(hercMode & 0x80)) base = 0xB0000;
      const uint8_t* page = mem + (base - kVideoStart);
      for (int y = 0; y < g_.height; ++y) {
        const uint8_t* row = page + (y % banks) * 0x2000 + (y / banks) * g_.rowBytes;
        uint32_t* line = out + size_t(y) * g_.width;
        for (int x = 0; x < g_.width; ++x) {
          // Pixels are packed from the high bits down. In four colours, x 5 is in byte 1 with
          // shift (4 - 1 - 1) * 2 = 4; in two colours it is in byte 0 with shift 2.
          int s = (perByte - 1 - x % perByte) * bits;
          line[x] = lut[row[x / perByte] >> s & mask];
        }
      }
      break;
    }
    case Layout::Att16: {
      static constexpr uint32_t kPlane[4] = {0x00000, 0x08000, 0x10000, 0x18000};
      for (int y = 0; y < g_.height; ++y) {
        // Same interleave as fourBankOffset() with 80-byte rows: y 5 is in bank 1, second row, at
        // 2000h + 80 within each plane.
        uint32_t o = uint32_t((y & 3) * 0x2000 + (y >> 2) * 80);
        uint32_t* line = out + size_t(y) * g_.width;
        for (int x = 0; x < g_.width; ++x) {
          int s = 7 - (x & 7);
          int v = 0;
          for (int p = 0; p < 4; ++p) v |= (mem[kPlane[p] + o + (x >> 3)] >> s & 1) << p;
          line[x] = lut[v];
        }
      }
      break;
    }
  }
  return f;
}

}  // namespace pc
