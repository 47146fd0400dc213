// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

// Appends numbers to a byte string low byte first, moves whole files between disk and memory, and
// parses numeric text strictly, with Failure for whatever cannot be read or written.
void putU16(std::string& out, uint16_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8);
}

void putI32(std::string& out, int32_t v) {
  // Unsigned, so the shifts are plain bit moves: -2 gives FE FF FF FF.
  const uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) out += char((u >> (8 * i)) & 0xFF);
}

void putFloat(std::string& out, float v) {
  uint32_t u;
  // Copies the bit pattern without converting the value: 1.0f is written as 00 00 80 3F.
  std::memcpy(&u, &v, 4);
  putI32(out, int32_t(u));
}

void writeFile(const fs::path& file, const std::string& bytes) {
  // Binary mode keeps the bytes as given, with no line end translation.
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  if (!f) throw Failure("cannot write " + file.string());
}

std::string readFile(const fs::path& file) {
  std::ifstream f(file, std::ios::binary);
  if (!f) throw Failure("cannot read " + file.string());
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

static std::string_view trimmed(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
  return t;
}

double parseDouble(std::string_view text) {
  std::string_view t = trimmed(text);
  // std::from_chars does not accept a leading plus sign.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole field must be used up, so "12x" fails instead of giving 12.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
    throw Failure("not a number: '" + std::string(text) + "'");
  return v;
}

int parseInt(std::string_view text) {
  std::string_view t = trimmed(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int v = 0;
  // A value too large for int sets r.ec and ends in Failure.
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
    throw Failure("not an integer: '" + std::string(text) + "'");
  return v;
}

}  // namespace mkdata
