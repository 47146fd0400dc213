// SPDX-License-Identifier: GPL-3.0-or-later
// Help files that do not keep to their form: the help says what is wrong, stays inside the
// file and the screen, and the program goes on.
#include <optional>
#include <random>

#include "tests/help/help_fixture.h"

namespace vespra::testing {
namespace {

// Builds help files with deliberate damage or odd sizes, runs the help on them with scripted keys,
// and checks the messages, the index counts and the screen. A test writes VESPRA.HLP first, queues
// its keys with script, and then calls runHelp; checks inside look run while the help waits, the
// others after it has returned. The index and the recorded row 25 texts outlive a single run, so a
// test that tries several files must empty what it compares.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement is not searched again. from must
  // not be empty, or the loop would never end.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

std::string manyTopics(int n) {
  std::vector<TopicPages> topics;
  for (int t = 1; t <= n; ++t) topics.push_back({"Topic " + std::to_string(t), 1});
  return helpFile(topics);
}

std::string linesPage(int lines, size_t width) {
  std::vector<std::string> l{kDoubleLine + " Long"};
  for (int i = 2; i <= lines; ++i) {
    std::string s = "line " + std::to_string(i) + " ";
    while (s.size() < width) s += char('a' + s.size() % 26);
    l.push_back(s);
  }
  return crlf(l);
}

// Pages of 30 lines of 100 characters, none of which begins a topic.
std::string untitledPages(int n) {
  std::string page;
  for (int i = 0; i < 30; ++i) page += std::string(100, 'x') + "\r\n";
  std::string out;
  for (int i = 0; i < n; ++i) out += page + kPageEnd;
  return out;
}

std::string told(const std::string& what) { return "Help file VESPRA.HLP" + what + " - press Enter:"; }

// Three pages follow the menu page, one for Alpha and two for Beta, so the index should hold 2
// topics and 3 pages.
const std::string kGood = helpFile({{"Alpha", 1}, {"Beta", 2}});

struct BrokenCase {
  const char* name;
  std::optional<std::string> file;   // none: no file at all
  // In the order they must appear; each is answered with one Enter.
  std::vector<std::string> messages;
  // Expected index counts. The menu page is not counted, and topics can exceed the 13 that the
  // menu shows.
  int topics, pages;
};

// Some counts need working out. A form feed ends a page even inside a line, so "abc\fdef" makes
// two pages under one topic. A lone mark after the end counts as a third topic and a fourth page.
// The menu page has 10 lines before its names: 14 topics make exactly 24 lines and bring no
// message about long pages, while 29 make 39 lines and do.
std::vector<BrokenCase> brokenCases() {
  return {
      {"missing", std::nullopt, {"Error reading file VESPRA.HLP - press Enter:"}, 0, 0},
      {"empty", "", {told(" has no pages.")}, 0, 0},
      {"no form feed", menuPage({"Alpha"}) + topicPage("Alpha", 1), {told(" has no pages.")}, 0, 0},
      {"no topic", crlf({"menu"}) + kPageEnd + crlf({"a page"}) + kPageEnd, {told(" has no topics.")}, 0, 1},
      // Nothing can be shown: the one note that says why.
      {"no topic, and pages too many, too long and too wide", crlf({"menu"}) + kPageEnd + untitledPages(101),
       {told(" has no topics.")}, 0, 100},
      {"no form feed, and a page too long and too wide", menuPage({"Alpha"}) + linesPage(40, 200),
       {told(" has no pages.")}, 0, 0},
      {"cut inside the last page", kGood.substr(0, kGood.size() - 10), {told(" ends inside a page.")}, 2, 3},
      {"a lone topic mark after the end", kGood + kDoubleLine, {told(" ends inside a page.")}, 3, 4},
      {"no line end after the last form feed", kGood.substr(0, kGood.size() - 2), {}, 2, 3},
      {"blank lines after the last form feed", kGood + "\r\n  \r\n", {}, 2, 3},
      {"line feeds only", replaceAll(kGood, "\r\n", "\n"), {}, 2, 3},
      {"carriage returns only", replaceAll(kGood, "\r\n", "\r"), {}, 2, 3},
      {"a form feed inside a line",
       menuPage({"Alpha"}) + kPageEnd + kDoubleLine + " A\r\nabc\fdef\r\n" + kPageEnd, {}, 1, 2},
      {"100 pages", helpFile({{"Alpha", 100}}), {}, 1, 100},
      {"101 pages", helpFile({{"Alpha", 101}}), {told(": only its first 100 pages are shown.")}, 1, 100},
      {"150 pages", helpFile({{"Alpha", 50}, {"Beta", 100}}),
       {told(": only its first 100 pages are shown.")}, 2, 100},
      {"13 topics", manyTopics(13), {}, 13, 13},
      {"14 topics", manyTopics(14), {told(": only 13 topics fit the menu.")}, 14, 14},
      {"29 topics", manyTopics(29),
       {told(": only 13 topics fit the menu."), told(": pages over 24 lines are cut.")}, 29, 29},
      {"35 topics", manyTopics(35),
       {told(": only its first 29 topics are shown."), told(": only 13 topics fit the menu."),
        told(": pages over 24 lines are cut.")},
       29, 29},
      {"a long line", menuPage({"Long"}) + kPageEnd + linesPage(5, 200) + kPageEnd,
       {told(": lines over 80 characters are cut.")}, 1, 1},
      {"a line of exactly 80", menuPage({"Long"}) + kPageEnd + linesPage(5, 80) + kPageEnd, {}, 1, 1},
      {"a long page", menuPage({"Long"}) + kPageEnd + linesPage(40, 20) + kPageEnd,
       {told(": pages over 24 lines are cut.")}, 1, 1},
      {"a page of exactly 24 lines", menuPage({"Long"}) + kPageEnd + linesPage(24, 20) + kPageEnd, {}, 1, 1},
  };
}

class BrokenHelpTest : public HelpTest {
 protected:
  // What the help told, without the key lines under its pages.
  std::vector<std::string> complaints() const {
    std::vector<std::string> out;
    for (const std::string& m : messages)
      if (m.rfind("Help file", 0) == 0 || m.rfind("Error", 0) == 0) out.push_back(m);
    return out;
  }
  // A look at a page of the help: the key line is there and the page did not scroll.
  Step pageIntact() {
    return look([this] {
      // A page that scrolled would have moved the key line up from row 25.
      EXPECT_EQ(textAt(25, 60, 20), "Esc/Enter: Help menu");
      EXPECT_EQ(uint8_t(plat->screenChar(1, 1)) == 205 || trimmedRow(1) != "", true);
    });
  }
};

TEST_F(BrokenHelpTest, Table) {
  for (const BrokenCase& c : brokenCases()) {
    SCOPED_TRACE(c.name);
    // The help keeps its index between runs, so without this a case would be judged by the file of
    // the case before.
    helpIndex = HelpIndex{};
    messages.clear();
    std::filesystem::remove(root / "cwd" / "VESPRA.HLP");
    if (c.file) writeHelp(*c.file);
    std::vector<Step> keys;
    // Only the first Enter has to wait for the load to finish; later messages appear after it.
    for (size_t i = 0; i < c.messages.size(); ++i) keys.push_back(i == 0 ? afterLoad(enter()) : enter());
    // Without topics there is no menu to leave, so the Enters for the messages are the whole
    // script.
    if (c.topics > 0) {
      // Into the first topic and through every page key, then the last topic of the menu.
      keys.push_back(enter());
      for (uint8_t k : {pc::scan::PgDn, pc::scan::PgDn, pc::scan::End, pc::scan::End, pc::scan::Home,
                        pc::scan::PgUp, pc::scan::Down}) {
        keys.push_back(pageIntact());
        keys.push_back(grey(k));
      }
      // Back to the menu; End then marks the last topic it shows.
      keys.push_back(escape());
      keys.push_back(grey(pc::scan::End));
      keys.push_back(enter());
      keys.push_back(grey(pc::scan::End));
      keys.push_back(pageIntact());
      keys.push_back(escape());
      // The first Escape returned to the menu, this one leaves the help.
      keys.push_back(escape());
    }
    script(keys);
    runHelp();
    EXPECT_TRUE(host.steps.empty());   // no key more or less than expected
    // Steps left by a failed case must not be played into the next one.
    host.steps.clear();
    EXPECT_EQ(complaints(), c.messages);
    EXPECT_EQ(helpIndex.topicCount, c.topics);
    EXPECT_EQ(helpIndex.pageCount, c.pages);
    EXPECT_EQ(plat->fileLength(kHelpFile), -1);
  }
}

TEST_F(BrokenHelpTest, CutLastPageIsShownAsFarAsItGoes) {
  // The last 10 bytes are the form-feed line (3), a line end (2) and " line" (5), so the final
  // page stops after "third".
  writeHelp(kGood.substr(0, kGood.size() - 10));
  std::vector<std::string> rows;
  script({afterLoad(enter()), typed('b'), enter(), grey(pc::scan::End), look([&] {
            for (int r = 1; r <= 4; ++r) rows.push_back(trimmedRow(r));
            EXPECT_EQ(textAt(25, 33, 20), std::string(20, ' '));   // the last page
          }),
          escape(), escape()});
  runHelp();
  EXPECT_EQ(rows, (std::vector<std::string>{"Beta continued", "Beta page 2", "third", ""}));
}

TEST_F(BrokenHelpTest, LongLinesAndPagesAreCutAtTheScreenEdges) {
  // Both the lines and the page are too long, so two Enters answer two messages and the third
  // opens the topic.
  writeHelp(menuPage({"Long"}) + kPageEnd + linesPage(40, 200) + kPageEnd);
  std::vector<std::string> rows;
  script({afterLoad(enter()), enter(), enter(), look([&] {
            for (int r = 1; r <= 25; ++r) rows.push_back(rowText(r));
          }),
          escape(), escape()});
  runHelp();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].substr(0, 6), kDoubleLine + " Long");
  // The first line takes 8 bytes: the mark, " Long" and CR LF.
  EXPECT_EQ(rows[1], linesPage(2, 200).substr(8, 80));     // line 2, its first 80 characters
  EXPECT_EQ(rows[2].substr(0, 7), "line 3 ");
  EXPECT_EQ(rows[23].substr(0, 8), "line 24 ");
  EXPECT_EQ(rows[24].substr(59, 20), "Esc/Enter: Help menu");
}

