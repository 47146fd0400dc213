// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/console/support.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "pc/machine.h"
#include "tests/console/console_fixture.h"
#include "vespra/console/numberfield.h"

namespace vespra::testing {
namespace {

// Drives the console helpers, mostly with scripted keys, and checks what they return, what they
// leave on the screen and which tones they sound. In the interactive tests the keys go to script
// before the call, and an empty host.steps afterwards shows that the call took the whole list.
// Screens that are gone by the time a call returns, such as message boxes, are sampled from
// host.onIdle while the helper waits. Many cases sit in tables, so the loops reset state that
// could leak from one row into the next. Flags and yes/no results use -1 for true and 0 for false.
std::string ext(uint8_t scan) { return std::string(1, '\0') + char(scan); }
const std::string kEsc(1, '\x1B');

using SupportTest = ConsoleTest;

// ---- keyCode and cursorStep

TEST(KeyCode, Table) {
  // Digits 1 to 9 give their character code and a two-byte extended key gives its scan code, so
  // ext(72) is 72. "0" is refused although its neighbours are accepted, and of the codes above 127
  // tried here just 0xC8 passes.
  struct {
    std::string key;
    int code;
  } const cases[] = {
      {"1", 49}, {"5", 53}, {"9", 57}, {"0", -1}, {"A", -1}, {"\r", -1}, {"\x1B", -1},
      {" ", -1}, {"\xC8", 200}, {"\xC9", -1}, {"\xFA", -1}, {ext(72), 72}, {ext(59), 59},
      {ext(83), 83}, {"", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.key));
    EXPECT_EQ(keyCode(c.key), c.code);
  }
}

TEST_F(SupportTest, CursorStepTable) {
  viewState.W = 640;
  viewState.H = 480;
  // Home and cursor differ on both axes and in opposite directions, so the centring keys must
  // yield 320 - 300 = 20 and 240 - 250 = -10. A swapped axis or sign would show.
  viewState.homeX = 320;
  viewState.homeY = 240;
  viewState.cursorX = 300;
  viewState.cursorY = 250;
  // 30 * 480 / 640 = 22.5 goes to the even 22.
  const int c = 22;
  const int keep = 7;
  // The row argument changes as well: from 7, Up gives 6 and Down 8, Home and End give 99 and 0,
  // and the digits 7 and 1 give 0 and 999. The remaining keys must leave it at 7.
  struct {
    std::string key;
    int result, dx, dy, menuRow;
  } const cases[] = {
      {ext(75), -1, -3, 0, keep},    {ext(77), -1, 3, 0, keep},
      {ext(72), -1, 0, -2, keep - 1}, {ext(80), -1, 0, 2, keep + 1},
      {ext(71), -1, -3, -2, 99},     {ext(79), -1, -3, 2, 0},
      {ext(73), -1, 3, -2, keep},    {ext(81), -1, 3, 2, keep},
      {"4", -1, -30, 0, keep},       {"6", -1, 30, 0, keep},
      {"8", -1, 0, -20, keep},       {"2", -1, 0, 20, keep},
      {"7", -1, -30, -c, 0},         {"1", -1, -30, c, 999},
      {"9", -1, 30, -c, keep},       {"3", -1, 30, c, keep},
      {"5", -1, 20, -10, keep},      {"\xC8", -1, 20, -10, keep},
      {"0", 0, 0, 0, keep},          {"A", 0, 0, 0, keep},
      {"\r", 0, 0, 0, keep},         {ext(59), 0, 0, 0, keep},
      {ext(83), 0, 0, 0, keep},      {"\xC9", 0, 0, 0, keep},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::PrintToString(k.key));
    // The 99s prove that both steps are written for an unrecognised key too: the table expects 0
    // there, not the old value.
    int16_t dx = 99, dy = 99, row = keep;
    EXPECT_EQ(cursorStep(k.key, dx, dy, row), k.result);
    EXPECT_EQ(dx, k.dx);
    EXPECT_EQ(dy, k.dy);
    EXPECT_EQ(row, k.menuRow);
  }
}

TEST_F(SupportTest, DiagonalStepFollowsTheScreenShape) {
  // The vertical part of a diagonal step is 30 * H / W, rounded to nearest with ties to even. 720
  // by 348 gives 14.5 and so 14, while 320 by 200 gives 18.75 and so 19, which rules out plain
  // truncation.
  struct {
    int W, H, c;
  } const cases[] = {
      {640, 480, 22},   // 22.5, ties to even
      {640, 350, 16},   // 16.40625
      {640, 200, 9},    // 9.375
      {720, 348, 14},   // 14.5, ties to even
      {320, 200, 19},   // 18.75
  };
  for (const auto& s : cases) {
    SCOPED_TRACE(s.W);
    viewState.W = int16_t(s.W);
    viewState.H = int16_t(s.H);
    int16_t dx, dy, row = 0;
    cursorStep("3", dx, dy, row);
    EXPECT_EQ(dy, s.c);
    // The upward step has to mirror the downward one, so -22.5 must become -22 and not -23.
    cursorStep("7", dx, dy, row);
    EXPECT_EQ(dy, -s.c);
  }
}

// ---- entry fields

struct FieldCase {
  const char* name;
  // The field is this many cells wide, and the cells not yet filled show as underscores.
  int maxLen;
  bool numeric;
  std::vector<Step> keys;
  // Esc returns kEsc alone in place of the typed text, even though that text stays visible on the
  // screen.
  std::string result;
  std::string shown;   // the field on the screen afterwards
  size_t beeps;        // tones sounded (two per error beep)
};

