// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/printer_page.h"

#include <algorithm>

#include "pc/png.h"

namespace pc {

PrintedPage::PrintedPage(int w, int h, int dpi) : width(w), height(h), dotsPerInch(dpi) {}

// Clipping comes first, so a rectangle wholly off the sheet or of no size leaves the page unmarked
// and allocates nothing.
void PrintedPage::fill(int x, int y, int w, int h) {
  const int x0 = std::max(x, 0), x1 = std::min(x + w, width);
  const int y0 = std::max(y, 0), y1 = std::min(y + h, height);
  if (x0 >= x1 || y0 >= y1) return;
  // The outer vector gets its size only here, so ink must not be indexed while marked is false;
  // row() checks that first.
  if (!marked) ink.resize(size_t(height));
  marked = true;
  for (int r = y0; r < y1; ++r) {
    std::vector<uint8_t>& bits = ink[size_t(r)];
    if (bits.empty()) bits.assign(rowBytes(), 0);
    for (int c = x0; c < x1;) {
      // The bits of this byte from c up to x1.
      const int bit = c & 7, n = std::min(8 - bit, x1 - c);
      // The two masks meet on n bits starting at bit. Columns 5 to 10 take two turns: 0x07 in byte
      // 0, then 0xE0 in byte 1.
      bits[size_t(c >> 3)] = uint8_t(bits[size_t(c >> 3)] | ((0xFF >> bit) & (0xFF << (8 - bit - n))));
      c += n;
    }
  }
}

const uint8_t* PrintedPage::row(int y) const {
  if (!marked || y < 0 || y >= height || ink[size_t(y)].empty()) return nullptr;
  return ink[size_t(y)].data();
}

bool PrintedPage::at(int x, int y) const {
  const uint8_t* bits = x >= 0 && x < width ? row(y) : nullptr;
  return bits && (bits[x >> 3] & (0x80 >> (x & 7))) != 0;
}

// The first PCL command found decides. A bit image is jumped whole: ESC K with count 2 at i = 0
// adds 5, and the loop's own step lands on 6, just past the data.
PrinterLanguage printerLanguage(std::string_view job) {
  for (size_t i = 0; i + 2 < job.size(); ++i) {
    if (job[i] != 27) continue;
    const char parameter = job[i + 1], group = job[i + 2];
    if ((parameter == '*' || parameter == '&') && group >= 'a' && group <= 'z') return PrinterLanguage::Pcl;
    // ESC/P commands with operands: skip them so that bit-image data is never read as a command.
    if (parameter == 'K' && i + 3 < job.size())
      i += 3 + (uint8_t(job[i + 2]) | uint8_t(job[i + 3]) << 8);
    else if (parameter == '3')
      i += 2;
  }
  return PrinterLanguage::EpsonIbm;
}

bool printJob(std::string_view job, const PageSink& sink) {
  return printerLanguage(job) == PrinterLanguage::Pcl ? printPcl(job, sink) : printEpsonIbm(job, sink);
}

std::vector<PrintedPage> printJob(std::string_view job) {
  std::vector<PrintedPage> pages;
  // Each sheet is copied because the printers drop or replace theirs once the sink returns.
  printJob(job, [&](const PrintedPage& p) {
    pages.push_back(p);
    return true;
  });
  return pages;
}

std::vector<unsigned char> pagePng(const PrintedPage& page) {
  PngImage image;
  image.width = page.width;
  image.height = page.height;
  image.bitDepth = 1;
  image.colourType = 0;
  image.dotsPerInch = page.dotsPerInch;
  const size_t stride = image.rowBytes();
  image.rows.assign(stride * size_t(page.height), 0);
  // The PNG's rows are the sheet's, white where there is no ink.
  for (int y = 0; y < page.height; ++y) {
    // Byte 0 of each row stays 0, PNG's filter type None; the pixels start after it.
    unsigned char* out = image.rows.data() + size_t(y) * stride + 1;
    const uint8_t* ink = page.row(y);
    // Inverted because 0 is black in one-bit greyscale.
    for (size_t i = 0; i + 1 < stride; ++i) out[i] = ink ? uint8_t(~ink[i]) : 0xFF;
  }
  return encodePng(image);
}

}  // namespace pc
