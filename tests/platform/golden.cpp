// SPDX-License-Identifier: GPL-3.0-or-later
#include "golden.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace golden {

namespace {

// Has no terminating zero, so it is copied and compared with an explicit length of 8.
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The default EGA/VGA colours of palette numbers 0-15.
constexpr uint8_t kPalette[16][3] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};

// Highest byte first, as PNG wants it: 640 becomes 00 00 02 80.
void put32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s += char((v >> (8 * i)) & 0xFF);
}

// The reverse of put32. The caller makes sure that four bytes exist at this position. The cast to
// uint8_t keeps bytes above 127 from turning negative and spoiling the higher bits.
uint32_t get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | uint8_t(s[at + size_t(i)]);
  return v;
}

// The length counts the data alone, but the checksum covers type and data together, hence the
// joined body. An empty chunk such as IEND still takes 12 bytes.
void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, uint32_t(data.size()));
  std::string body(type, 4);
  body += data;
  out += body;
  put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

}  // namespace

// Pixel (x, y) lands at index y * width + x, which writePng and compare rely on.
Picture capture(const vespra::Platform& p) {
  Picture pic;
  pic.width = p.width();
  pic.height = p.height();
  pic.pixels.reserve(size_t(pic.width) * size_t(pic.height));
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) pic.pixels.push_back(uint8_t(p.point(x, y)));
  return pic;
}

// Builds the whole file in memory and writes it in one go. pic.pixels must hold width * height
// entries, as each row is copied without a check.
bool writePng(const std::string& path, const Picture& pic) {
  std::string raw;
  for (int y = 0; y < pic.height; ++y) {
    raw += '\0';   // filter: none
    raw.append(reinterpret_cast<const char*>(pic.pixels.data()) + size_t(y) * size_t(pic.width),
               size_t(pic.width));
  }
  // The bound is the worst case; compress2 then sets size to the bytes really used, and the string
  // is cut to that.
  uLongf size = compressBound(uLong(raw.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9) != Z_OK)
    return false;
  packed.resize(size);

  std::string out(reinterpret_cast<const char*>(kSignature), 8);
  std::string header;
  put32(header, uint32_t(pic.width));
  put32(header, uint32_t(pic.height));
  header += char(8);   // bit depth
  header += char(3);   // indexed colour
  // Compression method, filter method and no interlacing, which completes the 13 bytes that
  // readPng insists on.
  header += std::string(3, '\0');
  chunk(out, "IHDR", header);
  std::string palette;
  for (const auto& c : kPalette) palette.append(reinterpret_cast<const char*>(c), 3);
  chunk(out, "PLTE", palette);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", "");
  std::ofstream f(path, std::ios::binary);
  f << out;
  return bool(f);
}

// A missing file reads as an empty string and fails the signature check. Width and height are set
// before the later checks, so pic is meaningful only when the result is true.
bool readPng(const std::string& path, Picture& pic) {
  std::ifstream f(path, std::ios::binary);
  const std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (s.size() < 8 || std::memcmp(s.data(), kSignature, 8) != 0) return false;
  std::string packed;
  size_t at = 8;
  bool header = false;
  // 12 is the size of a chunk without data: length, type and checksum at four bytes each.
  while (at + 12 <= s.size()) {
    const uint32_t len = get32(s, at);
    if (at + 12 + len > s.size()) return false;
    const std::string type = s.substr(at + 4, 4);
    const std::string data = s.substr(at + 8, len);
    if (type == "IHDR") {
      // The length is tested first so that the indexes into data stay in range. Bytes 8, 9 and 12
      // are bit depth, colour type and interlacing.
      if (len != 13 || data[8] != 8 || data[9] != 3 || data[12] != 0) return false;
      pic.width = int(get32(data, 0));
      pic.height = int(get32(data, 4));
      header = true;
    } else if (type == "IDAT") {
      // PNG allows the compressed stream to be split over several IDAT chunks, so they are joined
      // before unpacking.
      packed += data;
    }
    at += 12 + len;
  }
  if (!header || pic.width <= 0 || pic.height <= 0) return false;
  // One extra byte for the filter type: a row 640 pixels wide takes 641 bytes.
  const size_t rowBytes = size_t(pic.width) + 1;
  std::string raw(rowBytes * size_t(pic.height), '\0');
  uLongf size = uLongf(raw.size());
  // Data too long for the buffer makes uncompress fail; data too short passes it and is caught by
  // the size comparison.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                 reinterpret_cast<const Bytef*>(packed.data()), uLong(packed.size())) != Z_OK ||
      size != raw.size())
    return false;
  pic.pixels.clear();
  for (int y = 0; y < pic.height; ++y) {
    if (raw[size_t(y) * rowBytes] != 0) return false;
    // The + 1 steps over the filter byte, and the range ends where the next row begins.
    pic.pixels.insert(pic.pixels.end(), raw.begin() + long(size_t(y) * rowBytes + 1),
                      raw.begin() + long(size_t(y + 1) * rowBytes));
  }
  return true;
}

std::string compare(const vespra::Platform& p, const std::string& name) {
  const std::string path = std::string(PLATFORM_GOLDEN_DIR) + "/" + name + ".png";
  const Picture now = capture(p);
  const char* update = std::getenv("PLATFORM_GOLDEN_UPDATE");
  // Only the exact value 1 rewrites the file. Nothing is compared then, so "" means that it was
  // written.
  if (update && std::string(update) == "1")
    return writePng(path, now) ? "" : "cannot write " + path;
  Picture want;
  if (!readPng(path, want)) return "cannot read " + path;
  // Equal sizes let the loop below use one index for both pictures.
  if (want.width != now.width || want.height != now.height) return "size differs from " + path;
  size_t differing = 0, first = 0;
  // The count goes up only for a differing pixel, and first is set only while the count was still
  // 0.
  for (size_t i = 0; i < now.pixels.size(); ++i)
    if (now.pixels[i] != want.pixels[i] && differing++ == 0) first = i;
  if (differing == 0) return "";
  std::ostringstream msg;
  // Turns the index back into a position: at width 640, index 1283 is (3, 2).
  msg << differing << " pixels differ from " << path << ", first at (" << first % size_t(now.width)
      << ", " << first / size_t(now.width) << "): " << int(now.pixels[first]) << " instead of "
      << int(want.pixels[first]);
  return msg.str();
}

}  // namespace golden
