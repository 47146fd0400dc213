// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped VESPRA.HLP keeps to the form the help reads: CR LF lines, pages ended by a
// form-feed line, the menu page listing exactly the topics, every page fitting the screen.
#include <fstream>
#include <sstream>

#include "tests/help/help_fixture.h"

namespace vespra::testing {
namespace {

std::string shippedHelp() {
  std::ifstream in(std::string(DATA_DIR) + "/VESPRA.HLP", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> splitLines(const std::string& page) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < page.size();) {
    const size_t end = page.find("\r\n", at);
    lines.push_back(page.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The title of a topic's first line, between its runs of double lines.
std::string topicTitle(const std::string& line) {
  std::string s;
  for (char c : line) s += uint8_t(c) == 205 ? ' ' : c;
  return trimmed(s);
}

struct Shipped {
  std::vector<std::vector<std::string>> pages;   // page 0 first, as lines
};

Shipped readShipped() {
  const std::string file = shippedHelp();
  Shipped s;
  EXPECT_GT(file.size(), 0u) << "no " << DATA_DIR << "/VESPRA.HLP";
  EXPECT_EQ(file.substr(file.size() - 3), "\f\r\n") << "the file ends with a form-feed line";
  for (size_t at = 0; at < file.size();) {
    const size_t end = file.find("\f\r\n", at);
    if (end == std::string::npos) break;
    s.pages.push_back(splitLines(file.substr(at, end - at)));
    at = end + 3;
  }
  return s;
}

TEST(ShippedHelpFile, EveryByteAndLineKeepsToTheForm) {
  const std::string file = shippedHelp();
  for (size_t i = 0; i < file.size(); ++i) {
    const auto c = uint8_t(file[i]);
    SCOPED_TRACE(i);
    if (c == '\r') {
      ASSERT_EQ(file[i + 1], '\n');
    } else if (c == '\n') {
      ASSERT_EQ(file[i - 1], '\r');
    } else if (c == '\f') {
      // Only a line of its own.
      ASSERT_TRUE(i == 0 || file[i - 1] == '\n');
      ASSERT_EQ(file.substr(i + 1, 2), "\r\n");
    } else {
      ASSERT_TRUE(c >= 32 && c != 127 && c != 255) << "character " << int(c);
    }
  }
}

TEST(ShippedHelpFile, PagesFitTheScreenAndTheIndex) {
  const Shipped s = readShipped();
  ASSERT_GE(s.pages.size(), 2u);
  EXPECT_LE(s.pages.size() - 1, size_t(kHelpPageCapacity));
  for (size_t k = 0; k < s.pages.size(); ++k) {
    SCOPED_TRACE("page " + std::to_string(k));
    EXPECT_LE(s.pages[k].size(), size_t(kHelpPageRows));
    EXPECT_FALSE(s.pages[k].empty());
    for (const std::string& l : s.pages[k]) EXPECT_LE(l.size(), size_t(kHelpLineWidth)) << l;
  }
  // No page before the first topic: every page belongs to one.
  EXPECT_EQ(uint8_t(s.pages[1][0][0]), 205);
}

TEST(ShippedHelpFile, MenuPageListsExactlyTheTopics) {
  const Shipped s = readShipped();
  std::vector<std::string> titles;
  for (size_t k = 1; k < s.pages.size(); ++k)
    if (uint8_t(s.pages[k][0][0]) == 205) titles.push_back(topicTitle(s.pages[k][0]));
  ASSERT_GE(titles.size(), 12u);
  ASSERT_LE(titles.size(), size_t(kHelpMenuTopics));

  const std::vector<std::string>& menu = s.pages[0];
  std::vector<std::string> names;
  for (size_t row = kHelpMenuFirstRow; row <= menu.size(); ++row) {
    std::string line = menu[row - 1];
    line.resize(80, ' ');
    const std::string name = trimmed(line.substr(8, 21));
    if (row <= kHelpMenuFirstRow + titles.size() - 1) {
      SCOPED_TRACE(row);
      EXPECT_EQ(line[7], ' ') << "column 8 holds the menu's marker";
      EXPECT_NE(name, "");
      names.push_back(name);
    } else {
      EXPECT_EQ(name, "") << "row " << row << " is below the topics";
    }
  }
  EXPECT_EQ(names, titles);
  // A letter moves to the first topic beginning with it: each letter leads to one topic.
  std::string letters;
  for (const std::string& n : names) {
    EXPECT_EQ(letters.find(n[0]), std::string::npos) << n;
    letters += n[0];
  }
}

// The program reads it as written: no complaint, the same pages and topics.
TEST_F(HelpTest, ShippedFileIndexesWithoutComplaint) {
  const std::string file = shippedHelp();
  writeHelp(file);
  ASSERT_TRUE(plat->openRecords(kHelpFile, "VESPRA.HLP", kHelpBlockSize));
  indexHelpFile();
  plat->close(kHelpFile);
  const Shipped s = readShipped();
  EXPECT_EQ(helpIndex.problems, 0);
  EXPECT_EQ(helpIndex.pageCount, int(s.pages.size()) - 1);
  int topics = 0;
  for (size_t k = 1; k < s.pages.size(); ++k) topics += uint8_t(s.pages[k][0][0]) == 205;
  EXPECT_EQ(helpIndex.topicCount, topics);
}

}  // namespace
}  // namespace vespra::testing
