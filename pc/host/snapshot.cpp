// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/host/snapshot.h"

#include "pc/png.h"

#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "pc/savefile.h"

namespace pc {
namespace {

// Saves the emulated screen as a PNG picture and as UTF-8 text, and reads PNG files back into
// frames. writeSnapshot drives both: writePng encodes the scanned-out frame, while snapshotText
// converts the visible rows from code page 437 through rowText. Both results reach the disk
// through saveFile. Frame pixels are packed with red in bits 16-23, green in 8-15 and blue in 0-7,
// with alpha above them when it is asked for.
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
  // Only blanks at the end are trimmed. Code 0 counts as one because it is written as a space.
  size_t n = row.size();
  if (trimmed)
    while (n > 0 && (row[n - 1] == ' ' || row[n - 1] == 0)) --n;
  return utf8FromCp437(std::string_view(reinterpret_cast<const char*>(row.data()), n));
}

}  // namespace

std::string utf8FromCp437(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<uint8_t>(ch);
    // A 0 cell becomes a space so that later columns keep their place and no NUL enters the text.
    appendUtf8(out, c == 0 ? U' ' : cp437ToUnicode(c));
  }
  return out;
}

std::vector<unsigned char> encodePng(const Frame& frame, bool alpha) {
  PngImage image;
  image.width = frame.width;
  image.height = frame.height;
  // PNG colour type 6 is RGB with alpha, 2 is RGB; channels must agree with it.
  image.colourType = alpha ? 6 : 2;
  const int channels = alpha ? 4 : 3;
  const size_t stride = image.rowBytes();
  image.rows.assign(stride * size_t(frame.height), 0);
  for (int y = 0; y < frame.height; ++y) {
    // A PNG row begins with its filter byte. The zero from assign means no filter, and the pixels
    // start one byte later.
    unsigned char* row = image.rows.data() + size_t(y) * stride + 1;
    for (int x = 0; x < frame.width; ++x) {
      const uint32_t p = frame.rgb[size_t(y) * size_t(frame.width) + size_t(x)];
      row[channels * x] = uint8_t(p >> 16);
      row[channels * x + 1] = uint8_t(p >> 8);
      row[channels * x + 2] = uint8_t(p);
      if (alpha) row[channels * x + 3] = uint8_t(p >> 24);
    }
  }
  // Calls the overload that takes a PngImage, not this function again.
  return pc::encodePng(image);
}

bool writePng(const std::filesystem::path& path, const Frame& frame, bool alpha) {
  const std::vector<unsigned char> bytes = encodePng(frame, alpha);
  return saveFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool readPng(const std::filesystem::path& path, Frame& frame) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PngImage image;
  if (!decodePng(f, image) || image.bitDepth != 8) return false;
  const size_t stride = image.rowBytes();
  frame.width = image.width;
  frame.height = image.height;
  // The loop fills only the low 24 bits, so the top byte of each pixel stays 0.
  frame.rgb.assign(size_t(image.width) * size_t(image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    const unsigned char* row = image.rows.data() + size_t(y) * stride + 1;
    for (int x = 0; x < image.width; ++x)
      frame.rgb[size_t(y) * size_t(image.width) + size_t(x)] =
          uint32_t(row[3 * x]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x + 2];
  }
  return true;
}

std::string snapshotText(const Display& display) {
  std::string out;
  for (const auto& row : display.visibleText()) {
    // Untrimmed, so a column in the file is the same column on the screen.
    out += rowText(row, false);
    out += '\n';
  }
  return out;
}

std::string screenTextForTerminal(const Display& display) {
  // Blank rows at the bottom are dropped but those between text stay; a blank screen gives an
  // empty string.
  std::vector<std::string> lines;
  for (const auto& row : display.visibleText()) lines.push_back(rowText(row, true));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string out;
  for (const auto& l : lines) out += l + '\n';
  return out;
}

bool writeSnapshot(const std::filesystem::path& base, const Display& display) {
  std::filesystem::path png = base, txt = base;
  // Appended rather than set as the extension, so a base of "run.1" gives "run.1.png" and keeps
  // its ".1".
  png += ".png";
  txt += ".txt";
  // Each file whole or not at all: a run killed while it writes leaves no cut snapshot.
  return writePng(png, display.scanOut()) && saveFile(txt, snapshotText(display));
}

}  // namespace pc
