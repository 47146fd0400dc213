// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The framed boxes the plot's dialogues open over the chart: the pixels of a block of text
// cells are saved, cleared and outlined twice; closing the box puts the chart back.
#include <cstdint>
#include <string_view>

#include "vespra/platform/platform.h"

namespace vespra {

struct FramedBox {
  int16_t open = 0;       // flag: the box is on the screen
  int16_t x = 0, y = 0;   // where the saved pixels go back
  PixelBlock saved;
};

// Opens a box over text rows top..bottom and columns left..right, framed in frameColour.
// A box already open is closed first, so its pixels are never lost.
void openFramedBox(FramedBox& box, int16_t top, int16_t bottom, int16_t left, int16_t right,
                   int16_t frameColour);
// Puts the saved pixels back; nothing when the box is not open.
void closeFramedBox(FramedBox& box);
// Text at a cell (row and column from 1) in the current colour, as the boxes print it.
void printAt(int row, int column, std::string_view text);

}  // namespace vespra
