// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/printer_page.h"

#include <algorithm>

#include "pc/png.h"

namespace pc {

PrintedPage::PrintedPage(int w, int h, int dpi)
    : width(w), height(h), dotsPerInch(dpi), ink(size_t(w) * size_t(h), 0) {}

void PrintedPage::fill(int x, int y, int w, int h) {
  const int x0 = std::max(x, 0), x1 = std::min(x + w, width);
  const int y0 = std::max(y, 0), y1 = std::min(y + h, height);
  for (int r = y0; r < y1; ++r)
    for (int c = x0; c < x1; ++c) {
      ink[size_t(r) * size_t(width) + size_t(c)] = 1;
      marked = true;
    }
}

bool PrintedPage::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return ink[size_t(y) * size_t(width) + size_t(x)] != 0;
}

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
  for (int y = 0; y < page.height; ++y) {
    unsigned char* row = image.rows.data() + size_t(y) * stride + 1;
    std::fill(row, row + stride - 1, 0xFF);   // white paper
    const uint8_t* ink = page.ink.data() + size_t(y) * size_t(page.width);
    for (int x = 0; x < page.width; ++x)
      if (ink[x]) row[x >> 3] = uint8_t(row[x >> 3] & ~(0x80 >> (x & 7)));
  }
  return encodePng(image);
}

}  // namespace pc
