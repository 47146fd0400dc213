#include "pc/host/snapshot.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <iterator>

namespace pc {
namespace {

void put32(std::vector<unsigned char>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 24));
  out.push_back(uint8_t(v >> 16));
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

void chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data,
           size_t size) {
  put32(out, uint32_t(size));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, uInt(out.size() - start));
  put32(out, uint32_t(crc));
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

std::string rowText(const std::vector<uint8_t>& row, bool trimmed) {
  size_t n = row.size();
  if (trimmed)
    while (n > 0 && (row[n - 1] == ' ' || row[n - 1] == 0)) --n;
  std::string line;
  for (size_t i = 0; i < n; ++i) appendUtf8(line, row[i] == 0 ? U' ' : cp437ToUnicode(row[i]));
  return line;
}

}  // namespace

std::vector<unsigned char> encodePng(const Frame& frame, bool alpha) {
  static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> out(signature, signature + 8);

  std::vector<unsigned char> header;
  put32(header, uint32_t(frame.width));
  put32(header, uint32_t(frame.height));
  // 8-bit RGB or RGBA, no interlace
  header.insert(header.end(), {8, uint8_t(alpha ? 6 : 2), 0, 0, 0});
  chunk(out, "IHDR", header.data(), header.size());

  // Each row: filter byte 0, then R, G, B (and A).
  const size_t channels = alpha ? 4 : 3;
  std::vector<unsigned char> raw;
  raw.reserve(size_t(frame.height) * (size_t(frame.width) * channels + 1));
  for (int y = 0; y < frame.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < frame.width; ++x) {
      uint32_t p = frame.rgb[size_t(y) * size_t(frame.width) + size_t(x)];
      raw.push_back(uint8_t(p >> 16));
      raw.push_back(uint8_t(p >> 8));
      raw.push_back(uint8_t(p));
      if (alpha) raw.push_back(uint8_t(p >> 24));
    }
  }
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_DEFAULT_COMPRESSION);
  chunk(out, "IDAT", packed.data(), packedSize);
  chunk(out, "IEND", nullptr, 0);
  return out;
}

bool writePng(const std::filesystem::path& path, const Frame& frame, bool alpha) {
  std::vector<unsigned char> bytes = encodePng(frame, alpha);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  f.close();
  return bool(f);
}

bool readPng(const std::filesystem::path& path, Frame& frame) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (f.size() < 8 || !std::equal(signature, signature + 8, f.begin())) return false;
  auto be32 = [&](size_t at) {
    return uint32_t(f[at]) << 24 | uint32_t(f[at + 1]) << 16 | uint32_t(f[at + 2]) << 8 | f[at + 3];
  };
  int width = 0, height = 0;
  std::vector<unsigned char> idat;
  for (size_t at = 8; at + 12 <= f.size();) {
    const uint32_t len = be32(at);
    if (at + 12 + len > f.size()) return false;
    const std::string type(f.begin() + long(at) + 4, f.begin() + long(at) + 8);
    if (type == "IHDR") {
      if (len < 13 || f[at + 16] != 8 || f[at + 17] != 2 || f[at + 20] != 0) return false;
      width = int(be32(at + 8));
      height = int(be32(at + 12));
    } else if (type == "IDAT") {
      idat.insert(idat.end(), f.begin() + long(at) + 8, f.begin() + long(at) + 8 + long(len));
    }
    at += 12 + len;
  }
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
  const size_t stride = size_t(width) * 3 + 1;
  std::vector<unsigned char> raw(stride * size_t(height));
  uLongf size = uLongf(raw.size());
  if (uncompress(raw.data(), &size, idat.data(), uLong(idat.size())) != Z_OK || size != raw.size())
    return false;
  frame.width = width;
  frame.height = height;
  frame.rgb.assign(size_t(width) * size_t(height), 0);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = raw.data() + size_t(y) * stride;
    if (row[0] != 0) return false;
    for (int x = 0; x < width; ++x)
      frame.rgb[size_t(y) * size_t(width) + size_t(x)] =
          uint32_t(row[1 + 3 * x]) << 16 | uint32_t(row[2 + 3 * x]) << 8 | row[3 + 3 * x];
  }
  return true;
}

std::string snapshotText(const Display& display) {
  std::string out;
  for (const auto& row : display.visibleText()) {
    out += rowText(row, false);
    out += '\n';
  }
  return out;
}

std::string screenTextForTerminal(const Display& display) {
  std::vector<std::string> lines;
  for (const auto& row : display.visibleText()) lines.push_back(rowText(row, true));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string out;
  for (const auto& l : lines) out += l + '\n';
  return out;
}

bool writeSnapshot(const std::filesystem::path& base, const Display& display) {
  std::filesystem::path png = base, txt = base;
  png += ".png";
  txt += ".txt";
  if (!writePng(png, display.scanOut())) return false;
  std::ofstream f(txt, std::ios::binary | std::ios::trunc);
  f << snapshotText(display);
  f.close();
  return bool(f);
}

}  // namespace pc
