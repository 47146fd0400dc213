// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/help/helpindex.h"

#include <algorithm>

#include "vespra/platform/platform.h"
#include "vespra/state/state.h"

namespace vespra {

HelpIndex helpIndex;

namespace {

constexpr int kFormFeed = 12, kCarriageReturn = 13, kLineFeed = 10;
constexpr int kTopicMark = 205;   // a double horizontal line begins a topic

// Anything but line ends, blanks and an end-of-file mark.
bool holdsText(HelpBlocks& blocks, int64_t offset) {
  for (int64_t o = offset; o < blocks.length; ++o) {
    const int c = blocks.byteAt(o);
    if (c != kCarriageReturn && c != kLineFeed && c != ' ' && c != '\t' && c != 26) return true;
  }
  return false;
}

// Lines longer than the screen is wide, or more of them than a page has rows for.
uint16_t pageProblems(HelpBlocks& blocks, int64_t offset) {
  uint16_t problems = 0;
  int rows = 0;
  for (;;) {
    const HelpLine line = readHelpLine(blocks, offset);
    if (!(line.pageEnd && line.length == 0)) {
      ++rows;
      if (line.length > kHelpLineWidth) problems |= kHelpLongLines;
    }
    if (line.pageEnd) break;
    offset = line.next;
  }
  if (rows > kHelpPageRows) problems |= kHelpLongPages;
  return problems;
}

}  // namespace

HelpBlocks::HelpBlocks(Platform& p) : platform(p), length(std::max<int64_t>(p.fileLength(kHelpFile), 0)) {}

int HelpBlocks::byteAt(int64_t offset) {
  if (offset < 0 || offset >= length) return -1;
  const int64_t b = offset / kHelpBlockSize + 1;
  if (b != block) {
    block = 0;
    if (!platform.readRecord(kHelpFile, b, bytes.data())) return -1;
    block = b;
  }
  return bytes[size_t(offset % kHelpBlockSize)];
}

HelpLine readHelpLine(HelpBlocks& blocks, int64_t offset) {
  HelpLine line;
  int64_t o = offset;
  for (;;) {
    const int c = blocks.byteAt(o);
    if (c < 0) {
      line.pageEnd = true;
      break;
    }
    ++o;
    if (c == kFormFeed) {
      line.pageEnd = true;
      break;
    }
    if (c == kCarriageReturn) {
      if (blocks.byteAt(o) == kLineFeed) ++o;
      break;
    }
    if (c == kLineFeed) break;
    if (line.text.size() < size_t(kHelpLineWidth)) line.text.push_back(char(c));
    ++line.length;
  }
  line.next = o;
  return line;
}

int64_t pageOffset(const HelpIndex& index, int k) {
  if (k < 0 || k > index.pageCount) return 0;
  return int64_t(index.pageBlock[size_t(k)] - 1) * kHelpBlockSize + index.pagePosition[size_t(k)] - 1;
}

int16_t menuTopicCount(const HelpIndex& index) {
  return int16_t(std::min<int>(index.topicCount, kHelpMenuTopics));
}

void indexHelpFile() {
  HelpIndex& h = helpIndex;
  h = HelpIndex{};
  HelpBlocks blocks(platform());

  // Every form feed ends a page; the next one begins after the form feed's line end. The
  // search for the next form feed begins one character after that page start. Once more
  // page starts are known than the index can hold, the rest of the file does not matter.
  constexpr size_t kEnoughStarts = kHelpPageCapacity + 3;   // page 0 and 102 form feeds
  std::vector<int64_t> starts{0};
  for (int64_t o = 0; o < blocks.length && starts.size() < kEnoughStarts; ++o) {
    if (blocks.byteAt(o) != kFormFeed) continue;
    int64_t start = o + 1;
    if (blocks.byteAt(start) == kCarriageReturn) ++start;
    if (blocks.byteAt(start) == kLineFeed) ++start;
    starts.push_back(start);
    o = start;
  }

  const int64_t formFeeds = int64_t(starts.size()) - 1;
  if (formFeeds == 0) {
    h.problems = kHelpNoPages;
    return;
  }
  // The last form feed ends the last page and starts none; text after it is a page that
  // was never finished (a file cut short), still worth showing.
  int64_t pages = formFeeds - 1;
  if (starts.size() < kEnoughStarts && holdsText(blocks, starts.back())) {
    pages = formFeeds;
    h.problems |= kHelpUnfinished;
  }
  if (pages > kHelpPageCapacity) {
    pages = kHelpPageCapacity;
    h.problems |= kHelpTooManyPages;
  }

  h.pageCount = int16_t(pages);
  for (int k = 0; k <= h.pageCount; ++k) {
    h.pageBlock[size_t(k)] = int32_t(starts[size_t(k)] / kHelpBlockSize + 1);
    h.pagePosition[size_t(k)] = int32_t(starts[size_t(k)] % kHelpBlockSize + 1);
  }
  for (int k = 1; k <= h.pageCount; ++k) {
    if (blocks.byteAt(starts[size_t(k)]) != kTopicMark) continue;
    if (h.topicCount == kHelpTopicCapacity) {
      // The index ends where a topic would begin that it cannot hold.
      h.pageCount = int16_t(k - 1);
      h.problems |= kHelpTooManyTopics;
      break;
    }
    ++h.topicCount;
    h.topicFirstPage[size_t(h.topicCount)] = int16_t(k);
  }
  h.topicFirstPage[size_t(h.topicCount + 1)] = int16_t(h.pageCount + 1);
  if (h.topicCount == 0) h.problems |= kHelpNoTopics;
  if (h.topicCount > kHelpMenuTopics) h.problems |= kHelpMenuFull;
  for (int k = 0; k <= h.pageCount; ++k) h.problems |= pageProblems(blocks, starts[size_t(k)]);
}

}  // namespace vespra
