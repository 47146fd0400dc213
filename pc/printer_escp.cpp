// SPDX-License-Identifier: GPL-3.0-or-later
// The Epson/IBM dot-matrix printer: line spacing (ESC "3" n), single-density bit image
// (ESC "K"), carriage return, line feed, form feed and text, on continuous paper.
#include <algorithm>
#include <deque>

#include "pc/display/display.h"
#include "pc/printer_page.h"

namespace pc {
namespace {

using namespace escp;

// Ink reaches at most this far above the head (the top of a character).
constexpr int kReachAbove = 4;

// The paper as one long roll; y counts from the top of the first sheet. Only the sheets
// near the head are kept: once the head has left a sheet for good it goes to the sink.
class PaperRoll {
 public:
  explicit PaperRoll(const PageSink& sink) : sink_(sink) {}

  void fill(int x, int64_t y, int w, int h) {
    for (int64_t r = y; r < y + h; ++r) {
      const int64_t sheet = r / kSheetHeight;
      if (r < 0 || sheet < first_) continue;
      while (first_ + int64_t(open_.size()) <= sheet) open_.emplace_back(kSheetWidth, kSheetHeight, kDotsPerInch);
      open_[size_t(sheet - first_)].fill(x, int(r % kSheetHeight), w, 1);
    }
  }
  // The head is at y: nothing above y - kReachAbove is printed any more.
  bool advance(int64_t headY) {
    const int64_t settled = headY - kReachAbove;
    while (!open_.empty() && (first_ + 1) * kSheetHeight <= settled) {
      if (!emitFront()) return false;
    }
    if (open_.empty() && settled > 0) first_ = std::max(first_, settled / kSheetHeight);
    return true;
  }
  bool finish() {
    while (!open_.empty())
      if (!emitFront()) return false;
    return true;
  }

 private:
  bool emitFront() {
    const bool ok = !open_.front().marked || sink_(open_.front());
    open_.pop_front();
    ++first_;
    return ok;
  }

  const PageSink& sink_;
  std::deque<PrintedPage> open_;
  int64_t first_ = 0;   // the sheet open_.front() is
};

struct Head {
  int column = 0;                          // in bit-image columns from the left of the line
  int64_t y = kTopOfForm;                  // the top pin, on the roll
  int lineSpacing = kDefaultLineSpacing;   // in 1/216 inch
};

// The printer's text: the PC's 8x16 characters, two pixels a dot, over the top pins.
void printCharacter(PaperRoll& paper, const Head& head, uint8_t ch) {
  const Font& font = font8x16();
  const uint8_t* glyph = font.glyph(ch);
  const int left = columnLeft(head.column) + 2;
  const int64_t top = head.y - kReachAbove;
  for (int row = 0; row < font.height; ++row)
    for (int bit = 0; bit < 8; ++bit)
      if (glyph[row] & (0x80 >> bit)) paper.fill(left + 2 * bit, top + 2 * row, 2, 2);
}

void printColumn(PaperRoll& paper, const Head& head, int column, uint8_t pins) {
  if (column >= kLineColumns) return;   // beyond the line: the printer drops it
  const int x = columnLeft(column), w = columnLeft(column + 1) - x;
  for (int pin = 0; pin < 8; ++pin)
    if (pins & (0x80 >> pin)) paper.fill(x, head.y + pin * kPinPitch, w, kPinPitch);
}

}  // namespace

bool printEpsonIbm(std::string_view job, const PageSink& sink) {
  PaperRoll paper(sink);
  Head head;
  const size_t n = job.size();
  auto byteAt = [&](size_t i) { return i < n ? uint8_t(job[i]) : uint8_t(0); };
  for (size_t i = 0; i < n;) {
    const uint8_t b = uint8_t(job[i]);
    if (b == 27) {
      const uint8_t command = byteAt(i + 1);
      if (command == '3') {
        head.lineSpacing = byteAt(i + 2);
        i += 3;
      } else if (command == 'K') {
        const size_t count = size_t(byteAt(i + 2)) | size_t(byteAt(i + 3)) << 8;
        const size_t data = i + 4;
        for (size_t c = 0; c < count && data + c < n; ++c)
          printColumn(paper, head, head.column + int(c), uint8_t(job[data + c]));
        head.column = int(std::min<size_t>(size_t(head.column) + count, kLineColumns));
        i = data + count;
      } else {
        i += 2;   // a command this printer does not know
      }
      continue;
    }
    ++i;
    switch (b) {
      case 13:
        head.column = 0;
        break;
      case 10:
        head.y += head.lineSpacing;
        if (!paper.advance(head.y)) return false;
        break;
      case 12:   // to the next top of form
        head.y = ((head.y - kTopOfForm) / kSheetHeight + 1) * kSheetHeight + kTopOfForm;
        head.column = 0;
        if (!paper.advance(head.y)) return false;
        break;
      default:
        if (b < 32 || b == 127) break;
        if (head.column + kColumnsPerCharacter > kLineColumns) {   // a full line prints and feeds
          head.column = 0;
          head.y += head.lineSpacing;
          if (!paper.advance(head.y)) return false;
        }
        printCharacter(paper, head, b);
        head.column += kColumnsPerCharacter;
    }
  }
  return paper.finish();
}

}  // namespace pc
