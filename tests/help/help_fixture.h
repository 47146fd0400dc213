// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Help files made to measure, and a console with the help's index emptied for each test.
#include <fstream>
#include <string>
#include <vector>

#include "tests/console/console_fixture.h"
#include "vespra/console/help/help.h"
#include "vespra/console/help/helpindex.h"

namespace vespra::testing {

inline const std::string kDoubleLine(1, char(205));

// Lines ended by carriage return and line feed.
inline std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}
inline const std::string kPageEnd = "\f\r\n";

// Page 0: a title, then the topic names at rows 11 on, columns 9-29.
inline std::string menuPage(const std::vector<std::string>& names) {
  std::vector<std::string> lines{"Help menu"};
  while (lines.size() < 10) lines.push_back("");
  for (const std::string& n : names) {
    std::string name = n;
    name.resize(21, ' ');
    lines.push_back(std::string(8, ' ') + name + " (more)");
  }
  return crlf(lines);
}

// Page k of a topic: the first begins with the topic mark; each names itself on line 2.
inline std::string topicPage(const std::string& name, int k) {
  std::string first = k == 1 ? std::string(10, char(205)) + " " + name : name + " continued";
  return crlf({first, name + " page " + std::to_string(k), "third line"});
}

struct TopicPages {
  std::string name;
  int pages;
};

inline std::string helpFile(const std::vector<TopicPages>& topics) {
  std::vector<std::string> names;
  for (const TopicPages& t : topics) names.push_back(t.name);
  std::string s = menuPage(names) + kPageEnd;
  for (const TopicPages& t : topics)
    for (int k = 1; k <= t.pages; ++k) s += topicPage(t.name, k) + kPageEnd;
  return s;
}

class HelpTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    helpIndex = HelpIndex{};
    host.onIdle = [this](pc::Machine&) {
      std::string r = rowText(25);
      const size_t end = r.find_last_not_of(' ');
      r = end == std::string::npos ? "" : r.substr(0, end + 1);
      if (!r.empty() && (messages.empty() || messages.back() != r)) messages.push_back(r);
    };
  }
  void TearDown() override {
    helpIndex = HelpIndex{};
    ConsoleTest::TearDown();
  }
  void writeHelp(const std::string& bytes) {
    std::ofstream(root / "cwd" / "VESPRA.HLP", std::ios::binary) << bytes;
  }
  // A step that looks at the screen while the help waits, and presses nothing.
  static Step look(std::function<void()> f) {
    return [f](pc::Machine&) { f(); };
  }
  // A step that lets the help run on, pressing nothing, until cond holds; then `then`.
  struct When {
    HelpTest* test;
    std::function<bool()> cond;
    Step then;
    int tries = 0;
    void operator()(pc::Machine& m) const {
      if (cond()) return then(m);
      if (tries > 100000) throw OutOfInput{};
      When again = *this;
      ++again.tries;
      test->host.steps.push_front(again);
    }
  };
  Step when(std::function<bool()> cond, Step then) { return When{this, std::move(cond), std::move(then)}; }
  // `then` once the first load of the index is surely over (a key typed during it would be
  // read at once by what comes after).
  Step afterLoad(Step then) {
    return when([this] { return machine->clock.secondsSinceMidnight() - loadStart > 0.8; },
                std::move(then));
  }
  void runHelp() {
    loadStart = machine->clock.secondsSinceMidnight();
    showHelp("VESPRA.HLP");
  }
  // The text of a row without its trailing blanks.
  std::string trimmedRow(int row) const {
    std::string r = rowText(row);
    const size_t end = r.find_last_not_of(' ');
    return end == std::string::npos ? "" : r.substr(0, end + 1);
  }
  // Whole screen blank in colours 0 on 0.
  bool clearedBlack() const {
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c)
        if (plat->screenChar(r, c) != ' ' || foregroundAt(r, c) != 0 || backgroundAt(r, c) != 0)
          return false;
    return true;
  }

  double loadStart = 0;
  std::vector<std::string> messages;   // row 25 as it changed, without trailing blanks
};

}  // namespace vespra::testing
