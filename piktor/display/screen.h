// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture on the emulated display: the mode switch, the palette loads, and one row
// writer per kind of video memory.
#include <array>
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
  bool escaped = false;                 // Esc stopped the picture
};

// Mode, writer, brightness, colour translation and palette; then the scaling. Returns
// the pixelMap the decoder stores pixels through.
const uint8_t* setUpDisplay(Platform m, const ViewerSettings& s, const ModeTable& table,
                            const PictureHeader& h, ColourMap& map, PictureScreen& screen);

// The display values of a later image's colours (a GIF89a file's). On the two- and
// four-colour and the 27-level displays the mode's own colour rule; on the palette
// displays a palette entry that shows the colour, else one that may take it (not kept:
// kept marks the entries whose colours stay, and gains those given out here), else the
// entry nearest it.
std::array<uint8_t, 256> laterImageColours(Platform m, const ViewerSettings& s, const ModeTable& table,
                                           const ColourMap& colours, unsigned count,
                                           PictureScreen& screen, std::array<bool, 256>& kept);

// Draws one decoded row and looks for Esc; may set rows.abort (and screen.escaped).
void emitRow(Platform m, PictureScreen& screen, uint16_t row, RowState& rows);

}  // namespace piktor
