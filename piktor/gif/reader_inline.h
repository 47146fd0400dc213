// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reader's fast path, shared by the header reader and the code reader.
#include "piktor/gif/gif.h"

namespace piktor {

// Reads the next block; false (and atEnd set) at the end of the file or on a failed read.
bool refillBuffer(ReadBuffer& in);

// The next byte into b; false when the file is used up (b is then 0). No report.
inline bool rawByte(ReadBuffer& in, uint8_t& b) {
  if (in.readPos >= in.readCount && !refillBuffer(in)) {
    in.lastByte = b = 0;
    return false;
  }
  in.lastByte = b = in.data[in.readPos++];
  return true;
}

}  // namespace piktor