TEST_F(SupportTest, InputFieldTable) {
  // Refused characters sound the error beep in a numeric field that still has room: '/', ',', ':'
  // and 'a' make four refusals of two tones, hence 8. Once the field is full, a further key is
  // dropped without a sound. A field of length 1 returns after its first character without waiting
  // for Enter.
  const FieldCase cases[] = {
      {"Enter at once", 5, false, {enter()}, "", "_____", 0},
      {"lower case is upper-cased", 5, false, {typed('m'), typed('4'), typed('b'), enter()},
       "M4B", "M4B__", 0},
      {"Esc after text", 5, false, {typed('a'), typed('b'), escape()}, kEsc, "AB___", 0},
      {"backspace", 5, false, {typed('a'), typed('b'), backspace(), typed('c'), enter()}, "AC",
       "AC___", 0},
      {"backspace in an empty field", 4, false, {backspace(), backspace(), typed('x'), enter()},
       "X", "X___", 0},
      {"a full field ignores more", 3, false,
       {typed('a'), typed('b'), typed('c'), typed('d'), typed('e'), enter()}, "ABC", "ABC", 0},
      {"maxLen 1 ends at once", 1, false, {typed('y')}, "Y", "Y", 0},
      {"maxLen 1 still takes Enter", 1, false, {enter()}, "", "_", 0},
      {"extended keys are ignored", 4, false,
       {grey(pc::scan::Left), keypad(pc::scan::F1), typed('z'), grey(pc::scan::Del), enter()},
       "Z", "Z___", 0},
      {"codes above 122 are ignored", 4, false, {typed('{'), typed('~'), typed('q'), enter()},
       "Q", "Q___", 0},
      {"numeric accepts signs and point", 8, true,
       {typed('-'), typed('1'), typed('.'), typed('5'), typed('+'), enter()}, "-1.5+", "-1.5+___",
       0},
      {"numeric refuses others", 6, true,
       {typed('/'), typed(','), typed('1'), typed(':'), typed('a'), enter()}, "1", "1_____", 8},
      {"numeric full field refuses silently", 2, true,
       {typed('1'), typed('2'), typed('x'), enter()}, "12", "12", 0},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    plat->clearScreen();
    host.tones.clear();
    script(c.keys);
    plat->locate(5, 10);
    EXPECT_EQ(inputField(int16_t(c.maxLen), c.numeric ? -1 : 0), c.result);
    // A field that returned too early would leave steps behind, and those keys would confuse the
    // next case.
    EXPECT_TRUE(host.steps.empty());
    // Reading one cell more than the field, and below one cell before it, catches drawing outside
    // its bounds.
    EXPECT_EQ(textAt(5, 10, c.shown.size() + 1), c.shown + " ");
    EXPECT_EQ(textAt(5, 9, 1), " ");
    EXPECT_EQ(host.tones.size(), c.beeps);
  }
}

TEST_F(SupportTest, InputFieldNeverHoldsMoreThanMaxLen) {
  // A long burst of typing into a short field near the right edge: the field keeps its
  // size and nothing is written past it.
  std::vector<Step> keys;
  // The letters wrap after z, so the burst is much longer than the field, and only its first eight
  // letters may survive.
  for (int i = 0; i < 40; ++i) keys.push_back(typed(char('a' + i % 26)));
  keys.push_back(enter());
  script(keys);
  plat->locate(3, 70);
  std::string got = inputField(8, 0);
  EXPECT_EQ(got, "ABCDEFGH");
  // Columns 70 to 77 hold the field and 78 to 80 must stay blank. The check of row 4 then shows
  // that nothing wrapped past the right edge.
  EXPECT_EQ(textAt(3, 70, 11), "ABCDEFGH   ");
  EXPECT_EQ(rowText(4), std::string(80, ' '));
}

TEST_F(SupportTest, ErrorBeepIsTwoTones) {
  errorBeep();
  ASSERT_EQ(host.tones.size(), 2u);
  EXPECT_DOUBLE_EQ(host.tones[0].first, 220);
  EXPECT_DOUBLE_EQ(host.tones[1].first, 110);
  // The length is two ticks of the PC timer, which runs at about 18.2 ticks a second, so each tone
  // lasts about 0.11 s.
  EXPECT_NEAR(host.tones[0].second, 2 / 18.2, 1e-3);
  EXPECT_NEAR(host.tones[1].second, 2 / 18.2, 1e-3);
}

