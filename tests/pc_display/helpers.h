// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small tools the display tests share: writing pixels the way the viewer's row writers
// do, and looking at a scanned-out frame.
#include <cstdint>

#include "pc/display/display.h"

namespace pc::testing {

inline uint32_t at(const Frame& f, int x, int y) { return f.rgb[size_t(y) * f.width + x]; }

// Counts the pixels that differ from the background colour `bg`.
inline int countNot(const Frame& f, uint32_t bg) {
  int n = 0;
  for (uint32_t c : f.rgb) n += c != bg;
  return n;
}

// The planar row writer: write mode 2, replace, bit mask per pixel, latch read, value.
inline void planarPixel(Display& d, int rowBytes, int x, int y, uint8_t v) {
  d.out(0x3CE, 5);
  d.out(0x3CF, 2);
  d.out(0x3CE, 3);
  d.out(0x3CF, 0);
  d.out(0x3CE, 8);
  d.out(0x3CF, uint8_t(0x80 >> (x & 7)));
  uint32_t a = 0xA0000 + uint32_t(y * rowBytes + x / 8);
  (void)d.read(a);
  d.write(a, v);
}

// Sets or clears one bit of a byte of video memory, as the packed row writers do.
inline void setBit(Display& d, uint32_t addr, int shift, int bits, uint8_t v) {
  uint8_t mask = uint8_t(((1 << bits) - 1) << shift);
  d.write(addr, uint8_t((d.read(addr) & ~mask) | ((v << shift) & mask)));
}

// The Hercules switch to graphics, port by port.
inline void herculesGraphics(Display& d) {
  d.out(0x3BF, 0x01);
  d.out(0x3B8, 0x00);
  const uint8_t regs[][2] = {{0, 0x35}, {1, 0x2D}, {2, 0x2E}, {3, 0x07}, {4, 0x5B},
                             {5, 0x02}, {6, 0x57}, {7, 0x57}, {9, 0x03}};
  for (auto& r : regs) {
    d.out(0x3B4, r[0]);
    d.out(0x3B5, r[1]);
  }
  d.out(0x3B8, 0x0A);
}

}  // namespace pc::testing
