// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture on the emulated display: the mode switch, the palette loads, and one row
// writer per kind of video memory.
#include <cstdint>

#include "piktor/display/palette.h"
#include "piktor/display/scaling.h"
#include "piktor/gif/gif.h"
#include "piktor/options/settings.h"
#include "piktor/platform/platform.h"

namespace piktor {

enum class RowWriter { Cga4, Cga2, Hercules, Planar, Mcga, Att2, Att16, Extended };

// The writer for a BIOS mode of the fixed table (the extended entries use Extended).
RowWriter writerForMode(int biosMode);

// Pixel k goes to column firstColumn + k of screenRow; clipped to what the mode shows.
void drawRow(Platform d, RowWriter writer, int32_t screenRow, int32_t firstColumn,
             int32_t lastColumn, const uint8_t* pixels);

// BIOS mode 7 switched to 720 x 348 Hercules graphics.
void herculesGraphics(Platform m);

// Everything about the picture on the screen, rebuilt for each picture.
struct PictureScreen {
  DisplayColours colours;
  ScaleState scale;
  RowWriter writer = RowWriter::Planar;
  uint16_t columns = 640, rows = 480;   // of the current table entry
  bool interlaced = false;
};

// Mode, writer, brightness, colour translation and palette; then the scaling. Returns
// the pixelMap the decoder stores pixels through.
const uint8_t* setUpDisplay(Platform m, const ViewerSettings& s, const ModeTable& table,
                            const PictureHeader& h, ColourMap& map, PictureScreen& screen);

// Draws one decoded row and looks for Esc; may set rows.abort.
void emitRow(Platform m, PictureScreen& screen, uint16_t row, RowState& rows);

}  // namespace piktor
