// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/png.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace pc {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void put32(std::vector<unsigned char>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 24));
  out.push_back(uint8_t(v >> 16));
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

// The CRC covers the type and the data but not the length, so start is taken after the length has
// been written.
void chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, size_t size) {
  put32(out, uint32_t(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, uInt(out.size() - start));
  put32(out, uint32_t(crc));
}

}  // namespace

std::vector<unsigned char> encodePng(const PngImage& image) {
  std::vector<unsigned char> out(kSignature, kSignature + 8);
  std::vector<unsigned char> header;
  put32(header, uint32_t(image.width));
  put32(header, uint32_t(image.height));
  // The three zeros are the compression method, the filter method and no interlacing.
  header.insert(header.end(), {uint8_t(image.bitDepth), uint8_t(image.colourType), 0, 0, 0});
  chunk(out, "IHDR", header.data(), header.size());
  // Rounding to the nearest whole number lets the resolution survive a round trip: 300 dots per
  // inch is stored as 11811 per metre, which decodePng turns back into 300.
  if (image.dotsPerInch > 0) {
    // Pixels per metre, both ways, unit metre.
    const uint32_t perMetre = uint32_t(image.dotsPerInch / 0.0254 + 0.5);
    std::vector<unsigned char> phys;
    put32(phys, perMetre);
    put32(phys, perMetre);
    phys.push_back(1);
    chunk(out, "pHYs", phys.data(), phys.size());
  }
  // compressBound gives the worst case for the buffer; compress2 then lowers packedSize to the
  // bytes really used, so the chunk takes that and not packed.size().
  uLongf packedSize = compressBound(uLong(image.rows.size()));
  std::vector<unsigned char> packed(packedSize);
  compress2(packed.data(), &packedSize, image.rows.data(), uLong(image.rows.size()), Z_DEFAULT_COMPRESSION);
  chunk(out, "IDAT", packed.data(), packedSize);
  chunk(out, "IEND", nullptr, 0);
  return out;
}

bool decodePng(const std::vector<unsigned char>& f, PngImage& image, int maxSide) {
  if (f.size() < 8 || !std::equal(kSignature, kSignature + 8, f.begin())) return false;
  auto be32 = [&](size_t at) {
    return uint32_t(f[at]) << 24 | uint32_t(f[at + 1]) << 16 | uint32_t(f[at + 2]) << 8 | f[at + 3];
  };
  PngImage img;
  bool header = false;
  std::vector<unsigned char> idat;
  // A chunk is 12 bytes besides its data: length, type and CRC, 4 each. Its data therefore starts
  // at at + 8.
  for (size_t at = 8; at + 12 <= f.size();) {
    const uint32_t len = be32(at);
    if (len > f.size() || at + 12 + len > f.size()) return false;
    const std::string type(f.begin() + long(at) + 4, f.begin() + long(at) + 8);
    if (type == "IHDR") {
      // The 13 bytes end at at + 20, the interlace method, so the length test also covers the
      // header reads below.
      if (len < 13 || f[at + 20] != 0) return false;
      img.width = int(be32(at + 8) & 0x7FFFFFFF);
      img.height = int(be32(at + 12) & 0x7FFFFFFF);
      img.bitDepth = f[at + 16];
      img.colourType = f[at + 17];
      const bool rgb8 = img.bitDepth == 8 && img.colourType == 2;
      const bool grey1 = img.bitDepth == 1 && img.colourType == 0;
      if (!rgb8 && !grey1) return false;
      header = true;
    } else if (type == "pHYs" && len >= 9 && f[at + 16] == 1) {
      img.dotsPerInch = int(be32(at + 8) * 0.0254 + 0.5);
    } else if (type == "IDAT") {
      // The image data may be split over several chunks; joined in file order they form one zlib
      // stream.
      idat.insert(idat.end(), f.begin() + long(at) + 8, f.begin() + long(at) + 8 + long(len));
    }
    at += 12 + len;
  }
  // Checked before the rows are allocated, since the header alone decides their size.
  if (!header || img.width <= 0 || img.height <= 0 || img.width > maxSide || img.height > maxSide)
    return false;
  const size_t stride = img.rowBytes();
  img.rows.assign(stride * size_t(img.height), 0);
  uLongf size = uLongf(img.rows.size());
  // The data must fill the rows exactly; a shorter or longer stream is refused.
  if (uncompress(img.rows.data(), &size, idat.data(), uLong(idat.size())) != Z_OK || size != img.rows.size())
    return false;
  for (int y = 0; y < img.height; ++y)
    if (img.rows[size_t(y) * stride] != 0) return false;
  // The caller's image changes only here, so a refused file leaves it as it was.
  image = std::move(img);
  return true;
}

}  // namespace pc
