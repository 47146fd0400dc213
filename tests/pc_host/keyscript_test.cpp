// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/host/keyscript.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pc {
namespace {

// One compact line per event, so that a table can say what a script means.
std::string describe(const ScriptEvent& e) {
  std::ostringstream s;
  switch (e.kind) {
    case ScriptEvent::Kind::Type: s << "type " << e.character; break;
    case ScriptEvent::Kind::Key:
      // The cast prints the scan code as a number even if its type is a character type. The stream
      // is put back to decimal afterwards, since std::hex stays in force.
      s << "key " << std::hex << int(e.scanCode) << std::dec << (e.extended ? " e0" : "");
      // Modifiers are named in a fixed order, whatever order the script gave them in.
      if (e.modifiers & ModCtrl) s << " ctrl";
      if (e.modifiers & ModShift) s << " shift";
      if (e.modifiers & ModAlt) s << " alt";
      break;
    case ScriptEvent::Kind::Mouse: s << "mouse " << e.dx << " " << e.dy; break;
    case ScriptEvent::Kind::Click: s << (e.button ? "rclick" : "lclick"); break;
    case ScriptEvent::Kind::Wait: s << "wait " << e.micros; break;
    case ScriptEvent::Kind::Shot: s << "shot" << (e.name.empty() ? "" : " " + e.name); break;
    case ScriptEvent::Kind::Quit: s << "quit"; break;
  }
  if (e.now) s << " now";
  return s.str();
}

// An empty list gives an empty string, without a separator.
std::string describe(const std::vector<ScriptEvent>& events) {
  std::string out;
  for (const auto& e : events) out += (out.empty() ? "" : "; ") + describe(e);
  return out;
}

struct ParseCase {
  const char* script;
  const char* events;
};

TEST(KeyScript, EachFormGivesItsEvents) {
  // Arrow keys carry the e0 prefix and keypad keys share the scan code without it: 48 e0 against
  // 48. A character that needs Shift brings it along, so {CTRL+!} is key 2 with ctrl and shift.
  // Waits are in microseconds, and 3000 seconds is already more than a signed 32-bit number holds.
  // {NOW} passes over a {SHOT} and applies to the next key.
  const ParseCase cases[] = {
      {"aZ 1", "type a; type Z; type  ; type 1"},
      {"{ENTER}{ESC}{BKSP}{TAB}", "key 1c; key 1; key e; key f"},
      {"{UP}{DOWN}{LEFT}{RIGHT}", "key 48 e0; key 50 e0; key 4b e0; key 4d e0"},
      {"{HOME}{END}{PGUP}{PGDN}{INS}{DEL}",
       "key 47 e0; key 4f e0; key 49 e0; key 51 e0; key 52 e0; key 53 e0"},
      {"{F1}{F10}{F11}{F12}", "key 3b; key 44; key 57; key 58"},
      {"{KP5}{KPUP}{KPDOWN}", "key 4c; key 48; key 50"},
      {"{CTRL+LEFT}{SHIFT+UP}{CTRL+KPUP}", "key 4b e0 ctrl; key 48 e0 shift; key 48 ctrl"},
      {"{ALT+X}{alt+x}{CTRL+SHIFT+F1}", "key 2d alt; key 2d alt; key 3b ctrl shift"},
      {"{ctrl+c}{CTRL+!}", "key 2e ctrl; key 2 ctrl shift"},
      {"{MOUSE 8 -16}{LCLICK}{RCLICK}", "mouse 8 -16; lclick; rclick"},
      {"{WAIT 3000}{WAIT 0.25}{wait 0}", "wait 3000000000; wait 250000; wait 0"},
      {"{SHOT}{SHOT menu-2}{QUIT}", "shot; shot menu-2; quit"},
      {"{NOW}a{NOW}{F1}b", "type a now; key 3b now; type b"},
      {"{NOW}{SHOT}a", "shot; type a now"},
      {"ab\r\n\tc", "type a; type b; type c"},
      {"}", "type }"},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(parseKeyScript(c.script)), c.events) << c.script;
}

TEST(KeyScript, RejectsWhatItDoesNotKnow) {
  // Covers unknown names, missing, malformed and surplus arguments, an unclosed brace, and bytes
  // outside the printable ASCII range.
  const char* bad[] = {"{FOO}",        "{ENTER",       "{}",          "{CTRL+}",
                       "{HYPER+A}",    "{WAIT}",       "{WAIT -1}",   "{WAIT x}",
                       "{MOUSE 1}",    "{MOUSE a b}",  "{SHOT ../x}", "{SHOT a b}",
                       "\x01",         "{LCLICK 2}",   "\xC3\xA9"};
  for (const char* s : bad) EXPECT_THROW(parseKeyScript(s), ScriptError) << s;
}

TEST(KeyScript, EventsKnowWhereTheyStand) {
  // The rest of a script handed to a child begins at an event; a {NOW} travels with its key.
  auto events = parseKeyScript("a{WAIT 2}{NOW}{F1}{SHOT}b");
  // The loop indexes two tables of five, so a longer list has to stop here.
  ASSERT_EQ(events.size(), 5u);
  // Positions are byte offsets with the end excluded, and each event begins where the one before
  // it ends. {WAIT 2} is 8 bytes, from 1 to 9; {NOW}{F1} is 5 + 4 bytes and counts as one event
  // from 9 to 18.
  const size_t begins[] = {0, 1, 9, 18, 24};
  const size_t ends[] = {1, 9, 18, 24, 25};
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].begin, begins[i]) << i;
    EXPECT_EQ(events[i].end, ends[i]) << i;
  }
  EXPECT_EQ(parseKeyScript("xy{NOW}").size(), 2u);   // a {NOW} with nothing after it
}

}  // namespace
}  // namespace pc
