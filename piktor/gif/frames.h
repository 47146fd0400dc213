// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The images of a GIF89a file after its first: each with its graphic control, its place on
// the logical screen and its own colour table if it has one, decoded into colour indices
// for the viewer to lay over the picture. A file that ends, or whose next block cannot be
// read, simply has no more images; nothing here prints.
#include <cstdint>
#include <vector>

#include "piktor/gif/gif.h"

namespace piktor {

struct FrameImage {
  GraphicControl control;
  uint16_t left = 0, top = 0, width = 0, height = 0;
  bool hasLocalMap = false;
  uint16_t colourCount = 0;        // of the local table
  ColourMap localMap{};
  // width x rows colour indices, row by row; rows is at most the height asked for.
  std::vector<uint8_t> pixels;
  uint16_t rows = 0;
  std::vector<uint8_t> rowDone;    // 1 for the rows the data filled (a short image leaves some)
};

// The rest of the image data just decoded, up to its zero-length block, so that the next
// block can be read; false at the end of the file.
bool skipImageData(GifPicture& pic);

// The next image, its rows as far as maxRows. False at the trailer, the end of the file, or
// anything that is not a block of the format.
bool readFrame(GifPicture& pic, FrameImage& frame, uint16_t maxRows);

// A file opened again from its start, read up to the blocks of its first image; false
// when it is not the GIF89a file it was.
bool rewindToImages(GifPicture& pic);

}  // namespace piktor
