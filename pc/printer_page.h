// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The built-in printer: what was sent to the printer port, printed on sheets of paper as an
// Epson/IBM 9-pin dot-matrix printer (ESC/P bit image) or an HP LaserJet (PCL raster)
// prints it, text lines in the printer's own font.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace pc {

// One sheet: ink or not, pixel by pixel, at dotsPerInch both ways.
struct PrintedPage {
  PrintedPage() = default;
  PrintedPage(int w, int h, int dpi);
  void fill(int x, int y, int w, int h);   // inks a rectangle, clipped to the sheet
  bool at(int x, int y) const;             // false outside the sheet
  size_t rowBytes() const { return (size_t(width) + 7) / 8; }
  // Row y's pixels, eight a byte with the leftmost in the top bit, 1 inked; nullptr for a
  // row without ink.
  const uint8_t* row(int y) const;

  int width = 0, height = 0, dotsPerInch = 0;
  // The rows, each allocated at its first dot: a sheet costs what its ink covers.
  std::vector<std::vector<uint8_t>> ink;
  bool marked = false;
};

enum class PrinterLanguage { EpsonIbm, Pcl };
// PCL when the job holds one of PCL's parameterized commands (ESC "*" or ESC "&" and a
// lower-case group letter); ESC/P otherwise.
PrinterLanguage printerLanguage(std::string_view job);

// Takes each printed sheet as it comes out; false stops the printer.
using PageSink = std::function<bool(const PrintedPage&)>;

// Prints a job on a freshly reset printer and hands over its sheets in order, each as soon
// as it is done (so that a job of any length needs only a sheet or two of memory); sheets
// without ink are left out. False when the sink stopped it.
bool printJob(std::string_view job, const PageSink& sink);
bool printEpsonIbm(std::string_view job, const PageSink& sink);
bool printPcl(std::string_view job, const PageSink& sink);
// All the sheets of a job at once.
std::vector<PrintedPage> printJob(std::string_view job);

// The sheet as a PNG of one bit a pixel (black ink on white) with its resolution.
std::vector<unsigned char> pagePng(const PrintedPage& page);

// Where things go on the sheets, in their pixels.
namespace escp {
constexpr int kDotsPerInch = 216;            // the line-feed unit
constexpr int kSheetWidth = 1836, kSheetHeight = 2376;   // 8.5 x 11 inches, continuous paper
constexpr int kLeftEdge = 54;                // column 0 of the print line, 1/4 inch in
constexpr int kTopOfForm = 54;               // the top pin on the first line of a sheet
constexpr int kDefaultLineSpacing = 36;      // 1/6 inch
constexpr int kPinPitch = 3;                 // 1/72 inch
constexpr int kLineColumns = 480;            // 8 inches of single-density bit-image columns
constexpr int kColumnsPerCharacter = 6;      // 10 characters per inch
// Single density is 60 columns an inch, 3.6 pixels each: column c covers
// [columnLeft(c), columnLeft(c + 1)).
constexpr int columnLeft(int c) { return kLeftEdge + c * 18 / 5; }
}  // namespace escp

namespace pcl {
constexpr int kDotsPerInch = 300;
constexpr int kSheetWidth = 2550, kSheetHeight = 3300;   // letter
constexpr int kPageLeft = 75;                // the logical page starts 1/4 inch in
constexpr int kPageWidth = 2400;
constexpr int kTopMargin = 150;              // the first text line, 1/2 inch down
constexpr int kLineHeight = 50;              // 6 lines per inch
constexpr int kCharacterWidth = 30;          // 10 characters per inch
constexpr int kTextBottom = kTopMargin + 60 * kLineHeight;
}  // namespace pcl

}  // namespace pc
