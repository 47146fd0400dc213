// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/help/help.h"

#include <array>
#include <vector>

#include "vespra/console/help/helpindex.h"
#include "vespra/console/help/helppages.h"
#include "vespra/console/support.h"
#include "vespra/diskio/diskopen.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

constexpr double kSecondsPerDay = 86400;
constexpr double kLeastLoadSeconds = 0.75;   // the load message stays at least this long

// What the reader is told about a help file that does not keep to its form, one line each.
struct ProblemNote {
  uint16_t problem;
  const char* text;   // follows "Help file NAME"
};
constexpr std::array<ProblemNote, 8> kProblemNotes{{
    {kHelpNoPages, " has no pages."},
    {kHelpNoTopics, " has no topics."},
    {kHelpTooManyPages, ": only its first 100 pages are shown."},
    {kHelpTooManyTopics, ": only its first 29 topics are shown."},
    {kHelpMenuFull, ": only 13 topics fit the menu."},
    {kHelpUnfinished, " ends inside a page."},
    {kHelpLongLines, ": lines over 80 characters are cut."},
    {kHelpLongPages, ": pages over 24 lines are cut."},
}};

void tellProblems(const std::string& helpFileName) {
  // When nothing can be shown, only why: the other notes are about pages never shown.
  const bool nothingShown = helpIndex.topicCount == 0;
  for (const ProblemNote& n : kProblemNotes) {
    if (!(helpIndex.problems & n.problem)) continue;
    messageBox("Help file " + helpFileName + n.text, "", "");
    if (nothingShown) return;
  }
}

// Seconds since `start` by the time of day, across midnight.
double secondsSince(double start) {
  double s = platform().timer() - start;
  if (s < 0) s += kSecondsPerDay;
  return s;
}

void leaveHelp() {
  Platform& p = platform();
  setColour(0, 0);
  p.clearScreen();
  p.close(kHelpFile);
}

}  // namespace

void showHelp(const std::string& helpFileName) {
  Platform& p = platform();
  if (!diskOpen(kProgramDisk2, helpFileName, kHelpFile, kCheckRead)) return;
  if (!p.openRecords(kHelpFile, helpFileName, kHelpBlockSize)) {
    // Gone between the check and the open.
    messageBox("Error reading file " + helpFileName, "", "");
    return;
  }

  HelpIndex& h = helpIndex;
  // An index without topics is no index: a file that was fixed or changed disks is read again.
  if (h.topicCount == 0) {
    const double start = p.timer();
    p.locate(17, 34);
    p.print("Initial Help load in progress...");
    indexHelpFile();
    while (secondsSince(start) < kLeastLoadSeconds) p.idle();
    tellProblems(helpFileName);
    if (h.topicCount == 0) {
      leaveHelp();
      return;
    }
  }

  const int16_t topics = menuTopicCount(h);
  int16_t sel = h.lastTopic != 0 ? h.lastTopic : 1;
  for (;;) {
    int16_t page = 0;
    showHelpPage(page, 0);
    // The menu's items are what the menu page shows beside the highlight's place.
    if (!h.namesCaptured) {
      for (int t = 1; t <= topics; ++t) {
        std::string name;
        for (int c = 9; c <= 29; ++c) name.push_back(char(p.screenChar(kHelpMenuFirstRow + t - 1, c)));
        h.topicNames[size_t(t)] = name;
      }
      h.namesCaptured = -1;
    }
    const std::vector<std::string> items(h.topicNames.begin() + 1, h.topicNames.begin() + 1 + topics);
    if (!selectMenu(items, topics, sel,
        {.topRow = kHelpMenuFirstRow, .bottomRow = int16_t(kHelpMenuFirstRow + topics - 1),
         .leftCol = 9, .colWidth = 30, .noDraw = -1}))
      break;
    const int16_t t = sel;
    page = h.lastPage[size_t(t)] != 0 ? h.lastPage[size_t(t)] : h.topicFirstPage[size_t(t)];
    showHelpPage(page, t);
    if (page >= h.topicFirstPage[size_t(t)] && page <= h.topicFirstPage[size_t(t + 1)] - 1)
      h.lastPage[size_t(t)] = page;
  }
  h.lastTopic = sel;
  leaveHelp();
}

}  // namespace vespra
