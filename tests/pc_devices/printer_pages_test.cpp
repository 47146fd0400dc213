// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in printer: where the dots, lines and characters of a job land on its sheets.
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "pc/png.h"
#include "pc/printer_page.h"

namespace {

using namespace std::string_literals;

// Builds print jobs as raw byte strings, hands them to pc::printJob and checks the ink on the
// sheets that come back. The Epson tests sample pins at 216 dots an inch, the LaserJet tests
// raster dots and character cells at 300, both through page.at(). Comparing the ink of a whole
// sheet with a computed total shows that nothing landed elsewhere. The last two tests check which
// printer a job's sequences select, and that a sheet survives PNG encoding and decoding.
const std::string ESC = "\x1b";

// The eight pins of a bit-image column on a line whose top pin is at y, read at the middle
// of each dot: the top pin as the most significant bit.
int epsonPins(const pc::PrintedPage& page, int column, int y) {
  const int x = (pc::escp::columnLeft(column) + pc::escp::columnLeft(column + 1)) / 2;
  int pins = 0;
  for (int k = 0; k < 8; ++k)
    if (page.at(x, y + k * pc::escp::kPinPitch + 1)) pins |= 0x80 >> k;
  return pins;
}

std::string bitImage(const std::string& columns) {
  // The count goes low byte first, so four columns give 04 00. Adding both as single chars keeps
  // the zero byte in the job.
  return ESC + "K" + char(columns.size() % 256) + char(columns.size() / 256) + columns;
}

size_t inkCount(const pc::PrintedPage& page) {
  size_t n = 0;
  for (const std::vector<uint8_t>& row : page.ink)
    for (uint8_t v : row) n += size_t(std::popcount(v));
  return n;
}

TEST(EpsonPrinter, BitImageColumnsPrintOnThePinsAndLinesAdvanceByTheSpacing) {
  const int top = pc::escp::kTopOfForm;
  // The s suffix keeps the zero bytes of the image data; without it the second image would be
  // empty.
  const auto pages = pc::printJob(ESC + "3\x16" + bitImage("\x81\x40\x00\xff"s) + "\r\n" + bitImage("\x00\x18"s));
  ASSERT_EQ(pages.size(), 1u);
  const pc::PrintedPage& page = pages[0];
  EXPECT_EQ(page.dotsPerInch, 216);
  EXPECT_EQ(epsonPins(page, 0, top), 0x81);
  EXPECT_EQ(epsonPins(page, 1, top), 0x40);
  EXPECT_EQ(epsonPins(page, 2, top), 0x00);
  EXPECT_EQ(epsonPins(page, 3, top), 0xff);
  EXPECT_EQ(epsonPins(page, 1, top + 22), 0x18) << "ESC 3 22: the next line 22/216 inch down";
  // Each dot is one column wide (60 an inch) and one pin high (72 an inch), nothing more.
  const int dotsInColumn[4] = {2, 1 + 2, 0, 8};
  size_t area = 0;
  for (int c = 0; c < 4; ++c)
    area += size_t(pc::escp::columnLeft(c + 1) - pc::escp::columnLeft(c)) * pc::escp::kPinPitch * dotsInColumn[c];
  // Column 1 has one pin from 0x40 and two from 0x18 on the second line. The lines are 22 rows
  // apart and eight pins are 24 rows high, but no dots overlap here, so the areas simply add up.
  EXPECT_EQ(inkCount(page), area);
}

TEST(EpsonPrinter, FormFeedStartsTheNextSheetAndBlankSheetsAreLeftOut) {
  EXPECT_TRUE(pc::printJob("\f\f\r\n\f").empty());
  const auto pages = pc::printJob(bitImage("\x80") + "\f" + "\f" + bitImage("\x01") + "\f");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(epsonPins(pages[0], 0, pc::escp::kTopOfForm), 0x80);
  // The job has no carriage return, so finding this mark at column 0 also shows that a form feed
  // takes the head back to the left.
  EXPECT_EQ(epsonPins(pages[1], 0, pc::escp::kTopOfForm), 0x01);
}

TEST(EpsonPrinter, ThePaperIsOneRollAcrossTheSheets) {
  // The head 6 rows above the end of the first sheet: two pins on it, six on the next.
  const int feeds = pc::escp::kSheetHeight - 6 - pc::escp::kTopOfForm;
  const auto pages = pc::printJob(ESC + "3\x01" + std::string(size_t(feeds), '\n') + bitImage("\xff"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(epsonPins(pages[0], 0, pc::escp::kSheetHeight - 6) & 0xC0, 0xC0);
  // The column starts 6 rows above this sheet, so its first two pins fall at -6 and -3 and must
  // read as no ink: 0xff becomes 0x3F.
  EXPECT_EQ(epsonPins(pages[1], 0, -6), 0x3F);
  // However far the paper runs, only the sheets with ink come out, one at a time.
  const auto far = pc::printJob(ESC + "3\xff" + std::string(1000000, '\n') + bitImage("\x80"));
  ASSERT_EQ(far.size(), 1u);
  EXPECT_EQ(inkCount(far[0]), size_t(pc::escp::columnLeft(1) - pc::escp::columnLeft(0)) * 3);
}

TEST(EpsonPrinter, TextPrintsTenCharactersAnInchAndWrapsAtTheEndOfTheLine) {
  const auto pages = pc::printJob(std::string(80, 'X') + "Y");
  ASSERT_EQ(pages.size(), 1u);
  const pc::PrintedPage& page = pages[0];
  auto cellInk = [&](int column, int lineTop) {
    int n = 0;
    for (int y = lineTop - 4; y < lineTop + 28; ++y)
      for (int x = pc::escp::columnLeft(6 * column); x < pc::escp::columnLeft(6 * column + 6); ++x) n += page.at(x, y);
    return n;
  };
  const int top = pc::escp::kTopOfForm, next = top + pc::escp::kDefaultLineSpacing;
  EXPECT_GT(cellInk(0, top), 0);
  EXPECT_GT(cellInk(79, top), 0);
  EXPECT_EQ(cellInk(0, top), cellInk(79, top));
  EXPECT_GT(cellInk(0, next), 0) << "the 81st character starts the next line";
  EXPECT_NE(cellInk(0, next), cellInk(0, top)) << "Y is not X";
  EXPECT_EQ(cellInk(1, next), 0);
}

// ---- the LaserJet

int laserDot(const pc::PrintedPage& page, int row, int dot, int size = 4) {
  // A dot of 75 an inch is 4 x 4 pixels at 300 an inch. Adding size / 2 reads inside it, away from
  // its edges; with size 1 it adds 0.
  return page.at(pc::pcl::kPageLeft + dot * size + size / 2, pc::pcl::kTopMargin + row * size + size / 2);
}

TEST(LaserJet, RasterRowsAreDotsOfTheResolutionDownThePage) {
  const std::string start = ESC + "*t75R" + ESC + "*rA";
  // The second ESC *rA comes in the middle of the image and must not go back to the top: the 0xff
  // row is expected as row 2, below the empty one.
  const auto pages = pc::printJob(start + ESC + "*b2W\x80\x01" + ESC + "*b0W" + ESC + "*rA" + ESC + "*b1W\xff" +
                                  ESC + "*rB\f");
  ASSERT_EQ(pages.size(), 1u);
  const pc::PrintedPage& page = pages[0];
  EXPECT_EQ(page.dotsPerInch, 300);
  EXPECT_TRUE(laserDot(page, 0, 0));
  EXPECT_FALSE(laserDot(page, 0, 1));
  EXPECT_TRUE(laserDot(page, 0, 15));
  for (int d = 0; d < 8; ++d) EXPECT_FALSE(laserDot(page, 1, d)) << "an empty row is a blank row";
  for (int d = 0; d < 8; ++d) EXPECT_TRUE(laserDot(page, 2, d));
  EXPECT_EQ(inkCount(page), size_t(10 * 16)) << "ten dots of 4 x 4 pixels";

  const auto fine = pc::printJob(ESC + "*t300R" + ESC + "*r0A" + ESC + "*b1W\xff" + ESC + "*rB");
  ASSERT_EQ(fine.size(), 1u);
  EXPECT_EQ(inkCount(fine[0]), 8u);
  EXPECT_TRUE(laserDot(fine[0], 0, 7, 1));
}

TEST(LaserJet, RasterDataIsNeverReadAsCommands) {
  const auto pages = pc::printJob(ESC + "*rA" + ESC + "*b4W" + ESC + "E\f\r" + ESC + "*rB\f");
  ASSERT_EQ(pages.size(), 1u);
  // The four data bytes have 4, 3, 2 and 3 bits set: 12 dots, or 192 pixels. The factor 16 holds
  // because a job that sets no resolution gets 75 dots an inch.
  EXPECT_EQ(inkCount(pages[0]), size_t(std::popcount(27u) + std::popcount(unsigned('E')) + 2 + 3) * 16);
}

TEST(LaserJet, TextLinesCursorAndSheets) {
  // Text, then raster graphics from the cursor (ESC *r1A) on the same line.
  const auto pages = pc::printJob("AB" + ESC + "*r1A" + ESC + "*b1W\x80" + ESC + "*rB" + "\f\f" + "C\r\nD" +
                                  ESC + "E" + "E" + std::string(60, '\n') + "F");
  ASSERT_EQ(pages.size(), 4u) << "FF, reset and the 61st line each start a sheet; the blank one is left out";
  EXPECT_TRUE(pages[0].at(pc::pcl::kPageLeft + 2 * pc::pcl::kCharacterWidth + 1, pc::pcl::kTopMargin + 1));
  auto lineInk = [](const pc::PrintedPage& p, int line) {
    int n = 0;
    for (int y = 0; y < pc::pcl::kLineHeight; ++y)
      for (int x = 0; x < pc::pcl::kCharacterWidth; ++x)
        n += p.at(pc::pcl::kPageLeft + x, pc::pcl::kTopMargin + line * pc::pcl::kLineHeight + y);
    return n;
  };
  EXPECT_GT(lineInk(pages[1], 0), 0);
  EXPECT_GT(lineInk(pages[1], 1), 0) << "CR LF: the next line at its left";
  EXPECT_GT(lineInk(pages[2], 0), 0);
  EXPECT_GT(lineInk(pages[3], 0), 0);
}

TEST(PrinterLanguage, TheJobSaysWhichPrinterItIsFor) {
  const std::pair<std::string, pc::PrinterLanguage> cases[] = {
      {ESC + "3\x18" + ESC + "*t75R", pc::PrinterLanguage::Pcl},
      {"text" + ESC + "&l0O", pc::PrinterLanguage::Pcl},
      {ESC + "3*" + bitImage(ESC + "*rA") + "\r\n", pc::PrinterLanguage::EpsonIbm},
      {"plain text\r\n\f", pc::PrinterLanguage::EpsonIbm},
  };
  // A PCL sequence decides even after an Epson one or plain text. In the third job '*' is the
  // argument of ESC 3 and ESC *rA is four bytes of image data, so neither may count as PCL.
  for (const auto& [job, language] : cases) EXPECT_EQ(pc::printerLanguage(job), language);
}

TEST(PrintedPage, PngKeepsEveryDotAndTheResolution) {
  pc::PrintedPage page(21, 5, 300);
  page.fill(0, 0, 1, 1);
  page.fill(9, 2, 12, 3);
  pc::PngImage image;
  ASSERT_TRUE(pc::decodePng(pc::pagePng(page), image));
  EXPECT_EQ(image.width, 21);
  EXPECT_EQ(image.height, 5);
  EXPECT_EQ(image.dotsPerInch, 300);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 21; ++x) {
      // The pixels start one byte into the row, after PNG's filter byte, and a set bit is white,
      // the reverse of ink. Pixel 9 is bit 0x40 of the second pixel byte.
      const bool white = image.rows[size_t(y) * image.rowBytes() + 1 + size_t(x / 8)] & (0x80 >> (x % 8));
      EXPECT_EQ(!white, page.at(x, y)) << x << "," << y;
    }
}

}  // namespace
