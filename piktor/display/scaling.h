// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a picture goes on the screen and how its rows are scaled: integer arithmetic only,
// the row rewritten in place with 16.16 fixed-point steps.
#include <algorithm>
#include <cstdint>

#include "piktor/gif/gif.h"

namespace piktor {

struct ScaleState {
  uint16_t effHScale = 100, effVScale = 100;   // percent, at least 1
  int32_t destLeft = 0, destTop = 0;
  int32_t destRight = -1, destBottom = -1;
  int32_t lastSourceColumn = 0, lastSourceRow = 0;
};

// Scaling modes 1 (none), 2 (manual), 3 (fill the screen), 4 (fill with equal scales).
ScaleState computeScaling(uint16_t scalingMode, uint16_t hScale, uint16_t vScale,
                          const PictureHeader& header, uint16_t columns, uint16_t rows);

// Rewrites buffer[0 .. destRight - destLeft] from the picture row it holds.
void scaleRow(const ScaleState& s, uint8_t* buffer);

// The last column a row may reach: the row buffer holds no more than kRowBufferSize pixels.
inline int32_t lastDrawnColumn(const ScaleState& s) {
  return std::min<int32_t>(s.destRight, s.destLeft + int32_t(kRowBufferSize) - 1);
}

// Scales one complete picture row and hands it to draw(screenRow, firstColumn,
// lastColumn, pixels) for every screen row it covers. Returns true when no later row can
// reach the screen (a non-interlaced picture past the bottom), so decoding may stop.
template <typename Draw>
bool emitScaledRow(const ScaleState& s, uint16_t row, bool interlaced, uint8_t* buffer, Draw&& draw) {
  if (int32_t(row) > s.lastSourceRow) return !interlaced;
  const int32_t v = s.effVScale;
  const int32_t last = lastDrawnColumn(s);
  if (v == 100) {
    scaleRow(s, buffer);
    draw(int32_t(row) + s.destTop, s.destLeft, last, buffer);
  } else if (v > 100) {
    scaleRow(s, buffer);
    const int32_t first = int32_t(row) * v / 100;
    const int32_t end = (int32_t(row) + 1) * v / 100 - 1;
    for (int32_t y = first; y <= end; ++y) draw(y + s.destTop, s.destLeft, last, buffer);
  } else {
    const int32_t first = int32_t(row) * v / 100;
    const int32_t next = (int32_t(row) + 1) * v / 100;
    if (first != next) {
      scaleRow(s, buffer);
      draw(first + s.destTop, s.destLeft, last, buffer);
    }
  }
  return false;
}

}  // namespace piktor
