// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif_reference.h"

#include <map>

namespace piktor::test {
namespace {

// The data bytes of the sub-blocks, one at a time, with the way the data ended.
struct Bytes {
  const std::vector<uint8_t>& file;
  size_t pos;
  int blockLeft = 0;
  bool endOfFile = false;
  bool zeroBlock = false;

  // Returns false once the data is over and leaves the reason in endOfFile or zeroBlock; the comma
  // expressions set the flag and yield false.
  bool next(uint8_t& b) {
    if (blockLeft == 0) {
      if (pos >= file.size()) return endOfFile = true, false;
      blockLeft = file[pos++];
      if (blockLeft == 0) return zeroBlock = true, false;
    }
    if (pos >= file.size()) return endOfFile = true, false;
    b = file[pos++];
    --blockLeft;
    return true;
  }
};

}  // namespace

// Header fields are read without bounds checks, so the bytes must reach at least to the minimum
// code size.
Decoded referenceDecode(const std::vector<uint8_t>& bytes, const uint8_t* pixelMap) {
  Decoded d;
  uint8_t identity[256];
  for (int i = 0; i < 256; ++i) identity[i] = uint8_t(i);
  if (!pixelMap) pixelMap = identity;
  auto word = [&](size_t at) { return int(bytes[at] | bytes[at + 1] << 8); };
  const int flags = bytes[10];
  const int colourMask = (1 << ((flags & 7) + 1)) - 1;
  // Offset of the image separator: 13 fixed bytes plus three per colour, so 25 with a 4-colour
  // table.
  size_t pos = 13 + ((flags & 0x80) ? 3 * size_t(colourMask + 1) : 0);
  d.width = word(pos + 5);
  d.height = word(pos + 7);
  const bool interlaced = bytes[pos + 9] & 0x40;
  const int minCodeSize = bytes[pos + 10];
  d.pixels.assign(size_t(d.width) * d.height, 0);
  // At 12 the clear code would be 4096, beyond both a 12-bit code and the 4096-entry tables.
  if (minCodeSize > 11) {
    d.end = DecodeEnd::BadCodeSize;
    return d;
  }
  Bytes in{bytes, pos + 11};

  const int clear = 1 << minCodeSize, end = clear + 1;
  int codeSize = 0, nextFree = 0, codeLimit = 0;
  auto reset = [&] {
    codeSize = minCodeSize + 1;
    nextFree = clear + 2;
    codeLimit = 2 * clear;
  };
  reset();
  int bitOffset = 0;
  uint8_t current = 0;
  // Codes lie low bits first, and current keeps the byte that the next code may share. With 3-bit
  // codes at bitOffset 6, 9 bits are needed, so a second byte is read and bitOffset becomes 1.
  auto nextCode = [&](int& code) {
    uint32_t bits = 0;
    if (bitOffset == 0 && !in.next(current)) return false;
    bits = current;
    int have = 8;
    while (bitOffset + codeSize > have) {
      if (!in.next(current)) return false;
      bits |= uint32_t(current) << have;
      have += 8;
    }
    code = int((bits >> bitOffset) & ((1u << codeSize) - 1));
    bitOffset = (bitOffset + codeSize) % 8;
    return true;
  };

  std::vector<uint8_t> row(size_t(d.width));
  int rowX = 0, rowY = 0, pass = 0;
  bool done = false;
  // Only full rows are handed over. Without interlacing, rows past the height still enter rowOrder
  // but are not copied.
  auto store = [&](uint8_t v) {
    if (done) return;
    row[size_t(rowX++)] = pixelMap[v];
    if (rowX < d.width) return;
    d.rowOrder.push_back(uint16_t(rowY));
    if (rowY < d.height) std::copy(row.begin(), row.end(), d.pixels.begin() + long(rowY) * d.width);
    rowX = 0;
    if (!interlaced) {
      rowY = (rowY + 1) & 0xFFFF;
      return;
    }
    const int step[4] = {8, 8, 4, 2}, start[4] = {0, 4, 2, 1};
    rowY += step[pass];
    // A loop, because low pictures skip whole passes: at height 3, row 0 is followed by 8, then 4,
    // both outside, then 2.
    while (rowY >= d.height) {
      if (++pass > 3) {
        done = true;
        d.end = DecodeEnd::PassesDone;
        return;
      }
      rowY = start[pass];
    }
  };

  std::vector<int> prefix(4096, 0);
  std::vector<uint8_t> suffix(4096, 0), stack(4097);
  int oldCode = 0, code = 0;
  uint8_t firstPixel = 0;
  bool ok = nextCode(code);
  while (ok && !done) {
    if (code == end) {
      d.end = DecodeEnd::EndCode;
      return d;
    }
    // The code after a clear is taken as a colour whatever its value, and defines no entry because
    // no string precedes it.
    if (code == clear) {
      reset();
      if (!(ok = nextCode(code))) break;
      firstPixel = uint8_t(code & colourMask);
      store(firstPixel);
      oldCode = code;
      ok = nextCode(code);
      continue;
    }
    size_t sp = stack.size();
    int c = code;
    // A code not yet defined stands for the last string plus its own first pixel: 1 then 6, with
    // nextFree 6, gives 1 and 1 1.
    if (code >= nextFree) {
      stack[--sp] = firstPixel;
      c = oldCode;
    }
    // Bad streams can link entries in a circle; the sp test ends the walk and keeps slot 0 for the
    // root.
    while (c >= clear && sp > 1) {
      stack[--sp] = suffix[size_t(c)];
      c = prefix[size_t(c)];
    }
    firstPixel = uint8_t(c & colourMask);
    stack[--sp] = firstPixel;
    for (size_t i = sp; i < stack.size(); ++i) store(stack[i]);
    if (nextFree < 4096) {
      prefix[size_t(nextFree)] = oldCode;
      suffix[size_t(nextFree)] = firstPixel;
      if (++nextFree >= codeLimit && codeSize < 12) {
        ++codeSize;
        codeLimit *= 2;
      }
    }
    oldCode = code;
    ok = nextCode(code);
  }
  // When the last pass finished the picture, running out of data on the following read is not
  // reported.
  if (!done) {
    d.end = in.zeroBlock ? DecodeEnd::ZeroBlock : DecodeEnd::EndOfFile;
    if (in.endOfFile) d.endOfFileReports = 1;
  }
  return d;
}

// Indices must be below the clear code, or they would be mistaken for control codes or entries.
std::vector<std::pair<int, int>> lzwEncode(const std::vector<uint8_t>& indices, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  std::vector<std::pair<int, int>> codes;
  std::map<std::pair<int, int>, int> table;
  int encoderNext = 0;
  // The decoder's view: its code width, and the entries it has defined.
  int width = 0, decoderNext = 0, limit = 0;
  bool firstAfterClear = true;
  // The decoder defines nothing on the first code after a clear, so it runs one entry behind
  // encoderNext; widths must follow decoderNext.
  auto emit = [&](int code) {
    codes.push_back({code, width});
    if (firstAfterClear) {
      firstAfterClear = false;
    } else if (decoderNext < 4096 && ++decoderNext >= limit && width < 12) {
      ++width;
      limit *= 2;
    }
  };
  auto emitClear = [&] {
    if (width == 0) width = minCodeSize + 1;
    codes.push_back({clear, width});
    table.clear();
    encoderNext = clear + 2;
    width = minCodeSize + 1;
    decoderNext = clear + 2;
    limit = 2 * clear;
    firstAfterClear = true;
  };
  emitClear();
  int w = -1;
  for (uint8_t p : indices) {
    if (w < 0) {
      w = p;
      continue;
    }
    auto found = table.find({w, p});
    if (found != table.end()) {
      w = found->second;
      continue;
    }
    emit(w);
    table[{w, p}] = encoderNext++;
    w = p;
    // The pending w is a plain colour here, so it stays valid with the emptied table and becomes
    // the first code after the clear.
    if (encoderNext == 4096) emitClear();
  }
  if (w >= 0) emit(w);
  codes.push_back({clear + 1, width});
  return codes;
}

}  // namespace piktor::test
