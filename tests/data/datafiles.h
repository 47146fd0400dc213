// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data files as the program's loader sees them.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace datatest {

// Turns the bytes of a data file into vectors and searches the catalog as the program does. The
// string from readFile goes to readCatalog for 14-byte records or to readWords for 16-bit words;
// findByDesignation then needs the records in ascending designation order. A file that cannot be
// opened gives an empty string, just like an empty file.
inline std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct CatalogEntry {
  int32_t designation;
  uint8_t magnitudeCode, colourCode;
  float rightAscension, sinDeclination;
};

inline std::vector<CatalogEntry> readCatalog(const std::string& bytes) {
  std::vector<CatalogEntry> out;
  // Records are packed but the struct may be padded, so each field is copied from its own offset.
  // A short tail is dropped: 30 bytes give two entries.
  for (size_t at = 0; at + 14 <= bytes.size(); at += 14) {
    CatalogEntry e;
    std::memcpy(&e.designation, bytes.data() + at, 4);
    e.magnitudeCode = uint8_t(bytes[at + 4]);
    e.colourCode = uint8_t(bytes[at + 5]);
    std::memcpy(&e.rightAscension, bytes.data() + at + 6, 4);
    std::memcpy(&e.sinDeclination, bytes.data() + at + 10, 4);
    out.push_back(e);
  }
  return out;
}

inline std::vector<int16_t> readWords(const std::string& bytes) {
  std::vector<int16_t> w(bytes.size() / 2);
  std::memcpy(w.data(), bytes.data(), w.size() * 2);
  return w;
}

// The binary search of the program: a code without a constellation matches any.
inline int findByDesignation(const std::vector<CatalogEntry>& c, int32_t code) {
  const bool masked = (code & 0xFF) == 0;
  // Clearing the low byte keeps the ascending order, so the search still holds: 0x001F0500 finds
  // 0x001F0501. Among several matches the first one probed wins.
  const auto key = [&](int32_t v) { return masked ? int32_t(uint32_t(v) & 0xFFFFFF00u) : v; };
  int lo = 0, hi = int(c.size()) - 1;
  while (hi >= lo) {
    const int mid = (lo + hi + 1) / 2;
    const int32_t e = key(c[size_t(mid)].designation);
    if (key(code) == e) return mid;
    if (key(code) < e) hi = mid - 1;
    else lo = mid + 1;
  }
  return -1;
}

}  // namespace datatest