TEST_F(SupportTest, NumberFieldTable) {
  struct {
    const char* name;
    std::vector<Step> keys;
    // Compared exactly, so typed digits must convert to the same float as the literal. The limits
    // themselves are accepted: 89.5959 passes, while 90 is refused and asked for again.
    float result;
    // The text tells the caller why a default came back: kEsc after Esc, an empty string after a
    // bare Enter. For a number it holds the characters as typed, so "1.5.7" stays whole although
    // the value stops at 1.5.
    std::string text;
    size_t beeps;
  } const cases[] = {
      {"upper limit", {typed('8'), typed('9'), typed('.'), typed('5'), typed('9'), typed('5'),
                       typed('9'), enter()}, 89.5959f, "89.5959", 0},
      {"lower limit", {typed('-'), typed('8'), typed('9'), typed('.'), typed('5'), typed('9'),
                       typed('5'), typed('9'), enter()}, -89.5959f, "-89.5959", 0},
      {"out of range asks again", {typed('9'), typed('0'), enter(), typed('1'), typed('2'),
                                   enter()}, 12.0f, "12", 2},
      {"Esc gives the default", {typed('4'), escape()}, 33.5f, kEsc, 0},
      {"empty gives the default", {enter()}, 33.5f, "", 0},
      {"text that is no number gives 0", {typed('+'), typed('.'), enter()}, 0.0f, "+.", 0},
      {"stops at the second point", {typed('1'), typed('.'), typed('5'), typed('.'), typed('7'),
                                     enter()}, 1.5f, "1.5.7", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat->clearScreen();
    host.tones.clear();
    script(c.keys);
    plat->locate(12, 20);
    // A recognisable starting value shows that the text is overwritten even when nothing was
    // typed.
    std::string text = "unchanged";
    // Eight cells are just enough for "-89.5959", the longest value the limits allow at this
    // precision.
    float v = numberField(text, 33.5f, 8, -89.5959f, 89.5959f);
    EXPECT_TRUE(host.steps.empty());
    EXPECT_EQ(v, c.result);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(host.tones.size(), c.beeps);
  }
  // The second entry covers the refused one in the same place.
  EXPECT_EQ(textAt(12, 20, 9), "1.5.7___ ");
}

TEST_F(SupportTest, NumberFieldRefusalRedrawsInPlace) {
  script({typed('9'), typed('0'), enter(), typed('7'), enter()});
  plat->locate(12, 20);
  std::string text;
  EXPECT_EQ(numberField(text, 0, 8, -89.5959f, 89.5959f), 7.0f);
  // The shorter second entry must also remove the 0 of the refused "90", so the field has to be
  // redrawn in full from column 20, not merely written over.
  EXPECT_EQ(textAt(12, 20, 9), "7_______ ");
}

TEST_F(SupportTest, AskYesNoTable) {
  // One key settles the question without a closing Enter. Enter counts as yes, while Esc, another
  // letter or an arrow counts as no.
  struct {
    Step key;
    int answer;
    char shown;
  } const cases[] = {
      {typed('Y'), -1, 'Y'}, {typed('y'), -1, 'Y'}, {enter(), -1, 'Y'}, {typed('n'), 0, 'N'},
      {escape(), 0, 'N'},    {typed('x'), 0, 'N'},  {grey(pc::scan::Up), 0, 'N'},
  };
  for (const auto& c : cases) {
    plat->clearScreen();
    script({c.key});
    plat->locate(7, 30);
    EXPECT_EQ(askYesNo(), c.answer);
    // The screen shows the answer and not the key: Enter appears as Y, and x as N.
    EXPECT_EQ(textAt(7, 30, 2), std::string(1, c.shown) + " ");
  }
}

// ---- colours

// setColour over each configured mode, with the screen the case names showing (0 text).
struct ColourCase {
  // configured goes into viewState.configuredMode, while active is the mode actually switched on.
  // They are separate because setColour's result depends on both.
  int configured, active, fg, bg;
  int expectFg, expectBg;
};
// This has to return void, because a failing ASSERT_TRUE leaves the function with a plain return.
// Such a failure ends this helper but not the test that called it.
void expectColours(Platform& plat, std::initializer_list<ColourCase> cases) {
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.configured << "/" << c.active);
    if (c.active == 0)
      plat.textMode();
    else
      ASSERT_TRUE(plat.graphicsMode(c.active));
    // Starting from 5 on 3 makes a skipped change visible: a refused call leaves both values, and
    // a background of -1 leaves the 3.
    plat.setColours(5, 3);
    viewState.configuredMode = int16_t(c.configured);
    setColour(int16_t(c.fg), int16_t(c.bg));
    EXPECT_EQ(plat.foreground(), c.expectFg);
    EXPECT_EQ(plat.background(), c.expectBg);
  }
}

TEST_F(SupportTest, SetColourTable) {
  // With mode 2 configured, the colours change on the text screen but stay 5 on 3 once mode 2
  // graphics is showing. Mode 12 takes them on either screen.
  expectColours(*plat, {
      {12, 0, 14, 1, 14, 1},  {12, 12, 14, 1, 14, 1}, {9, 0, 11, -1, 11, 3},
      {2, 0, 14, 1, 14, 1},   {2, 2, 14, 1, 5, 3},    {8, 8, 4, -1, 4, 3},
  });
}

// Mode 3 is the Hercules card's graphics, which only that card shows.
class HerculesSupportTest : public ConsoleTest {
 protected:
  void configureEnvironment(pc::Environment& e) override { e.adapter = "herc"; }
};

TEST_F(HerculesSupportTest, SetColourTable) {
  // Unlike mode 2, a configured mode 3 keeps the old colours even while the text screen is
  // showing.
  expectColours(*plat, {{3, 0, 14, 1, 5, 3}, {3, 3, 14, 1, 5, 3}});
}

// ---- menus

class MenuTest : public ConsoleTest {
 protected:
  // The item shown at a place: marker column then text.
  std::string itemAt(int row, int leftCol, size_t length) {
    return textAt(row, leftCol - 1, length + 1);
  }
  bool highlighted(int row, int leftCol) {
    // A highlighted item has character 16, the right-pointing triangle of the PC character set, in
    // the column before its text, and the text itself is 0 on 7.
    return plat->screenChar(row, leftCol - 1) == 16 && foregroundAt(row, leftCol) == 0 &&
           backgroundAt(row, leftCol) == 7;
  }
};

// The items begin with digits so that a typed digit can select one. None begins with H, which the
// case of F1 without a match relies on.
const std::vector<std::string> kColours = {"1 Blue", "2 Green", "3 Cyan", "4 Red",
                                           "5 Magenta", "6 Brown", "7 White", "8 Gray"};

