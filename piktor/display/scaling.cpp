// SPDX-License-Identifier: GPL-3.0-or-later
#include "piktor/display/scaling.h"

namespace piktor {
namespace {

struct Axis {
  int32_t first, last, lastSource;
};

// One axis in 64-bit intermediates: positions from the image descriptor reach 65535 and
// scales 65535, whose products do not fit 32 bits.
Axis placeAxis(uint16_t start, uint16_t size, uint16_t screen, uint16_t scale) {
  const int64_t end = (int64_t(start) + size) * scale / 100 - 1;
  Axis a;
  a.last = int32_t(std::min<int64_t>(int64_t(screen) - 1, end));
  a.first = int32_t(int64_t(start) * scale / 100);
  const int64_t high = int64_t(a.last) * 100 / scale;
  a.lastSource = high >= start ? int32_t(high - start) : 0;
  return a;
}

// 100 x screen / logical size. A logical size of 0 is taken as the image's own; a scale
// that comes out below 1 or above 16 bits is held at the nearest usable value.
uint16_t automaticScale(uint16_t screen, uint16_t logical, uint16_t image) {
  uint32_t size = logical ? logical : image;
  if (size == 0) size = 1;
  uint32_t scale = 100u * screen / size;
  return uint16_t(std::clamp<uint32_t>(scale, 1, 65535));
}

}  // namespace

ScaleState computeScaling(uint16_t scalingMode, uint16_t hScale, uint16_t vScale,
                          const PictureHeader& h, uint16_t columns, uint16_t rows) {
  ScaleState s;
  switch (scalingMode) {
    case 2:
      s.effHScale = hScale;
      s.effVScale = vScale;
      break;
    case 3:
    case 4:
      s.effHScale = automaticScale(columns, h.screenWidth, h.imageWidth);
      s.effVScale = automaticScale(rows, h.screenHeight, h.imageHeight);
      if (scalingMode == 4) s.effHScale = s.effVScale = std::min(s.effHScale, s.effVScale);
      break;
    default:
      s.effHScale = s.effVScale = 100;
      break;
  }
  // Manual scales of 0 are refused where they are entered; never divide by one here.
  if (s.effHScale == 0) s.effHScale = 1;
  if (s.effVScale == 0) s.effVScale = 1;
  Axis x = placeAxis(h.imageLeft, h.imageWidth, columns, s.effHScale);
  Axis y = placeAxis(h.imageTop, h.imageHeight, rows, s.effVScale);
  s.destLeft = x.first;
  s.destRight = x.last;
  s.lastSourceColumn = x.lastSource;
  s.destTop = y.first;
  s.destBottom = y.last;
  s.lastSourceRow = y.lastSource;
  return s;
}

void scaleRow(const ScaleState& s, uint8_t* buffer) {
  int32_t m = std::min<int32_t>(s.destRight - s.destLeft, int32_t(kRowBufferSize) - 1);
  if (m < 0) return;
  const uint32_t h = s.effHScale;
  const uint64_t step = 6553600u / h;
  if (h > 100) {
    for (int32_t k = m; k >= 0; --k) buffer[k] = buffer[(uint64_t(k) * step) >> 16];
  } else if (h < 100) {
    for (int32_t k = 0; k <= m; ++k) buffer[k] = buffer[(uint64_t(k) * step) >> 16];
  }
}

}  // namespace piktor
