// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixel write of the drawing loops, inline where they run: one call less for every
// pixel of a line, a circle or a glyph.
#include "pc/machine.h"
#include "vespra/platform/platform.h"

namespace vespra {

inline void Platform::plot(int x, int y, uint8_t colour) {
  if (hercules_) {
    plotHercules(x, y, colour);
    return;
  }
  pc_.display.writePixel(x, y, colour);
}

}  // namespace vespra