TEST_F(MenuTest, Table) {
  const std::vector<std::string> options = {"Load", "Save", "Help", "Colour", "Print"};
  struct Case {
    const char* name;
    std::vector<std::string> items;
    // With letterSelects at -1 a matching key chooses the item at once; with 0 it only moves the
    // highlight. minSel is the lowest item the highlight may rest on, so a start of 1 with minSel
    // 2 is raised to 2.
    int letterSelects, minSel, sel;
    std::vector<Step> keys;
    // The result is -1 for a choice and 0 for Esc. The selection is updated in both cases, so a
    // caller must look at the result before acting on it.
    int result, finalSel;
  };
  const Case cases[] = {
      {"Enter chooses the highlighted item", options, 0, 1, 3, {enter()}, -1, 3},
      {"a letter only moves without letterSelects", options, 0, 1, 1,
       {typed('s'), enter()}, -1, 2},
      {"a letter chooses with letterSelects", kColours, -1, 1, 1, {typed('5')}, -1, 5},
      {"a letter without a hit does nothing", options, -1, 1, 2, {typed('z'), enter()}, -1, 2},
      {"Esc keeps the highlight", options, 0, 1, 1, {grey(pc::scan::Down), grey(pc::scan::Down),
                                                    escape()}, 0, 3},
      {"Up on the first item stays", options, 0, 1, 1, {grey(pc::scan::Up), escape()}, 0, 1},
      {"Down on the last item stays", options, 0, 1, 5, {grey(pc::scan::Down), escape()}, 0, 5},
      {"Home and End", options, 0, 1, 3, {grey(pc::scan::End), escape()}, 0, 5},
      {"Home goes to the first", options, 0, 1, 4, {grey(pc::scan::Home), escape()}, 0, 1},
      {"minSel holds the highlight", options, 0, 2, 1,
       {grey(pc::scan::Up), grey(pc::scan::Home), escape()}, 0, 2},
      {"sel beyond count starts at minSel", options, 0, 2, 9, {enter()}, -1, 2},
      {"F1 chooses the item beginning with H", options, -1, 1, 1, {keypad(pc::scan::F1)}, -1, 3},
      {"F1 without such an item does nothing", kColours, -1, 1, 2,
       {keypad(pc::scan::F1), escape()}, 0, 2},
      {"F1 without letterSelects is ignored", options, 0, 1, 1, {keypad(pc::scan::F1), escape()},
       0, 1},
      {"the first of two items with one letter", {"Alpha", "Beta", "Bravo"}, 0, 1, 1,
       {typed('b'), escape()}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat->clearScreen();
    script(c.keys);
    int16_t sel = int16_t(c.sel);
    // Rows 10 to 18 hold nine items, more than any case here has, so the menu stays in a single
    // column and item i sits on row 10 + i - 1.
    int16_t r = selectMenu(c.items, int16_t(c.items.size()), sel,
        {.topRow = 10, .bottomRow = 18, .leftCol = 30, .colWidth = 20, .minSel = int16_t(c.minSel),
         .letterSelects = int16_t(c.letterSelects)});
    EXPECT_TRUE(host.steps.empty());
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(sel, c.finalSel);
    // Every item on its row, the chosen one highlighted, the others plain.
    for (size_t i = 1; i <= c.items.size(); ++i) {
      int row = 10 + int(i) - 1;
      EXPECT_EQ(textAt(row, 30, c.items[i - 1].size()), c.items[i - 1]);
      EXPECT_EQ(highlighted(row, 30), int(i) == c.finalSel) << i;
      if (int(i) != c.finalSel) {
        EXPECT_EQ(textAt(row, 29, 1), " ");
        EXPECT_EQ(foregroundAt(row, 30), 11);
        EXPECT_EQ(backgroundAt(row, 30), 1);
      }
    }
    // The highlight's 0 on 7 must not remain as the current colours once the menu has returned.
    EXPECT_EQ(plat->foreground(), 11);
    EXPECT_EQ(plat->background(), 1);
  }
}

TEST_F(MenuTest, NoItemsReturnsAtOnce) {
  int16_t sel = 3;
  EXPECT_EQ(selectMenu({}, 0, sel,
      {.topRow = 10, .bottomRow = 12, .leftCol = 30, .colWidth = 20, .letterSelects = -1}), 0);
  // A count of 0 rules even though the vector has eight items: nothing is drawn, no key is awaited
  // and sel keeps its 3.
  EXPECT_EQ(selectMenu(kColours, 0, sel,
      {.topRow = 10, .bottomRow = 12, .leftCol = 30, .colWidth = 20, .letterSelects = -1}), 0);
  EXPECT_EQ(sel, 3);
  EXPECT_EQ(rowText(10), std::string(80, ' '));
}

TEST_F(MenuTest, ColumnsAndSideways) {
  // Eight items in columns of four rows, 10 apart: the colour menu's layout.
  script({grey(pc::scan::Right), grey(pc::scan::Right), grey(pc::scan::Down),
          grey(pc::scan::Left), grey(pc::scan::Left), escape()});
  int16_t sel = 2;
  // The final selection alone would not show the route. The trail records the highlighted item at
  // idle points and skips repeats, so a key that moves nothing adds no entry.
  std::vector<int> trail;
  host.onIdle = [&](pc::Machine&) {
    // Items fill a column downwards before the next one starts. Item 6 has i = 5 and so lies on
    // row 18 + 1 and column 37 + 10. Right and Left therefore change the selection by four.
    for (int i = 0; i < 8; ++i)
      if (highlighted(18 + i % 4, 37 + 10 * (i / 4))) {
        if (trail.empty() || trail.back() != i + 1) trail.push_back(i + 1);
      }
  };
  EXPECT_EQ(selectMenu(kColours, 8, sel,
      {.topRow = 18, .bottomRow = 21, .leftCol = 37, .colWidth = 10, .letterSelects = -1}), 0);
  // 2 -> 6, Right past the last stays, Down 7, Left 3, Left below minSel stays.
  EXPECT_EQ(trail, (std::vector<int>{2, 6, 7, 3}));
  EXPECT_EQ(sel, 3);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(textAt(18 + i % 4, 37 + 10 * (i / 4), kColours[i].size()), kColours[i]);
}

TEST_F(MenuTest, ColumnsPastTheScreenAreDropped) {
  // Columns of three rows, 25 apart from column 20: the third column (70) would end past
  // column 79, so with two or more items left for it they are dropped.
  std::vector<std::string> items;
  // Eight items at three to a column leave two for the third column, which is the case where they
  // are dropped.
  for (char c = 'A'; c <= 'H'; ++c) items.push_back(std::string(1, c) + " item");
  script({grey(pc::scan::End), escape()});
  int16_t sel = 1;
  EXPECT_EQ(selectMenu(items, 8, sel,
      {.topRow = 5, .bottomRow = 7, .leftCol = 20, .colWidth = 25}), 0);
  EXPECT_EQ(sel, 6);   // End: the last item laid out
  EXPECT_EQ(textAt(5, 45, 6), "D item");
  EXPECT_EQ(textAt(7, 45, 6), "F item");
  EXPECT_EQ(textAt(5, 69, 12), std::string(12, ' '));
  // Right from the last column finds nothing beyond it; a dropped item's letter neither.
  script({grey(pc::scan::Right), grey(pc::scan::Right), typed('g'), escape()});
  // Right adds a column of three, from 2 to 5. The next Right would need item 8, which was not
  // laid out, so 5 stays.
  sel = 2;
  EXPECT_EQ(selectMenu(items, 8, sel,
      {.topRow = 5, .bottomRow = 7, .leftCol = 20, .colWidth = 25, .letterSelects = -1}), 0);
  EXPECT_EQ(sel, 5);

  // A single remaining item is still placed in that column.
  items.resize(7);
  // Without this, text left by the earlier menus could satisfy the checks on this one.
  plat->clearScreen();
  script({grey(pc::scan::End), enter()});
  sel = 1;
  EXPECT_EQ(selectMenu(items, 7, sel,
      {.topRow = 5, .bottomRow = 7, .leftCol = 20, .colWidth = 25}), -1);
  EXPECT_EQ(sel, 7);
  EXPECT_EQ(textAt(5, 70, 6), "G item");
  EXPECT_TRUE(highlighted(5, 70));
}

TEST_F(MenuTest, NoDrawMenuTakesF1AsEnter) {
  // The help topics: the page already shows the items.
  const std::vector<std::string> topics = {"Starting out", "The plot", "Keys"};
  for (int i = 0; i < 3; ++i) {
    // The items must already stand at the menu's leftCol, because with noDraw the menu adds only
    // the highlight.
    plat->locate(11 + i, 9);
    plat->print(topics[i]);
  }
  // Column 40 lies just past the menu's 30 columns starting at 9, so moving the highlight must not
  // reach this text.
  plat->locate(11, 40);
  plat->print("untouched");
  script({grey(pc::scan::Down), keypad(pc::scan::F1)});
  int16_t sel = 1;
  EXPECT_EQ(selectMenu(topics, 3, sel,
      {.topRow = 11, .bottomRow = 13, .leftCol = 9, .colWidth = 30, .noDraw = -1}), -1);
  EXPECT_EQ(sel, 2);
  EXPECT_TRUE(highlighted(12, 9));
  EXPECT_EQ(textAt(11, 40, 9), "untouched");
}

// ---- message boxes and notes

// Records what row 25 shows each time the program waits for a key.
class MessageTest : public ConsoleTest {
 protected:
  std::vector<std::string> shownOnRow25;
  // Trailing blanks are cut and a row is stored only when it differs from the last one stored, so
  // many idle calls during one wait give one entry.
  void watchRow25() {
    host.onIdle = [this](pc::Machine&) {
      std::string r = rowText(25);
      size_t end = r.find_last_not_of(' ');
      r = end == std::string::npos ? "" : r.substr(0, end + 1);
      if (shownOnRow25.empty() || shownOnRow25.back() != r) shownOnRow25.push_back(r);
    };
  }
};

TEST_F(MessageTest, TextScreenMessageOnRow25) {
  watchRow25();
  plat->locate(24, 1);
  plat->setColours(14, 1);
  plat->print("status line stays");
  // Two keys are needed because on a text screen the first line waits by itself, followed by the
  // second and third joined into one. The returned key is the last one, Q and not X.
  script({typed('x'), typed('q')});
  EXPECT_EQ(messageBox("Error reading file B:\\CITIES.DB", "Insert Program Disk 2.  ",
                       "Enter-try again, Esc-stop trying: "),
            "Q");
  EXPECT_EQ(shownOnRow25,
            (std::vector<std::string>{
                "Error reading file B:\\CITIES.DB - press Enter:",
                "Insert Program Disk 2.  Enter-try again, Esc-stop trying:"}));
  EXPECT_EQ(rowText(25), std::string(80, ' '));
  EXPECT_EQ(textAt(24, 1, 17), "status line stays");
  // The message is drawn in colours of its own, so the caller's 14 on 1 has to be put back.
  EXPECT_EQ(plat->foreground(), 14);
  EXPECT_EQ(plat->background(), 1);
}

TEST_F(MessageTest, ATextLineTooLongForRow25IsCut) {
  // A longer line would run into the last column of row 25 and scroll the whole screen.
  watchRow25();
  plat->locate(1, 1);
  plat->print("top row stays");
  plat->locate(24, 1);
  plat->print("status line stays");
  std::string line1, line2;
  for (int i = 0; i < 100; ++i) {
    line1 += char('a' + i % 26);
    line2 += char('A' + i % 26);
  }
  script({typed('x'), typed('q')});
  EXPECT_EQ(messageBox(line1, line2, "and more"), "Q");
  // The first line is cut before its prompt is added, so that the prompt survives: 63 characters
  // and the 15 of " - press Enter:" make 78. The joined second line has no such suffix and is cut
  // at 79, which keeps column 80 free.
  EXPECT_EQ(shownOnRow25, (std::vector<std::string>{line1.substr(0, 63) + " - press Enter:", line2.substr(0, 79)}));
  EXPECT_EQ(textAt(1, 1, 13), "top row stays");
  EXPECT_EQ(textAt(24, 1, 17), "status line stays");
}

TEST_F(MessageTest, TextMessageColours) {
  // The colours are sampled while the message waits, because the row is blanked before messageBox
  // returns.
  int fg = -1, bg = -1;
  host.onIdle = [&](pc::Machine&) {
    fg = foregroundAt(25, 1);
    bg = backgroundAt(25, 1);
  };
  script({enter()});
  EXPECT_EQ(messageBox("One line", "", ""), "\r");
  EXPECT_EQ(fg, 4);
  EXPECT_EQ(bg, 7);
  // Blanked in 0 on 0 afterwards.
  EXPECT_EQ(backgroundAt(25, 1), 0);
  EXPECT_EQ(backgroundAt(25, 79), 0);
}

TEST_F(MessageTest, EveryNoteOnTheTextScreen) {
  struct {
    // Some numbers are sums that show two notes: 22 is 10 + 12, 23 is 11 + 12, 62 is 30 + 32 and
    // 63 is 31 + 32. A number without a text falls through to the program error message, where a
    // minus sign takes the place of the blank before the number.
    int number;
    std::vector<std::string> shown;
  } const cases[] = {
      {1, {"Object not on file. - press Enter:"}},
      {2, {"Planets not displayed. - press Enter:", "Use the 'P' command."}},
      {3, {"Planets not calculated. - press Enter:", "Use the 'P' command."}},
      {4, {"No star or object - press Enter:", " inside the cursor."}},
      {5, {"Planets not displayed. - press Enter:"}},
      {6, {"Can't find COMMAND.COM on the boot drive - press Enter:"}},
      {7, {"Printer not ready. - press Enter:"}},
      {10, {"Note: NGCs not displayed. - press Enter:"}},
      {11, {"Note: Planets not displayed. - press Enter:"}},
      {12, {"Note: Object too dim to display. - press Enter:"}},
      {22, {"Note: NGCs not displayed. - press Enter:", "Note: Object too dim to display."}},
      {23, {"Note: Planets not displayed. - press Enter:", "Note: Object too dim to display."}},
      {30, {"Note: NGCs set ON. - press Enter:"}},
      {31, {"Note: Planets set ON. - press Enter:"}},
      {32, {"Note: Magnitude limit increased. - press Enter:"}},
      {62, {"Note: NGCs set ON. - press Enter:", "Note: Magnitude limit increased."}},
      {63, {"Note: Planets set ON. - press Enter:", "Note: Magnitude limit increased."}},
      {99, {"Program Error 99 - press Enter:", "Call Quillmark."}},
      {8, {"Program Error 8 - press Enter:", "Call Quillmark."}},
      {0, {"Program Error 0 - press Enter:", "Call Quillmark."}},
      {-5, {"Program Error-5 - press Enter:", "Call Quillmark."}},
  };
  watchRow25();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    shownOnRow25.clear();
    // Two keys are supplied for each note, so the number left over shows how many lines waited: a
    // note of one line leaves one.
    script({enter(), enter()});
    showNote(int16_t(c.number));
    // Every line waits for a key of its own.
    EXPECT_EQ(host.steps.size(), 2 - c.shown.size());
    // A one-line note leaves its spare key in the list, and it must not answer the next note.
    host.steps.clear();
    EXPECT_EQ(shownOnRow25, c.shown);
  }
}