TEST_F(BrokenHelpTest, TopicsBeyondTheMenuAreReachedByPaging) {
  // The menu page has 10 + 20 = 30 lines, so besides the menu message there is one about long
  // pages, hence two Enters before End.
  writeHelp(manyTopics(20));
  int marked = 0;
  std::string page;
  script({afterLoad(enter()), enter(), grey(pc::scan::End), look([&] {
            for (int r = 11; r <= 25; ++r)
              if (plat->screenChar(r, 8) == 16) marked = r;
            EXPECT_EQ(textAt(23, 9, 21), "Topic 13             ");
            EXPECT_EQ(trimmedRow(24), "");
          }),
          enter(), grey(pc::scan::PgDn), look([&] { page = trimmedRow(2); }), escape(), escape()});
  runHelp();
  // Names start at row 11, so the thirteenth stands at 11 + 12 = 23.
  EXPECT_EQ(marked, 23);
  EXPECT_EQ(page, "Topic 14 page 1");
}

// The index is made once per run: a file cut short afterwards shows empty pages where its
// text is gone, and nothing is read past its end.
TEST_F(BrokenHelpTest, FileCutAfterIndexing) {
  writeHelp(helpFile({{"Alpha", 2}, {"Beta", 2}}));
  // This run only makes the index and leaves from the menu.
  script({afterLoad(escape())});
  runHelp();
  ASSERT_EQ(helpIndex.pageCount, 4);
  // The first ten lines take 29 bytes, so 40 bytes end after "Alp" in row 11 and every topic page
  // is gone.
  writeHelp(menuPage({"Alpha", "Beta"}).substr(0, 40));
  std::vector<std::string> rows;
  // No afterLoad here, since the index already exists and is not loaded again.
  script({typed('b'), enter(), grey(pc::scan::End), look([&] {
            rows = {trimmedRow(1), trimmedRow(2), trimmedRow(25)};
          }),
          escape(), escape()});
  runHelp();
  EXPECT_TRUE(host.steps.empty());
  const std::string keyLine = "PgUp/Home: Previous pages" + std::string(34, ' ') + "Esc/Enter: Help menu";
  EXPECT_EQ(rows, (std::vector<std::string>{"", "", keyLine}));
  EXPECT_TRUE(clearedBlack());
}

