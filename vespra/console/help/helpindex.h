// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page and topic index of the help file, built once per run, and the reading of its
// pages line by line from 512-byte blocks.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vespra {

class Platform;

// The help file's own file number while the help is open.
constexpr int kHelpFile = 17;
constexpr int kHelpBlockSize = 512;

// What the index can hold, and what the screen can show.
constexpr int kHelpPageCapacity = 100;    // pages after the menu page
constexpr int kHelpTopicCapacity = 29;
constexpr int kHelpMenuFirstRow = 11;     // the menu page lists the topics from this row,
constexpr int kHelpMenuLastRow = 23;      // down to this one (row 24 is blanked under a page)
constexpr int kHelpMenuTopics = kHelpMenuLastRow - kHelpMenuFirstRow + 1;
constexpr int kHelpPageRows = 24;
constexpr int kHelpLineWidth = 80;

// Things wrong with a help file, found while indexing it; the help tells the reader.
enum HelpProblem : uint16_t {
  kHelpNoPages = 1 << 0,        // no form feed at all
  kHelpNoTopics = 1 << 1,       // pages, but none begins a topic
  kHelpTooManyPages = 1 << 2,   // only the first kHelpPageCapacity are indexed
  kHelpTooManyTopics = 1 << 3,  // only the first kHelpTopicCapacity are indexed
  kHelpMenuFull = 1 << 4,       // more topics than the menu has rows for
  kHelpUnfinished = 1 << 5,     // the last page has no form feed after it
  kHelpLongLines = 1 << 6,      // lines over kHelpLineWidth characters are cut
  kHelpLongPages = 1 << 7,      // pages over kHelpPageRows lines are cut
};

struct HelpIndex {
  int16_t pageCount = 0;                  // pages after page 0
  // Block (from 1) and position in it (from 1) of the first character of pages 0-100.
  std::array<int32_t, kHelpPageCapacity + 1> pageBlock{}, pagePosition{};
  int16_t topicCount = 0;
  // topicFirstPage[t] for topics 1..topicCount, and [topicCount + 1] = pageCount + 1.
  std::array<int16_t, kHelpTopicCapacity + 2> topicFirstPage{};
  std::array<std::string, kHelpTopicCapacity + 1> topicNames;   // from 1, read off the menu page
  int16_t namesCaptured = 0;             // flag
  int16_t lastTopic = 0;                 // 0: none yet
  std::array<int16_t, kHelpTopicCapacity + 1> lastPage{};      // 0: none yet
  uint16_t problems = 0;                 // HelpProblem bits of the last indexing
};

extern HelpIndex helpIndex;

// Indexes the help file open as kHelpFile for 512-byte block access.
void indexHelpFile();

// The topics the menu offers: the index's topics, as far as the menu page has rows.
int16_t menuTopicCount(const HelpIndex& index);

// The help file read a block at a time; only the blocks asked for are read.
struct HelpBlocks {
  explicit HelpBlocks(Platform& p);
  int byteAt(int64_t offset);   // the byte at a file offset from 0; -1 at or past the end

  Platform& platform;
  int64_t length;
  int64_t block = 0;            // the block held, from 1; 0 none
  std::array<uint8_t, kHelpBlockSize> bytes{};
};

// One line of a page.
struct HelpLine {
  std::string text;       // at most kHelpLineWidth characters of it
  int64_t length = 0;     // its whole length
  int64_t next = 0;       // offset after its line end
  bool pageEnd = false;   // a form feed (or the end of the file) ended the page here
};

// The line at `offset`: up to a carriage return (with its line feed), a lone line feed, a
// form feed or the file's end. Text before a form feed on its line still belongs to the page.
HelpLine readHelpLine(HelpBlocks& blocks, int64_t offset);

// Offset from 0 of the first character of page k.
int64_t pageOffset(const HelpIndex& index, int k);

}  // namespace vespra