TEST_F(MessageTest, BoxGeometryOfTextCells) {
  viewState.cellWidth = 8;
  viewState.cellHeight = 16;
  viewState.planes = 4;
  int16_t x1, x2, y1, y2;
  // The arguments are top row, bottom row, left column and right column, counted from 1. The box
  // reaches 16 pixels beyond the text sideways and 12 above and below: x1 is 9 * 8 - 16 = 56 and
  // y2 is 22 * 16 + 12 = 364.
  int32_t size = boxGeometry(5, 22, 10, 29, x1, x2, y1, y2);
  EXPECT_EQ(x1, 56);
  EXPECT_EQ(y1, 52);
  EXPECT_EQ(x2, 248);
  EXPECT_EQ(y2, 364);
  // 193 x 313 pixels: 25 bytes a row in each of 4 planes, and the header.
  EXPECT_EQ(size, 4 + 25 * 4 * 313);
  viewState.cellWidth = 9;
  viewState.cellHeight = 14;
  viewState.planes = 1;
  // A second cell size catches fixed 8 by 16 arithmetic. The box is 213 by 39 pixels, so a row
  // takes 27 bytes and the size is 4 + 27 * 39 = 1057.
  size = boxGeometry(13, 13, 30, 49, x1, x2, y1, y2);
  EXPECT_EQ(x1, 29 * 9 - 16);
  EXPECT_EQ(y1, 12 * 14 - 12);
  EXPECT_EQ(x2, 49 * 9 + 16);
  EXPECT_EQ(y2, 13 * 14 + 12);
  EXPECT_EQ(size, 4 + (x2 - x1 + 1 + 7) / 8 * (y2 - y1 + 1));
}

