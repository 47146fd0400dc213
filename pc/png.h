// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PNG files as the emulated PC writes them: screens as 8-bit RGB, printed pages as one bit a
// dot with their resolution (and the programs' icons as 8-bit RGBA). Rows are stored unfiltered.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

struct PngImage {
  int width = 0, height = 0;
  int bitDepth = 8;       // 8 (RGB, RGBA) or 1 (grey)
  int colourType = 2;     // 2 RGB, 6 RGBA (icons), 0 grey
  int dotsPerInch = 0;    // 0: no resolution recorded
  // Each row as stored: a filter byte (0), then the packed samples.
  std::vector<unsigned char> rows;
  size_t rowBytes() const {
    const size_t samples = colourType == 6 ? 4 : colourType == 2 ? 3 : 1;
    return (size_t(width) * samples * size_t(bitDepth) + 7) / 8 + 1;
  }
};

std::vector<unsigned char> encodePng(const PngImage& image);
// Reads a PNG as encodePng writes it (8-bit RGB or 1-bit grey, unfiltered, at most
// maxSide pixels a side); false for anything else.
bool decodePng(const std::vector<unsigned char>& file, PngImage& image, int maxSide = 4096);

}  // namespace pc