// Random damage to a good file, and random keys: the help always comes back, and its
// index stays inside the file.
TEST_F(BrokenHelpTest, Fuzz) {
  const std::string base = helpFile({{"Alpha", 3}, {"Beta", 2}, {"Gamma", 4}});
  const int rounds = 150;
  // The fixed seed gives the same damage and keys on each run of a build, so a failing round can
  // be repeated.
  std::mt19937 rng(20240611);
  const std::vector<Step> keyChoices = {
      enter(), escape(), typed(' '), typed('b'), keypad(pc::scan::F1), grey(pc::scan::Up),
      grey(pc::scan::Down), grey(pc::scan::PgUp), grey(pc::scan::PgDn), grey(pc::scan::Home),
      grey(pc::scan::End)};
  const char specials[] = {'\f', '\r', '\n', char(205), '\0', 'x'};
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    std::string file = base;
    const int damage = int(rng() % 6);
    // The bound is inclusive: damage is 0 to 5, which gives 1 to 6 changes.
    for (int d = 0; d <= damage; ++d) {
      // An earlier change may have emptied the file, and a remainder by zero must be avoided.
      // Otherwise at lies inside the file, as erase and the byte change need.
      const size_t at = file.empty() ? 0 : rng() % file.size();
      switch (rng() % 5) {
        case 0: file.resize(at); break;
        case 1: file.insert(at, 1, specials[rng() % sizeof specials]); break;
        case 2: if (!file.empty()) file.erase(at, 1 + rng() % 40); break;
        case 3: file.insert(at, std::string(1 + rng() % 300, char('A' + rng() % 26))); break;
        default: if (!file.empty()) file[at] = char(rng() % 256); break;
      }
    }
    writeHelp(file);
    helpIndex = HelpIndex{};
    std::vector<Step> keys;
    for (int k = 0; k < 30; ++k) keys.push_back(keyChoices[rng() % keyChoices.size()]);
    // Whatever the random keys left open, enough Escapes follow to get out; unused ones are
    // dropped after the run.
    for (int k = 0; k < 40; ++k) keys.push_back(escape());
    script(keys);
    runHelp();
    host.steps.clear();

    const HelpIndex& h = helpIndex;
    // The limits come first because the loops below use these counts as subscripts.
    ASSERT_GE(h.pageCount, 0);
    ASSERT_LE(h.pageCount, kHelpPageCapacity);
    ASSERT_GE(h.topicCount, 0);
    ASSERT_LE(h.topicCount, kHelpTopicCapacity);
    for (int k = 1; k <= h.pageCount; ++k) ASSERT_LT(pageOffset(h, k), int64_t(file.size()));
    for (int t = 1; t <= h.topicCount; ++t) {
      // The entry after the last topic closes its range, so t + 1 is valid for the last one too.
      // The undamaged base has 3 + 2 + 4 = 9 pages, giving first pages 1, 4 and 6 and the closing
      // entry 10.
      ASSERT_LT(h.topicFirstPage[size_t(t)], h.topicFirstPage[size_t(t + 1)]);
      ASSERT_EQ(uint8_t(file[size_t(pageOffset(h, h.topicFirstPage[size_t(t)]))]), 205);
    }
    if (h.topicCount > 0) {
      ASSERT_EQ(h.topicFirstPage[size_t(h.topicCount + 1)], h.pageCount + 1);
    }
    EXPECT_TRUE(clearedBlack());
  }
}

}  // namespace
}  // namespace vespra::testing
