// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/help/helppages.h"

#include <string>

#include "vespra/console/help/helpindex.h"
#include "vespra/console/keyscan.h"
#include "vespra/console/support.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Draws help pages and lets the reader step through them. showHelpPage alternates drawPage and
// helpPager: the pager changes `page` by reference and the loop draws the new one. Both work from
// helpIndex, so indexHelpFile has to run first and the file must still be open.
const std::string kBlankRow(kHelpLineWidth, ' ');

namespace key {
constexpr int Home = 71, Up = 72, PgUp = 73, End = 79, Down = 80, PgDn = 81;
}

// A clear screen, then the page's lines from the top: the first white on blue, the others
// light cyan on blue, each row blue to its end. Leaves the cursor on the row below the page.
void drawPage(int16_t page) {
  Platform& p = platform();
  setColour(15, 0);
  p.clearScreen();
  setColour(15, 1);
  HelpBlocks blocks(p);
  int64_t offset = pageOffset(helpIndex, page);
  int row = 1;
  for (;;) {
    const HelpLine line = readHelpLine(blocks, offset);
    // A form feed alone on its line takes up no row. Rows past 24 are dropped, but reading goes on
    // to the page's end.
    if (!(line.pageEnd && line.length == 0) && row <= kHelpPageRows) {
      p.locate(row, 1);
      p.print(line.text);
      p.print(kBlankRow.substr(line.text.size()));
      ++row;
      setColour(11, 1);
    }
    if (line.pageEnd) break;
    offset = line.next;
  }
  p.locate(row, 1);
}

}  // namespace

void showHelpPage(int16_t& page, int16_t topic) {
  Platform& p = platform();
  for (;;) {
    drawPage(page);
    // Page 0 returns without waiting for a key.
    if (page == 0) break;
    int32_t nextBlock = 0, nextPosition = 0;
    int16_t action = kHelpBackToMenu;
    helpPager(page, topic, nextBlock, nextPosition, action);
    if (action == kHelpBackToMenu) break;
  }
  p.locate(24, 1);
  p.print(kBlankRow);
}

void helpPager(int16_t& page, int16_t topic, int32_t& nextBlock, int32_t& nextPosition,
               int16_t& action) {
  Platform& p = platform();
  const HelpIndex& h = helpIndex;
  // Needs the cursor where drawPage left it, and its blue background, so it comes before the
  // colour change. After a full 24-row page this is row 25.
  p.print(kBlankRow);
  setColour(1, 7);
  if (page > 1) {
    p.locate(25, 1);
    p.print("PgUp/Home: Previous pages");
  }
  if (page < h.pageCount) {
    p.locate(25, 33);
    p.print("PgDn/End: Next pages");
  }
  p.locate(25, 60);
  p.print("Esc/Enter: Help menu");

  // Home and End index topicFirstPage by topic, so they do nothing for a topic outside the index.
  const bool inTopic = topic >= 1 && topic <= h.topicCount;
  for (;;) {
    const std::string k = waitKey();
    if (k == "\x1B" || k == "\r" || k == " ") {
      action = kHelpBackToMenu;
      return;
    }
    if (k.size() != 2 || k[0] != 0) continue;
    int next = page;
    switch (uint8_t(k[1])) {
      case key::PgDn:
      case key::Down:
        if (page < h.pageCount) next = page + 1;
        break;
      case key::PgUp:
      case key::Up:
        if (page > 1) next = page - 1;
        break;
      case key::Home:
        if (page > 1 && inTopic) next = h.topicFirstPage[size_t(topic)];
        break;
      case key::End:
        // The entry after the last topic holds pageCount + 1, so this works there too: with 6
        // pages and topics starting at 1 and 4, End goes to page 3 or 6.
        if (page < h.pageCount && inTopic) next = h.topicFirstPage[size_t(topic + 1)] - 1;
        break;
      default: break;
    }
    if (next == page || next < 1 || next > h.pageCount) continue;
    page = int16_t(next);
    nextBlock = h.pageBlock[size_t(page)];
    nextPosition = h.pagePosition[size_t(page)];
    action = kHelpNewPage;
    return;
  }
}

}  // namespace vespra
