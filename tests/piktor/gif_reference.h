// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image data decoded the plain way, one byte and one chain step at a time, as a model
// for the viewer's table-driven decoder; and a plain LZW encoder for hand-made pictures.
#include <cstdint>
#include <utility>
#include <vector>

#include "gif_support.h"

namespace piktor::test {

// Decodes a file laid out as makeGif writes it (global table, no extensions): the rows
// handed over, in order, the pixels of rows inside the picture, how it ended and the
// end-of-file reports. Pixels go through pixelMap when one is given.
Decoded referenceDecode(const std::vector<uint8_t>& bytes, const uint8_t* pixelMap = nullptr);

// LZW codes (value, width) for the indices with the given minimum code size: a clear code
// first, a clear whenever the table is full, the end code last. Widths follow the decoder.
std::vector<std::pair<int, int>> lzwEncode(const std::vector<uint8_t>& indices, int minCodeSize);

}  // namespace piktor::test
