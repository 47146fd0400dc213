// SPDX-License-Identifier: GPL-3.0-or-later
// BIOS pixel write and read (int 10h, 0Ch and 0Dh) on every memory layout.
#include <algorithm>

#include "pc/display/display.h"

namespace pc {
namespace {

// Maps a screen position to a byte and bit mask in the current layout, then stores or fetches a
// colour there. The inline writePixel() does planar colours below 80h itself and hands the rest to
// writePixelSlow(), which splits off the exclusive-or flag and calls plot(); readPixel() ends in
// pixelAt(). Neither plot() nor pixelAt() checks bounds, so coordinates must already be on screen.
// Both must compute the same address for a layout, and scanOut() must agree with them.
constexpr uint32_t kVideoStart = 0xA0000;
constexpr uint32_t kCgaBase = 0xB8000 - kVideoStart;
constexpr uint32_t kAttPlane[4] = {0x00000, 0x08000, 0x10000, 0x18000};   // A000:0 ... B000:8000

// Odd rows sit 2000h above even ones, and each bank packs its rows 80 bytes apart. For x 5, y 3 at
// four pixels a byte: 2000h + 80 + 1 = 2051h.
inline uint32_t cgaOffset(int x, int y, int pixelsPerByte) {
  return uint32_t((y & 1) * 0x2000 + (y >> 1) * 80 + x / pixelsPerByte);
}
// The low two bits of y pick the bank. For x 17, y 6 and 90-byte rows: 4000h + 90 + 2 = 405Ch.
inline uint32_t fourBankOffset(int x, int y, int rowBytes) {
  return uint32_t((y & 3) * 0x2000 + (y >> 2) * rowBytes + (x >> 3));
}
// Bits outside the mask are dropped, so one-bit callers can pass FFh or 0 without shifting.
inline void setBits(uint8_t& byte, uint8_t mask, uint8_t bits, bool exclusiveOr) {
  if (exclusiveOr)
    byte ^= bits & mask;
  else
    byte = uint8_t((byte & ~mask) | (bits & mask));
}

}  // namespace

void Display::plot(int x, int y, uint8_t c, bool xr) {
  switch (g_.layout) {
    case Layout::Planar: {
      uint32_t off = uint32_t(y * g_.rowBytes + (x >> 3));
      uint8_t bit = uint8_t(0x80 >> (x & 7));
      uint8_t v = c & g_.colourMask;
      // Pointers first: a byte store could alias the vectors' own, forcing reloads.
      uint8_t* const p[4] = {planes[0].data(), planes[1].data(), planes[2].data(),
                             planes[3].data()};
      // Negating the plane's bit gives FFh for 1 and 0 for 0; under exclusive or, a 0 leaves that
      // plane as it was.
      for (int i = 0; i < 4; ++i) setBits(p[i][off], bit, uint8_t(-(v >> i & 1)), xr);
      break;
    }
    case Layout::Linear: {
      uint8_t& px = linear[size_t(y) * size_t(g_.width) + size_t(x)];
      if (g_.colours == 256)
        px = c;
      else if (xr)
        px = uint8_t((px ^ c) & 0x0F);
      else
        px = c & 0x0F;
      break;
    }
    case Layout::Mcga: ram[uint32_t(y * 320 + x)] = c; break;
    case Layout::Cga4: {
      // The leftmost pixel is in the top two bits: x 5 is pixel 1 of its byte, so the shift is 4
      // and the mask 30h.
      int shift = 6 - 2 * (x & 3);
      setBits(ram[kCgaBase + cgaOffset(x, y, 4)], uint8_t(3 << shift), uint8_t((c & 3) << shift), xr);
      break;
    }
    case Layout::Cga2:
      setBits(ram[kCgaBase + cgaOffset(x, y, 8)], uint8_t(0x80 >> (x & 7)), (c & 1) ? 0xFF : 0, xr);
      break;
    case Layout::Hercules: {
      // Bit 7 of hercMode selects the page at B800h; pixelAt() and scanOut() make the same choice.
      uint32_t base = (hercMode & 0x80) ? kCgaBase : 0xB0000 - kVideoStart;
      setBits(ram[base + fourBankOffset(x, y, 90)], uint8_t(0x80 >> (x & 7)), (c & 1) ? 0xFF : 0, xr);
      break;
    }
    case Layout::Att2:
      setBits(ram[kCgaBase + fourBankOffset(x, y, 80)], uint8_t(0x80 >> (x & 7)), (c & 1) ? 0xFF : 0,
              xr);
      break;
    case Layout::Att16: {
      uint32_t off = fourBankOffset(x, y, 80);
      uint8_t bit = uint8_t(0x80 >> (x & 7));
      for (int p = 0; p < 4; ++p) setBits(ram[kAttPlane[p] + off], bit, (c >> p & 1) ? 0xFF : 0, xr);
      break;
    }
    case Layout::Text: break;
  }
}

uint8_t Display::pixelAt(int x, int y) const {
  switch (g_.layout) {
    case Layout::Planar: {
      uint32_t off = uint32_t(y * g_.rowBytes + (x >> 3));
      int shift = 7 - (x & 7);
      uint8_t v = 0;
      for (int p = 0; p < 4; ++p) v |= uint8_t((planes[p][off] >> shift & 1) << p);
      // Planes outside the mode's colour mask are read but never reported.
      return v & g_.colourMask;
    }
    case Layout::Linear: return linear[size_t(y) * size_t(g_.width) + size_t(x)];
    case Layout::Mcga: return ram[uint32_t(y * 320 + x)];
    case Layout::Cga4: return uint8_t(ram[kCgaBase + cgaOffset(x, y, 4)] >> (6 - 2 * (x & 3)) & 3);
    case Layout::Cga2: return uint8_t(ram[kCgaBase + cgaOffset(x, y, 8)] >> (7 - (x & 7)) & 1);
    case Layout::Hercules: {
      uint32_t base = (hercMode & 0x80) ? kCgaBase : 0xB0000 - kVideoStart;
      return uint8_t(ram[base + fourBankOffset(x, y, 90)] >> (7 - (x & 7)) & 1);
    }
    case Layout::Att2: return uint8_t(ram[kCgaBase + fourBankOffset(x, y, 80)] >> (7 - (x & 7)) & 1);
    case Layout::Att16: {
      uint32_t off = fourBankOffset(x, y, 80);
      int shift = 7 - (x & 7);
      uint8_t v = 0;
      for (int p = 0; p < 4; ++p) v |= uint8_t((ram[kAttPlane[p] + off] >> shift & 1) << p);
      return v;
    }
    case Layout::Text: break;
  }
  return 0;
}

void Display::writePixelSlow(int x, int y, uint8_t colour) {
  if (g_.layout == Layout::Text) return;
  // With 256 colours bit 7 belongs to the colour: 8Fh is stored whole there, but in a 16-colour
  // mode it means exclusive or with 0Fh.
  bool exclusiveOr = (colour & 0x80) && g_.colours < 256;
  plot(x, y, exclusiveOr ? uint8_t(colour & 0x7F) : colour, exclusiveOr);
  ++changes_;
}

// The pen borrows pointers into the planes, so it must not outlive their storage. It can only
// replace bits, which is why exclusive-or colours are refused.
bool Display::planarPen(uint8_t colour, PlanarPen& pen) {
  if (g_.layout != Layout::Planar || colour >= 0x80) return false;
  const uint8_t v = colour & g_.colourMask;
  for (int i = 0; i < 4; ++i) {
    pen.plane[i] = planes[i].data();
    pen.set[i] = ((v >> i) & 1) ? 0xFF : 0x00;
  }
  pen.rowBytes = uint32_t(g_.rowBytes);
  pen.width = uint32_t(g_.width);
  pen.height = uint32_t(g_.height);
  return true;
}

void Display::writeRun(int x, int y, int n, uint8_t colour) {
  if (unsigned(y) >= unsigned(g_.height) || n <= 0) return;
  int first = std::max(x, 0);
  // The 64-bit sum keeps a large x + n from overflowing before it is clipped to the right edge.
  const int last = int(std::min<int64_t>(int64_t(x) + n - 1, g_.width - 1));
  if (first > last) return;
  if (g_.layout != Layout::Planar || colour >= 0x80) {
    for (int px = first; px <= last; ++px) writePixel(px, y, colour);
    return;
  }
  // Whole bytes between the partial ones at either end.
  const uint8_t v = colour & g_.colourMask;
  const uint32_t row = uint32_t(y * g_.rowBytes);
  // For x 5 and n 20 this loop writes pixels 5-7, the fill below covers bytes 1 and 2 (pixels
  // 8-23), and the last loop writes pixel 24. A run ending before a byte boundary is used up here,
  // leaving a byte count of 0.
  while (first <= last && (first & 7) != 0) {
    planarPixel(row + uint32_t(first >> 3), uint8_t(0x80 >> (first & 7)), v);
    ++first;
  }
  const int bytes = (last - first + 1) >> 3;
  if (bytes > 0) {
    for (int i = 0; i < 4; ++i)
      std::fill_n(planes[i].begin() + (row + uint32_t(first >> 3)), bytes, ((v >> i) & 1) ? 0xFF : 0x00);
    first += 8 * bytes;
  }
  for (; first <= last; ++first) planarPixel(row + uint32_t(first >> 3), uint8_t(0x80 >> (first & 7)), v);
  ++changes_;
}

}  // namespace pc
