// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chart/framedbox.h"

#include <algorithm>

#include "vespra/console/support.h"
#include "vespra/state/state.h"

namespace vespra {

// Saves the pixels under a box, draws the box and later puts the pixels back. The FramedBox
// carries the saved block and its corner from opening to closing, so the caller must keep it until
// then. Boxes that overlap must close in reverse order, or stale pixels return.
void openFramedBox(FramedBox& box, int16_t top, int16_t bottom, int16_t left, int16_t right,
                   int16_t frameColour) {
  closeFramedBox(box);
  Platform& p = platform();
  int16_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  boxGeometry(top, bottom, left, right, x1, x2, y1, y2);
  // getBlock clips to the screen, so the block goes back at the clipped corner.
  box.saved = p.getBlock(x1, y1, x2, y2);
  box.x = std::max<int16_t>(x1, 0);
  box.y = std::max<int16_t>(y1, 0);
  p.fillBox(x1, y1, x2, y2, 0);
  p.box(x1, y1, x2, y2, frameColour);
  p.box(x1 + 2, y1 + 2, x2 - 2, y2 - 2, frameColour);
  box.open = -1;
}

void closeFramedBox(FramedBox& box) {
  // Makes a second close harmless.
  if (!box.open) return;
  platform().putBlock(box.x, box.y, box.saved);
  box.open = 0;
  box.saved = {};
}

void printAt(int row, int column, std::string_view text) {
  platform().locate(row, column);
  platform().print(text);
}

}  // namespace vespra
