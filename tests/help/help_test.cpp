// SPDX-License-Identifier: GPL-3.0-or-later
// The topic menu, the pages and their keys, the way back, and the instructions screen.
#include "tests/help/help_fixture.h"
#include "vespra/console/help/helppages.h"

namespace vespra::testing {
namespace {

const std::string kPrevious = "PgUp/Home: Previous pages";
const std::string kNext = "PgDn/End: Next pages";
const std::string kBack = "Esc/Enter: Help menu";

Step key(uint8_t scanCode) { return grey(scanCode); }

class HelpMenuTest : public HelpTest {
 protected:
  // Topic A: pages 1-2, B: pages 3-5, C: page 6.
  void SetUp() override {
    HelpTest::SetUp();
    writeHelp(helpFile({{"Alpha", 2}, {"Beta", 3}, {"Gamma", 1}}));
  }
  // The page on the screen, by what its second line says.
  std::string pageShown() const { return trimmedRow(2); }
  std::string highlighted() const {
    for (int r = 11; r <= 13; ++r)
      if (plat->screenChar(r, 8) == 16) return textAt(r, 9, 21);
    return "";
  }
  bool keyLineHas(int column, const std::string& text) const {
    return textAt(25, column, text.size()) == text;
  }
};

TEST_F(HelpMenuTest, LoadsOnceThenOffersTheTopicsOfTheMenuPage) {
  const double start = machine->clock.secondsSinceMidnight();
  std::string loading;
  double menuAt = 0;
  script({look([&] { loading = textAt(17, 34, 32); }),
          when([this] { return trimmedRow(1) == "Help menu"; }, look([&] {
            menuAt = machine->clock.secondsSinceMidnight();
            EXPECT_EQ(trimmedRow(1), "Help menu");
            EXPECT_EQ(highlighted(), "Alpha                ");
            // The items are the menu page's own text, columns 9-29.
            EXPECT_EQ(helpIndex.topicNames[1], "Alpha                ");
            EXPECT_EQ(helpIndex.topicNames[2], "Beta                 ");
            EXPECT_EQ(helpIndex.topicNames[3], "Gamma                ");
            EXPECT_EQ(textAt(12, 9, 28), "Beta                  (more)");
            EXPECT_EQ(foregroundAt(1, 1), 15);
            EXPECT_EQ(foregroundAt(12, 9), 11);
            EXPECT_EQ(backgroundAt(12, 9), 1);
            EXPECT_EQ(foregroundAt(11, 9), 0);
            EXPECT_EQ(backgroundAt(11, 9), 7);
            EXPECT_EQ(trimmedRow(24), "");
          })),
          escape()});
  showHelp("VESPRA.HLP");
  EXPECT_EQ(loading, "Initial Help load in progress...");
  EXPECT_GE(menuAt - start, 0.75);
  EXPECT_EQ(helpIndex.topicCount, 3);
  EXPECT_EQ(helpIndex.pageCount, 6);
  EXPECT_EQ((std::vector<int>(helpIndex.topicFirstPage.begin() + 1, helpIndex.topicFirstPage.begin() + 5)),
            (std::vector<int>{1, 3, 6, 7}));
  EXPECT_TRUE(clearedBlack());
  EXPECT_EQ(helpIndex.problems, 0);
  EXPECT_EQ(plat->fileLength(kHelpFile), -1);   // closed

  // The second time there is no load message and no wait.
  loading.clear();
  plat->clearScreen();
  script({look([&] { loading = textAt(17, 34, 32); }), escape()});
  showHelp("VESPRA.HLP");
  EXPECT_EQ(loading, std::string(32, ' '));
}

TEST_F(HelpMenuTest, PagesMoveAcrossTopicsAndHomeAndEndStayInTheChosenOne) {
  struct Expect {
    const char* page;
    bool previous, next;
  };
  std::vector<Step> steps;
  auto expect = [&](Expect e) {
    steps.push_back(look([this, e] {
      SCOPED_TRACE(e.page);
      EXPECT_EQ(pageShown(), e.page);
      EXPECT_EQ(keyLineHas(1, kPrevious), e.previous);
      EXPECT_EQ(keyLineHas(33, kNext), e.next);
      EXPECT_TRUE(keyLineHas(60, kBack));
    }));
  };
  steps.push_back(key(pc::scan::Down));
  steps.push_back(enter());
  expect({"Beta page 1", true, true});
  steps.push_back(look([this] {
    // The first line white on blue, the others light cyan on blue, blue to the row's end;
    // the key line dark blue on grey; the rows below the page black.
    EXPECT_EQ(foregroundAt(1, 1), 15);
    EXPECT_EQ(backgroundAt(1, 80), 1);
    EXPECT_EQ(foregroundAt(2, 1), 11);
    EXPECT_EQ(backgroundAt(3, 80), 1);
    EXPECT_EQ(backgroundAt(4, 1), 1);   // the blank row below the page
    EXPECT_EQ(backgroundAt(5, 1), 0);
    EXPECT_EQ(foregroundAt(25, 60), 1);
    EXPECT_EQ(backgroundAt(25, 60), 7);
  }));
  steps.push_back(key(pc::scan::End));
  expect({"Beta page 3", true, true});
  steps.push_back(key(pc::scan::End));   // already the topic's last page: nothing
  expect({"Beta page 3", true, true});
  steps.push_back(key(pc::scan::PgDn));
  expect({"Gamma page 1", true, false});
  steps.push_back(key(pc::scan::PgDn));   // no page after the last
  steps.push_back(key(pc::scan::Down));
  expect({"Gamma page 1", true, false});
  steps.push_back(key(pc::scan::Home));   // back to the topic chosen in the menu
  expect({"Beta page 1", true, true});
  steps.push_back(key(pc::scan::Up));
  expect({"Alpha page 2", true, true});
  steps.push_back(key(pc::scan::PgUp));
  expect({"Alpha page 1", false, true});
  steps.push_back(key(pc::scan::PgUp));
  steps.push_back(key(pc::scan::Home));
  steps.push_back(typed('x'));
  expect({"Alpha page 1", false, true});
  // Paged out of Beta: Beta is not remembered at a page of Alpha.
  steps.push_back(escape());
  steps.push_back(look([this] {
    EXPECT_EQ(trimmedRow(1), "Help menu");
    EXPECT_EQ(highlighted(), "Beta                 ");
    EXPECT_EQ(helpIndex.lastPage[2], 0);
  }));
  steps.push_back(enter());
  expect({"Beta page 1", true, true});
  steps.push_back(key(pc::scan::Down));
  expect({"Beta page 2", true, true});
  steps.push_back(typed(' '));
  steps.push_back(escape());
  script(steps);
  showHelp("VESPRA.HLP");
  EXPECT_EQ(helpIndex.lastPage[2], 4);
  EXPECT_EQ(helpIndex.lastTopic, 2);

  // Help opens again on the topic and page last read; F1 chooses like Enter.
  script({look([this] { EXPECT_EQ(highlighted(), "Beta                 "); }),
          keypad(pc::scan::F1), look([this] { EXPECT_EQ(pageShown(), "Beta page 2"); }), enter(),
          key(pc::scan::Up), key(pc::scan::Up), enter(),
          look([this] { EXPECT_EQ(pageShown(), "Alpha page 1"); }), enter(), escape()});
  showHelp("VESPRA.HLP");
  EXPECT_TRUE(host.steps.empty());
  EXPECT_EQ(helpIndex.lastTopic, 1);
}

TEST_F(HelpMenuTest, LettersMoveTheHighlightWithoutChoosing) {
  script({typed('g'), look([this] { EXPECT_EQ(highlighted(), "Gamma                "); }),
          typed('b'), look([this] { EXPECT_EQ(highlighted(), "Beta                 "); }),
          typed('z'), key(pc::scan::Up), key(pc::scan::Up),
          look([this] { EXPECT_EQ(highlighted(), "Alpha                "); }), escape()});
  showHelp("VESPRA.HLP");
  EXPECT_TRUE(host.steps.empty());
  EXPECT_EQ(helpIndex.lastTopic, 1);
}

// Text grown to `size` bytes with lines of dots.
std::string padded(std::string text, size_t size) {
  while (text.size() < size) {
    const size_t room = size - text.size();
    text += room <= 2 ? std::string(room, '.') : std::string(std::min<size_t>(room - 2, 60), '.') + "\r\n";
  }
  return text;
}

// The block arithmetic: a page start past byte 512 lies in the next block; a line split
// between two blocks is shown whole.
TEST_F(HelpTest, PagesAndLinesAcrossBlockBorders) {
  struct {
    int formFeedAt;   // position of the first form feed in the file, from 1
    int block, position;
  } const cases[] = {{509, 1, 512}, {510, 2, 1}, {511, 2, 2}, {512, 2, 3}, {513, 2, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formFeedAt);
    const std::string menu = padded(menuPage({"Only"}), size_t(c.formFeedAt - 1));
    writeHelp(menu + kPageEnd + kDoubleLine + " Only\r\nbody\r\n" + kPageEnd);
    helpIndex = HelpIndex{};
    ASSERT_TRUE(plat->openRecords(kHelpFile, "VESPRA.HLP", kHelpBlockSize));
    indexHelpFile();
    EXPECT_EQ(helpIndex.pageCount, 1);
    EXPECT_EQ(helpIndex.topicCount, 1);
    EXPECT_EQ(helpIndex.pageBlock[1], c.block);
    EXPECT_EQ(helpIndex.pagePosition[1], c.position);
    plat->close(kHelpFile);
  }

  // Page 1 starts at byte 504; its second line runs from byte 511 to 550.
  helpIndex = HelpIndex{};
  const std::string menu = padded(menuPage({"Only"}), 500);
  const std::string line = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
  writeHelp(menu + kPageEnd + kDoubleLine + " Only\r\n" + line + "\r\nend\r\n" + kPageEnd);
  std::string seen2, seen3;
  script({enter(), look([&] {
            seen2 = trimmedRow(2);
            seen3 = trimmedRow(3);
          }),
          escape(), escape()});
  showHelp("VESPRA.HLP");
  EXPECT_EQ(helpIndex.pagePosition[1], 504);
  EXPECT_EQ(seen2, line);
  EXPECT_EQ(seen3, "end");
}

TEST_F(HelpTest, MissingFileTellsTheReaderAndGoesOn) {
  script({enter()});
  showHelp("VESPRA.HLP");
  EXPECT_EQ(messages, (std::vector<std::string>{"Error reading file VESPRA.HLP - press Enter:"}));
  EXPECT_EQ(helpIndex.topicCount, 0);
  EXPECT_EQ(host.tones.size(), 2u);   // the error beep
  // Once the file is there, the next call finds it.
  writeHelp(helpFile({{"Alpha", 1}}));
  script({escape()});
  showHelp("VESPRA.HLP");
  EXPECT_EQ(helpIndex.topicCount, 1);
}

TEST_F(HelpTest, InstructionsScreen) {
  struct Row {
    int row;
    std::string text;
    int colour;
  };
  const std::string d(1, char(205));
  auto repeat = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  const Row rows[] = {
      {8, repeat(d, 21) + " Stellaro Instructions " + repeat(d, 20), 10},
      {10, "\xF9 The program begins at the Status screen.  Update your date,", 2},
      {11, "    time and location, or press H or F1 for the Help Menu.", 2},
      {12, "\xF9 Use the arrow and Enter keys to select commands from the Menu,", 2},
      {13, "    or just press the first letter of any command on the Menu.", 2},
      {14, "\xF9 The plot begins at what is actually overhead in the sky", 2},
      {15, "    based on the date, time, time zone and location.", 2},
      {17, repeat(d, 6) + "\x10 In the Plot mode press Esc or spacebar for a menu \x11" + repeat(d, 5), 10},
  };
  for (int mode : {12, 3}) {
    SCOPED_TRACE(mode);
    plat->setColours(7, 0);
    plat->clearScreen();
    plat->setColours(13, 5);
    showInstructions(int16_t(mode));
    for (const Row& r : rows) {
      EXPECT_EQ(textAt(r.row, 7, r.text.size()), r.text);
      EXPECT_EQ(foregroundAt(r.row, 7), mode == 3 ? 13 : r.colour);
      EXPECT_EQ(backgroundAt(r.row, 7), mode == 3 ? 5 : 0);
    }
    EXPECT_EQ(trimmedRow(9), "");
    EXPECT_EQ(trimmedRow(16), "");
  }
}

}  // namespace
}  // namespace vespra::testing