TEST_F(MessageTest, BoxOverThePlotLeavesItAsItWas) {
  struct {
    int mode;
    std::string line1, line2, line3;
  } const cases[] = {
      {12, "Planets not displayed.", "Use the 'P' command.", ""},
      {12, "Error reading file A:\\VESPRA.HLP", "Insert Program Disk 2.  ",
       "Enter-try again, Esc-stop trying: "},
      {9, "Printer not ready.", "", ""},
      {8, "Odd", "", ""},
      {2, "No star or object", " inside the cursor.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line1);
    graphics(c.mode);
    fillPattern();
    std::vector<int> before = pixels();
    size_t w = std::max({c.line1.size(), c.line2.size(), c.line3.size()});
    // The text is centred on column 40, with ties going to the even column: three characters give
    // 38.5 and so 38, seventeen give 31.5 and so 32. The test must round as messageBox does, or
    // its sample points miss the frame.
    int leftCol = int(std::nearbyint(40.0 - double(w) / 2));
    int bottom = 13 + !c.line2.empty() + !c.line3.empty();
    int16_t x1, x2, y1, y2;
    boxGeometry(13, int16_t(bottom), int16_t(leftCol), int16_t(leftCol + w - 1), x1, x2, y1, y2);
    bool checked = false;
    std::vector<std::vector<uint8_t>> text;
    int frame = -1, gap = -1, inner = -1, inside = -1, outside = -1;
    host.onIdle = [&](pc::Machine& m) {
      // Only the first idle call is recorded, when the box is complete and still on the screen.
      if (checked) return;
      checked = true;
      text = m.display.visibleText();
      // The samples step inwards across the left edge: outer line, a gap of one pixel, inner line,
      // then the interior. Five pixels below the top they avoid the horizontal lines.
      frame = plat->point(x1, y1 + 5);
      gap = plat->point(x1 + 1, y1 + 5);
      inner = plat->point(x1 + 2, y1 + 5);
      inside = plat->point(x1 + 3, y1 + 5);
      outside = plat->point(x1 - 1, y1 + 5);
    };
    script({typed('k')});
    EXPECT_EQ(messageBox(c.line1, c.line2, c.line3), "K");
    ASSERT_TRUE(checked);
    int on = c.mode < 8 ? 1 : 12;   // two-colour modes show any colour as the foreground
    EXPECT_EQ(frame, on);
    EXPECT_EQ(gap, 0);
    EXPECT_EQ(inner, on);
    EXPECT_EQ(inside, 0);
    // before holds the pixels row by row, so the index is y * width + x. The pixel just left of
    // the frame must still show the plot.
    EXPECT_EQ(outside, before[(y1 + 5) * plat->width() + x1 - 1]);
    const std::string* lines[] = {&c.line1, &c.line2, &c.line3};
    for (int i = 0; i < 3; ++i) {
      if (lines[i]->empty()) continue;
      // visibleText counts rows and columns from 0, so text row 13 is text[12] and leftCol loses
      // one.
      std::string shown(text[12 + i].begin() + leftCol - 1,
                        text[12 + i].begin() + leftCol - 1 + lines[i]->size());
      EXPECT_EQ(shown, *lines[i]) << i;
    }
    // The whole picture is compared, so a saved rectangle even one pixel too small would show up
    // here.
    EXPECT_EQ(pixels(), before);
  }
}

TEST_F(MessageTest, NoteOverThePlotShowsBothLinesAtOnce) {
  graphics(12);
  int waits = 0;
  std::vector<std::vector<uint8_t>> text;
  host.onIdle = [&](pc::Machine& m) {
    if (text.empty()) text = m.display.visibleText();
  };
  // One key too many is offered on purpose: over a plot both lines share one box and one wait, so
  // exactly one step must remain.
  script({enter(), enter()});
  showNote(2);
  waits = 2 - int(host.steps.size());
  EXPECT_EQ(waits, 1);
  // "Planets not displayed." is the longer line: 22 wide, from column 29.
  ASSERT_GE(text.size(), 14u);
  EXPECT_EQ(std::string(text[12].begin() + 28, text[12].begin() + 50), "Planets not displayed.");
  EXPECT_EQ(std::string(text[13].begin() + 28, text[13].begin() + 48), "Use the 'P' command.");
}

TEST_F(MessageTest, ABoxLineTooLongForTheScreenIsCut) {
  // Over 78 characters the line wrapped below the saved rectangle and its pixels stayed;
  // now it is cut to what keeps the framed box, frame and all, on the screen.
  std::string line;
  for (int i = 0; i < 100; ++i) line += char('a' + i % 26);
  for (int mode : {12, 2}) {
    SCOPED_TRACE(mode);
    graphics(mode);
    fillPattern();
    const std::vector<int> before = pixels();
    std::vector<std::vector<uint8_t>> text;
    int leftFrame = -1, rightFrame = -1;
    host.onIdle = [&](pc::Machine& m) {
      if (!text.empty()) return;
      text = m.display.visibleText();
      const int cw = viewState.cellWidth, y = 12 * viewState.cellHeight;
      // With 74 characters the text starts at column 3, which puts the left frame at 2 * 8 - 16 =
      // 0 for cells 8 pixels wide. With 75 the start would round to column 2 and the frame would
      // fall at -8, off the screen.
      leftFrame = plat->point(2 * cw - 16, y);
      rightFrame = plat->point(76 * cw + 16, y);
    };
    script({typed('k')});
    EXPECT_EQ(messageBox(line, "", ""), "K");
    ASSERT_GE(text.size(), 14u);
    EXPECT_EQ(std::string(text[12].begin() + 2, text[12].begin() + 76), line.substr(0, 74));
    EXPECT_EQ(text[12][1], ' ');
    EXPECT_EQ(text[12][76], ' ');
    // Row 14 must be blank, since a line that wrapped would continue there.
    EXPECT_EQ(std::string(text[13].begin(), text[13].end()).find_first_not_of(' '), std::string::npos);
    EXPECT_NE(leftFrame, 0);
    EXPECT_NE(rightFrame, 0);
    EXPECT_EQ(pixels(), before);
  }
}

// ---- progress bar

TEST_F(SupportTest, ProgressBarSegments) {
  graphics(12);
  // The pattern gives the bar something to erase, so the zeros below prove that step 0 clears its
  // line.
  fillPattern();
  const int y = 479;
  auto colourRun = [&](int from, int to) {
    std::vector<int> c;
    for (int x = from; x <= to; ++x) c.push_back(plat->point(x, y));
    return c;
  };
  // 640 steps on a 640-pixel screen: a segment every 10 steps.
  progressBar(0, 640);
  // The stored value is the number of steps to let pass before a segment is drawn: 10 * 640 / 640
  // is 10, less one is 9. Steps 1 to 9 therefore draw nothing and step 10 fills pixels 1 to 10.
  EXPECT_EQ(progressBarState.stepsPerSegment, 9);
  EXPECT_EQ(colourRun(1, 11), std::vector<int>(11, 0));
  for (int i = 1; i <= 9; ++i) progressBar(int16_t(i), 640);
  EXPECT_EQ(colourRun(1, 11), std::vector<int>(11, 0));
  progressBar(10, 640);
  EXPECT_EQ(colourRun(1, 10), std::vector<int>(10, 1));
  EXPECT_EQ(colourRun(11, 21), std::vector<int>(11, 0));
  // x is the left edge of the next segment, so after 64 segments of ten pixels it stands at 1 +
  // 640 = 641.
  EXPECT_EQ(progressBarState.x, 11);
  for (int i = 11; i <= 640; ++i) progressBar(int16_t(i), 640);
  // 64 segments: the bar reaches across the screen.
  EXPECT_EQ(progressBarState.x, 641);
  EXPECT_EQ(plat->point(630, y), 1);
  EXPECT_EQ(plat->point(0, y), (0 * 7 + y * 3) / 5 % 16);   // left of the bar untouched
  // A new bar starts again at the left.
  progressBar(0, 100);
  // For 100 steps, 10 * 100 / 640 is cut to 1, less one is 0. Step 0 also has to reset x, which
  // the previous bar left at 641.
  EXPECT_EQ(progressBarState.stepsPerSegment, 0);
  EXPECT_EQ(progressBarState.x, 1);
  // No step to wait for: every step draws a segment.
  progressBar(1, 100);
  EXPECT_EQ(progressBarState.x, 11);
  progressBar(2, 100);
  EXPECT_EQ(progressBarState.x, 21);
}

TEST_F(SupportTest, ProgressBarOfALargeCatalog) {
  graphics(12);
  // 10000 steps: ten times that does not fit in 16 bits.
  progressBar(0, 10000);
  // 10 * 10000 / 640 is 156.25, cut to 156, less one is 155. The product 100000 needs a type wider
  // than 16 bits.
  EXPECT_EQ(progressBarState.stepsPerSegment, 155);
}

// ---- exit

TEST_F(SupportTest, ExitProgramLeavesACleanTextScreen) {
  std::filesystem::path f = root / "cwd" / "OPEN.TXT";
  { std::ofstream(f) << "x\n"; }
  // An open file, a graphics mode and a filled screen give exitProgram something to undo, so the
  // checks below cannot pass merely because nothing was set up.
  ASSERT_TRUE(plat->openInput(3, "OPEN.TXT"));
  graphics(12);
  fillPattern();
  try {
    // Here the end of the program arrives as a pc::Shutdown exception, which lets the test go on
    // and inspect the machine. A normal return counts as a failure.
    exitProgram();
    FAIL() << "exitProgram returned";
  } catch (const pc::Shutdown& s) {
    EXPECT_EQ(s.status, 0);
  }
  EXPECT_EQ(plat->activeMode(), 0);
  // A length of -1 shows that channel 3 no longer has a file open.
  EXPECT_EQ(plat->fileLength(3), -1);
  EXPECT_EQ(plat->foreground(), 7);
  EXPECT_EQ(plat->background(), 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(rowText(r), std::string(80, ' ')) << r;
  // The colours stored in the cells are checked as well as the current ones, since a blank row
  // could still carry the program's background.
  EXPECT_EQ(foregroundAt(1, 1), 7);
  EXPECT_EQ(backgroundAt(1, 1), 0);
}

}  // namespace
}  // namespace vespra::testing
