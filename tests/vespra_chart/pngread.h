/*
 * Decodes a PNG by hand on top of zlib, turning a file into a frame of packed 0xRRGGBB pixels. One
 * pass over the chunks takes the size from IHDR and gathers the IDAT data, which is then inflated
 * in one go and unfiltered row by row. The frame is left untouched until the inflated length has
 * matched the size, but an unknown filter type returns false with it partly filled.
 */
#pragma once
// Reads back the 8-bit RGB PNG files the snapshots write, for comparing with golden files.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pc/display/display.h"

namespace testpng {

inline uint32_t be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// False when the file is missing or not an 8-bit RGB, non-interlaced PNG.
inline bool read(const std::string& path, pc::Frame& frame) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The 8-byte signature plus a whole IHDR chunk: 4 length, 4 type, 13 data and 4 CRC bytes.
  if (f.size() < 8 + 25) return false;
  std::vector<unsigned char> idat;
  size_t at = 8;
  int w = 0, h = 0;
  while (at + 12 <= f.size()) {
    const uint32_t len = be32(&f[at]);
    const std::string type(reinterpret_cast<const char*>(&f[at + 4]), 4);
    if (at + 12 + len > f.size()) return false;
    const unsigned char* d = &f[at + 8];
    if (type == "IHDR") {
      w = int(be32(d));
      h = int(be32(d + 4));
      if (d[8] != 8 || d[9] != 2 || d[12] != 0) return false;
    } else if (type == "IDAT") {
      // IDAT chunks are slices of one zlib stream, so they must be joined before inflating.
      idat.insert(idat.end(), d, d + len);
    }
    at += 12 + len;
  }
  if (w <= 0 || h <= 0) return false;
  const size_t stride = size_t(w) * 3;
  // Each row carries a filter byte before its pixels: 2 by 2 pixels need (6 + 1) * 2 = 14 bytes.
  std::vector<unsigned char> raw((stride + 1) * size_t(h));
  uLongf rawLen = uLongf(raw.size());
  if (uncompress(raw.data(), &rawLen, idat.data(), uLong(idat.size())) != Z_OK || rawLen != raw.size()) return false;
  std::vector<unsigned char> prev(stride, 0), cur(stride);
  frame.width = w;
  frame.height = h;
  frame.rgb.assign(size_t(w) * size_t(h), 0);
  for (int y = 0; y < h; ++y) {
    const unsigned char* line = &raw[size_t(y) * (stride + 1)];
    const int filter = line[0];
    for (size_t i = 0; i < stride; ++i) {
      const int a = i >= 3 ? cur[i - 3] : 0, b = prev[i], c = i >= 3 ? prev[i - 3] : 0;
      int v = line[1 + i];
      switch (filter) {
        case 0: break;
        case 1: v += a; break;
        case 2: v += b; break;
        case 3: v += (a + b) / 2; break;
        case 4: {
          // Paeth: takes the neighbour nearest to a + b - c. Ties must go to a, then b, or the
          // decoded bytes differ.
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          v += (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
          break;
        }
        default: return false;
      }
      // Filter sums wrap modulo 256: 200 + 100 is stored as 44.
      cur[i] = static_cast<unsigned char>(v);
    }
    for (int x = 0; x < w; ++x)
      frame.rgb[size_t(y) * size_t(w) + size_t(x)] =
          uint32_t(cur[size_t(x) * 3]) << 16 | uint32_t(cur[size_t(x) * 3 + 1]) << 8 | cur[size_t(x) * 3 + 2];
    prev.swap(cur);
  }
  return true;
}

}  // namespace testpng
