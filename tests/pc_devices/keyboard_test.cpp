// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pc/keyboard.h"

namespace {

using pc::KeyStroke;
namespace sc = pc::scan;

// One host event: a make or break code, E0-prefixed or not.
struct Ev {
  bool down;
  uint8_t scan;
  // Keypad and grey keys share scan codes (Up is 72 on both), so this flag is all that tells them
  // apart.
  bool grey = false;
};
Ev make(uint8_t s, bool grey = false) { return {true, s, grey}; }
Ev brk(uint8_t s, bool grey = false) { return {false, s, grey}; }

// Events are fed strictly in order, because the keyboard remembers held modifiers and locks from
// one event to the next. Two calls on the same keyboard therefore continue one history.
void play(pc::Keyboard& kb, const std::vector<Ev>& events) {
  for (const Ev& e : events) e.down ? kb.press(e.scan, e.grey) : kb.release(e.scan, e.grey);
}

// Empties the buffer, oldest keystroke first, into {ascii, scan} pairs. They are widened to int so
// that the expected tables can hold plain numbers and a failure prints numbers instead of
// characters.
std::vector<std::pair<int, int>> drain(pc::Keyboard& kb) {
  std::vector<std::pair<int, int>> out;
  while (kb.available()) {
    const KeyStroke k = kb.read();
    out.emplace_back(k.ascii, k.scan);
  }
  return out;
}

// A key pressed and let go with modifiers held around it.
std::vector<Ev> chord(std::vector<Ev> mods, uint8_t key, bool grey = false) {
  std::vector<Ev> ev = mods;
  ev.push_back(make(key, grey));
  ev.push_back(brk(key, grey));
  // Modifiers come up in reverse order, after the key itself, so they are all held when the key
  // goes down. The grey flag is carried over, so that the break of the right Ctrl matches its own
  // make and not that of the left one.
  for (auto it = mods.rbegin(); it != mods.rend(); ++it) ev.push_back(brk(it->scan, it->grey));
  return ev;
}

// The right Ctrl has the scan code of the left one and differs only in being grey.
const Ev kLShift = make(sc::LeftShift), kRShift = make(sc::RightShift), kCtrl = make(sc::Ctrl),
         kRCtrl = make(sc::Ctrl, true), kAlt = make(sc::Alt);
constexpr uint8_t kA = 0x1E, kX = 0x2D;

// One row: the events played into a new keyboard and the {ascii, scan} words that must come out.
// Keys without a character have 0 as ascii.
struct TranslationCase {
  const char* what;
  std::vector<Ev> events;
  std::vector<std::pair<int, int>> words;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the type. Without
// it a failing parameter would be printed as raw bytes.
void PrintTo(const TranslationCase& c, std::ostream* os) { *os << c.what; }

class Translation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(Translation, GivesTheBiosWords) {
  // A new keyboard for each row, so a lock switched on by one row can't affect the next.
  pc::Keyboard kb;
  play(kb, GetParam().events);
  EXPECT_EQ(drain(kb), GetParam().words) << GetParam().what;
}

// The break belongs to the toggle: a second make without a break between counts as key repeat and
// does not toggle again. The lock stays on after the key is let go.
const Ev kNumOn[] = {make(sc::NumLock), brk(sc::NumLock)};
const Ev kCapsOn[] = {make(sc::Caps), brk(sc::Caps)};
// Puts the events that set up a lock in front of a chord, giving one continuous sequence.
std::vector<Ev> with(std::initializer_list<Ev> before, std::vector<Ev> rest) {
  std::vector<Ev> v(before);
  v.insert(v.end(), rest.begin(), rest.end());
  return v;
}

// Function keys change their scan code with the modifier: F1 is 59, with Shift 84, with Ctrl 94,
// with Alt 104. Num Lock and Shift cancel each other on the keypad, as Caps and Shift do on
// letters, while grey keys ignore Num Lock. Digits typed on the keypad under Alt add up to a
// character code that is delivered when Alt comes up: 6 then 5 gives 6 * 10 + 5 = 65, which is 'A'
// with scan code 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, Translation,
    ::testing::Values(
        TranslationCase{"a", chord({}, kA), {{'a', 0x1E}}},
        TranslationCase{"Shift+a", chord({kLShift}, kA), {{'A', 0x1E}}},
        TranslationCase{"right Shift+a", chord({kRShift}, kA), {{'A', 0x1E}}},
        TranslationCase{"Caps a", with({kCapsOn[0], kCapsOn[1]}, chord({}, kA)), {{'A', 0x1E}}},
        TranslationCase{"Caps Shift+a", with({kCapsOn[0], kCapsOn[1]}, chord({kLShift}, kA)), {{'a', 0x1E}}},
        TranslationCase{"Caps does not shift digits", with({kCapsOn[0], kCapsOn[1]}, chord({}, 0x02)), {{'1', 0x02}}},
        TranslationCase{"Shift+1", chord({kLShift}, 0x02), {{'!', 0x02}}},
        TranslationCase{"Shift let go", with({kLShift, brk(sc::LeftShift)}, chord({}, kA)), {{'a', 0x1E}}},
        TranslationCase{"Ctrl+a", chord({kCtrl}, kA), {{1, 0x1E}}},
        TranslationCase{"Alt+x", chord({kAlt}, kX), {{0, 0x2D}}},
        TranslationCase{"Enter", chord({}, sc::Enter), {{13, 0x1C}}},
        TranslationCase{"grey Enter", chord({}, sc::Enter, true), {{13, 0x1C}}},
        TranslationCase{"Esc", chord({}, sc::Esc), {{27, 0x01}}},
        TranslationCase{"Backspace", chord({}, sc::Backspace), {{8, 0x0E}}},
        TranslationCase{"Tab", chord({}, sc::Tab), {{9, 0x0F}}},
        TranslationCase{"Shift+Tab", chord({kLShift}, sc::Tab), {{0, 0x0F}}},
        TranslationCase{"Space", chord({}, sc::Space), {{' ', 0x39}}},
        TranslationCase{"F1", chord({}, sc::F1), {{0, 59}}},
        TranslationCase{"Shift+F1", chord({kLShift}, sc::F1), {{0, 84}}},
        TranslationCase{"Ctrl+F1", chord({kCtrl}, sc::F1), {{0, 94}}},
        TranslationCase{"Alt+F1", chord({kAlt}, sc::F1), {{0, 104}}},
        TranslationCase{"F10", chord({}, sc::F10), {{0, 68}}},
        TranslationCase{"Shift+F10", chord({kLShift}, sc::F10), {{0, 93}}},
        TranslationCase{"F11", chord({}, sc::F11), {{0, 0x85}}},
        TranslationCase{"F12", chord({}, sc::F12), {{0, 0x86}}},
        TranslationCase{"Ctrl+grey Left", chord({kCtrl}, sc::Left, true), {{0, 115}}},
        TranslationCase{"Ctrl+grey Right", chord({kCtrl}, sc::Right, true), {{0, 116}}},
        TranslationCase{"Ctrl+keypad Left", chord({kCtrl}, sc::Left), {{0, 115}}},
        TranslationCase{"right Ctrl+grey Home", chord({kRCtrl}, sc::Home, true), {{0, 0x77}}},
        TranslationCase{"Ctrl+End", chord({kCtrl}, sc::End, true), {{0, 0x75}}},
        TranslationCase{"Ctrl+PgUp", chord({kCtrl}, sc::PgUp, true), {{0, 0x84}}},
        TranslationCase{"Ctrl+PgDn", chord({kCtrl}, sc::PgDn, true), {{0, 0x76}}},
        TranslationCase{"Ctrl+grey Up", chord({kCtrl}, sc::Up, true), {{0, 0x8D}}},
        TranslationCase{"Ctrl+grey Down", chord({kCtrl}, sc::Down, true), {{0, 0x91}}},
        TranslationCase{"grey Del", chord({}, sc::Del, true), {{0, 83}}},
        TranslationCase{"keypad Del", chord({}, sc::Del), {{0, 83}}},
        TranslationCase{"keypad Del, Num Lock", with({kNumOn[0], kNumOn[1]}, chord({}, sc::Del)), {{'.', 83}}},
        TranslationCase{"keypad 5", chord({}, sc::Keypad5), {{0, 76}}},
        TranslationCase{"keypad 5, Num Lock", with({kNumOn[0], kNumOn[1]}, chord({}, sc::Keypad5)), {{'5', 76}}},
        TranslationCase{"keypad 8, Num Lock", with({kNumOn[0], kNumOn[1]}, chord({}, sc::Up)), {{'8', 72}}},
        TranslationCase{"Shift+keypad 8", chord({kLShift}, sc::Up), {{'8', 72}}},
        TranslationCase{"Shift+keypad 8, Num Lock", with({kNumOn[0], kNumOn[1]}, chord({kLShift}, sc::Up)), {{0, 72}}},
        TranslationCase{"grey Up, Num Lock", with({kNumOn[0], kNumOn[1]}, chord({}, sc::Up, true)), {{0, 72}}},
        TranslationCase{"Shift+grey Left", chord({kLShift}, sc::Left, true), {{0, 75}}},
        TranslationCase{"Alt+grey Up", chord({kAlt}, sc::Up, true), {{0, 0x98}}},
        TranslationCase{"Alt+keypad 6 5", {kAlt, make(sc::Right), brk(sc::Right), make(sc::Keypad5), brk(sc::Keypad5), brk(sc::Alt)}, {{'A', 0}}},
        TranslationCase{"Alt alone types nothing", {kAlt, brk(sc::Alt)}, {}},
        TranslationCase{"modifiers alone", {kLShift, kCtrl, brk(sc::Ctrl), brk(sc::LeftShift)}, {}},
        TranslationCase{"Num Lock repeat toggles once",
                        with({make(sc::NumLock), make(sc::NumLock), brk(sc::NumLock)}, chord({}, sc::Keypad5)),
                        {{'5', 76}}},
        TranslationCase{"Num Lock twice is off",
                        with({kNumOn[0], kNumOn[1], kNumOn[0], kNumOn[1]}, chord({}, sc::Keypad5)), {{0, 76}}}));

// VESPRA's seven trapped combinations.
bool vespraTrap(uint8_t state, uint8_t scan) {
  // Pairs of state and scan code. State 4 is Ctrl with a keypad key; 129 is 0x80 for a grey key
  // plus 1 for Shift.
  static const std::pair<int, int> kTrapped[] = {{0, 76},   {4, 72},   {4, 80},  {129, 72},
                                                 {129, 80}, {129, 75}, {129, 77}};
  // The whole state must be equal, not just contain the bits. Ctrl with grey Up arrives as 0x84,
  // so it does not match the entry {4, 72}, and a lock that is on also prevents a match.
  for (auto [s, c] : kTrapped)
    if (s == state && c == scan) return true;
  return false;
}

struct TrapCase {
  const char* what;
  std::vector<Ev> events;
  // In the state, 1 is either Shift, 4 Ctrl, 8 Alt, 0x20 Num Lock, 0x40 Caps Lock and 0x80 a grey
  // key. Both are -1 when the trap must not be called at all.
  int state, scan;    // what the trap saw for the last key
  bool swallowed;
  // Empty for a swallowed key, but not only then: keypad 5 under Alt passes the trap and still
  // leaves nothing, because the character waits for Alt to be let go.
  std::vector<std::pair<int, int>> words;   // what reached the buffer
};

void PrintTo(const TrapCase& c, std::ostream* os) { *os << c.what; }

class Traps : public ::testing::TestWithParam<TrapCase> {};

TEST_P(Traps, SeeStateAndScanAndSwallowOnlyTheirKeys) {
  const TrapCase& c = GetParam();
  pc::Keyboard kb;
  // These are int so that -1 lies outside the uint8_t range and can only mean that the trap was
  // never called.
  int seenState = -1, seenScan = -1;
  bool swallowed = false;
  // The trap's answer decides the key's fate: true keeps it out of the buffer, false lets it be
  // translated as usual. It must be set before the events are played.
  kb.setTrap([&](uint8_t state, uint8_t scan) {
    seenState = state;
    seenScan = scan;
    swallowed = vespraTrap(state, scan);
    return swallowed;
  });
  play(kb, c.events);
  EXPECT_EQ(seenState, c.state) << c.what;
  EXPECT_EQ(seenScan, c.scan) << c.what;
  EXPECT_EQ(swallowed, c.swallowed) << c.what;
  EXPECT_EQ(drain(kb), c.words) << c.what;
}

// Several rows come in near pairs that differ in one state bit, to show that this bit alone
// decides. Both Shifts together still give a single 1, so grey Up under them is 0x80 + 1 = 129 and
// is trapped like grey Up under one Shift.
INSTANTIATE_TEST_SUITE_P(
    Vespra, Traps,
    ::testing::Values(
        TrapCase{"keypad 5", chord({}, sc::Keypad5), 0, 76, true, {}},
        TrapCase{"Ctrl+keypad Up", chord({kCtrl}, sc::Up), 4, 72, true, {}},
        TrapCase{"Ctrl+keypad Down", chord({kCtrl}, sc::Down), 4, 80, true, {}},
        TrapCase{"right Shift+grey Left", chord({kRShift}, sc::Left, true), 129, 75, true, {}},
        TrapCase{"left Shift+grey Right", chord({kLShift}, sc::Right, true), 129, 77, true, {}},
        TrapCase{"both Shifts+grey Up", chord({kLShift, kRShift}, sc::Up, true), 129, 72, true, {}},
        TrapCase{"Ctrl+grey Up is not Ctrl+keypad Up", chord({kCtrl}, sc::Up, true), 0x84, 72, false, {{0, 0x8D}}},
        TrapCase{"Shift+keypad Up is not Shift+grey Up", chord({kLShift}, sc::Up), 1, 72, false, {{'8', 72}}},
        TrapCase{"grey Up", chord({}, sc::Up, true), 0x80, 72, false, {{0, 72}}},
        TrapCase{"keypad 5 with Num Lock", with({kNumOn[0], kNumOn[1]}, chord({}, sc::Keypad5)), 0x20, 76, false, {{'5', 76}}},
        TrapCase{"keypad 5 with Caps Lock", with({kCapsOn[0], kCapsOn[1]}, chord({}, sc::Keypad5)), 0x40, 76, false, {{0, 76}}},
        TrapCase{"Alt+keypad 5", {kAlt, make(sc::Keypad5), brk(sc::Keypad5)}, 8, 76, false, {}},
        TrapCase{"modifiers and locks never reach a trap",
                 {kLShift, kRCtrl, kAlt, make(sc::Caps), make(sc::NumLock), make(sc::LeftShift, true)}, -1, -1, false, {}},
        TrapCase{"Scroll Lock is not part of the state",
                 with({make(sc::ScrollLock), brk(sc::ScrollLock)}, chord({}, sc::Keypad5)), 0, 76, true, {}}));

TEST(KeyboardBuffer, HoldsFifteenKeystrokesAndDropsTheRest) {
  pc::Keyboard kb;
  // Types 'a' to 't'. The first fifteen, up to 'o', stay; a full buffer refuses new keystrokes and
  // does not overwrite old ones.
  for (int i = 0; i < 20; ++i) kb.typeCharacter(char('a' + i));
  ASSERT_EQ(kb.buffered(), 15u);
  // Peeking must not consume: 'a' is still the first character read below.
  EXPECT_EQ(kb.peek().ascii, 'a');
  std::string got;
  while (kb.available()) got += char(kb.read().ascii);
  EXPECT_EQ(got, "abcdefghijklmno");
  EXPECT_EQ(kb.read().scan, 0) << "an empty buffer reads {0,0}";
}

TEST(KeyboardShiftFlags, FollowTheHeldKeysInTheBiosLayout) {
  pc::Keyboard kb;
  // The right Ctrl sets the same flag as the left one. Caps Lock is pressed and released, and its
  // flag has to outlive the release.
  play(kb, {make(sc::LeftShift), make(sc::Ctrl, true), make(sc::Caps), brk(sc::Caps)});
  EXPECT_EQ(kb.shiftFlags(), pc::LeftShift | pc::CtrlKey | pc::CapsLock);
  // Left Ctrl up while the right one is still down keeps Ctrl.
  play(kb, {make(sc::Ctrl), brk(sc::Ctrl)});
  EXPECT_TRUE(kb.shiftFlags() & pc::CtrlKey);
  play(kb, {brk(sc::Ctrl, true), brk(sc::LeftShift)});
  // With both Ctrl keys and Shift up, only the lock remains.
  EXPECT_EQ(kb.shiftFlags(), pc::CapsLock);
  // The keyboard's fake shifts around grey keys change nothing.
  play(kb, {make(sc::LeftShift, true)});
  EXPECT_EQ(kb.shiftFlags(), pc::CapsLock);
  // Ins toggles the insert state once per press.
  play(kb, {make(sc::Ins, true), make(sc::Ins, true), brk(sc::Ins, true)});
  // Two makes before one break are a single press with a repeat. If the repeat counted too, the
  // state would go on and off again and this bit would be clear.
  EXPECT_TRUE(kb.shiftFlags() & pc::InsertOn);
}

TEST(KeyboardTyping, TypesPrintableAsciiAsAUserWould) {
  const std::string text = "Hello, World! ~`1@#$%^&*()_+-=[]{};':\"\\|<>?/.0";
  // With Caps Lock on, letters need the opposite Shift to come out as asked, so the whole text is
  // tried in both lock states.
  for (bool caps : {false, true}) {
    pc::Keyboard kb;
    if (caps) play(kb, {make(sc::Caps), brk(sc::Caps)});
    // Taken after Caps Lock is set. Typing may need Shift for a moment, but must leave the flags
    // as it found them.
    const uint8_t before = kb.shiftFlags();
    std::string got;
    for (char c : text) {
      ASSERT_TRUE(kb.typeCharacter(c)) << c;
      // Each character is read back at once, because the text is longer than the fifteen
      // keystrokes the buffer holds.
      got += char(kb.read().ascii);
    }
    EXPECT_EQ(got, text) << "caps " << caps;
    EXPECT_EQ(kb.shiftFlags(), before);
  }
  pc::Keyboard kb;
  // A control code such as 1 is refused, whereas a carriage return is accepted and arrives as
  // Enter's 13.
  EXPECT_FALSE(kb.typeCharacter('\x01'));
  EXPECT_TRUE(kb.typeCharacter('\r'));
  EXPECT_EQ(kb.read().ascii, 13);
}

TEST(KeyboardTyping, GoesThroughTheTrap) {
  pc::Keyboard kb;
  int calls = 0;
  kb.setTrap([&](uint8_t state, uint8_t scan) {
    ++calls;
    // State 1 for 'A' shows that typing a capital holds Shift around the key.
    return state == 1 && scan == 0x1E;   // Shift+A
  });
  kb.typeCharacter('A');
  kb.typeCharacter('a');
  // One call for each character: the Shift that goes with 'A' does not reach the trap itself.
  EXPECT_EQ(calls, 2);
  // 'A' was swallowed; 'a' came with state 0 and went through.
  ASSERT_EQ(kb.buffered(), 1u);
  EXPECT_EQ(kb.read().ascii, 'a');
}

}  // namespace
