// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/host/keyscript.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

#include "pc/keyboard.h"

namespace pc {
namespace {

// Turns key script text into a list of ScriptEvent and loads such text from a file. parseKeyScript
// walks the text once: a printable character becomes a Type event, and the inside of a brace pair
// goes to parseToken, which builds one event or throws ScriptError with the offset of the opening
// brace. {NOW} yields no event of its own but marks the next input event. readKeyScriptFile tests
// bytes with the same two character checks as the parser, so text it accepts can only fail later
// on its braces.
struct NamedKey {
  std::string_view name;
  uint8_t scanCode;
  bool extended;
};

// Cursor-pad keys are the grey E0 keys; the KP names are the numeric keypad with Num Lock off.
constexpr std::array<NamedKey, 42> kNamedKeys{{
    {"ENTER", scan::Enter, false},   {"ESC", scan::Esc, false},
    {"BKSP", scan::Backspace, false}, {"TAB", scan::Tab, false},
    {"SPACE", scan::Space, false},
    {"UP", scan::Up, true},          {"DOWN", scan::Down, true},
    {"LEFT", scan::Left, true},      {"RIGHT", scan::Right, true},
    {"HOME", scan::Home, true},      {"END", scan::End, true},
    {"PGUP", scan::PgUp, true},      {"PGDN", scan::PgDn, true},
    {"INS", scan::Ins, true},        {"DEL", scan::Del, true},
    {"F1", 0x3B, false},  {"F2", 0x3C, false},  {"F3", 0x3D, false},  {"F4", 0x3E, false},
    {"F5", 0x3F, false},  {"F6", 0x40, false},  {"F7", 0x41, false},  {"F8", 0x42, false},
    {"F9", 0x43, false},  {"F10", 0x44, false}, {"F11", scan::F11, false},
    {"F12", scan::F12, false},
    {"KP5", scan::Keypad5, false},   {"KPUP", scan::Up, false},
    {"KPDOWN", scan::Down, false},   {"KPLEFT", scan::Left, false},
    {"KPRIGHT", scan::Right, false}, {"KPHOME", scan::Home, false},
    {"KPEND", scan::End, false},     {"KPPGUP", scan::PgUp, false},
    {"KPPGDN", scan::PgDn, false},   {"KPINS", scan::Ins, false},
    {"KPDEL", scan::Del, false},     {"KPPLUS", scan::KpPlus, false},
    {"KPMINUS", scan::KpMinus, false}, {"KPENTER", scan::Enter, true},
    {"NUMLOCK", scan::NumLock, false},
}};

// The US layout: the key of a character and whether Shift gives it.
bool keyOfCharacter(char c, uint8_t& scanCode, bool& shifted) {
  // Index i in a string is the key first[row] + i, so plain and shift must stay aligned character
  // by character. 'E' is at index 2 of the second shift row: 0x10 + 2 = 0x12, shifted.
  static constexpr std::string_view plain[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`",
                                               "zxcvbnm,./"};
  static constexpr std::string_view shift[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~",
                                               "ZXCVBNM<>?"};
  static constexpr uint8_t first[] = {0x02, 0x10, 0x1E, 0x2C};
  for (int row = 0; row < 4; ++row) {
    if (auto i = plain[row].find(c); i != std::string_view::npos) {
      scanCode = uint8_t(first[row] + i);
      shifted = false;
      return true;
    }
    if (auto i = shift[row].find(c); i != std::string_view::npos) {
      scanCode = uint8_t(first[row] + i);
      shifted = true;
      return true;
    }
  }
  // 0x2B continues none of the runs above (the third ends at 0x29, the fourth starts at 0x2C), so
  // this key is handled apart.
  if (c == '\\' || c == '|') {
    scanCode = 0x2B;
    shifted = c == '|';
    return true;
  }
  if (c == ' ') {
    scanCode = scan::Space;
    shifted = false;
    return true;
  }
  return false;
}

std::string upper(std::string_view s) {
  std::string out(s);
  // toupper is undefined for negative values, which a plain char above 0x7F can be; hence the
  // cast.
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    // The words are views into s and live only as long as its text. Runs of spaces give no empty
    // words; a tab or line break does not separate words.
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

bool parseInt(std::string_view s, int& v) {
  // from_chars takes a minus sign but not a plus, so {MOUSE +5 -3} needs the plus removed first.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole word must be used up: "3x" fails, as do an empty word and a number too big for int.
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseSeconds(std::string_view s, int64_t& micros) {
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Written as !(v >= 0) so that NaN, which from_chars can read, is refused along with negatives.
  // The 1e9 ceiling refuses infinity and keeps the product below at 1e15 or less, well inside
  // int64_t.
  if (ec != std::errc() || p != s.data() + s.size() || !(v >= 0) || v > 1e9) return false;
  micros = std::llround(v * 1e6);
  return true;
}

bool validShotName(std::string_view s) {
  // The character set below allows dots, so the two directory names must be refused here. It has
  // no slash, so a name stays a single path component.
  if (s.empty() || s == "." || s == "..") return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
      return false;
  return true;
}

// One {...} token (without braces) to an event; the caller fills in the offsets.
ScriptEvent parseToken(std::string_view token, size_t at) {
  ScriptEvent e;
  auto w = words(token);
  if (w.empty()) throw ScriptError(at, "empty {} in key script");
  std::string head = upper(w[0]);
  // Always throws, so code after a fail call runs only for good input.
  auto fail = [&](const char* why) {
    throw ScriptError(at, std::string(why) + ": {" + std::string(token) + "}");
  };
  if (head == "WAIT") {
    e.kind = ScriptEvent::Kind::Wait;
    if (w.size() != 2 || !parseSeconds(w[1], e.micros)) fail("WAIT needs seconds");
    return e;
  }
  if (head == "MOUSE") {
    e.kind = ScriptEvent::Kind::Mouse;
    if (w.size() != 3 || !parseInt(w[1], e.dx) || !parseInt(w[2], e.dy))
      fail("MOUSE needs two whole numbers");
    return e;
  }
  if (head == "SHOT") {
    e.kind = ScriptEvent::Kind::Shot;
    if (w.size() > 2) fail("SHOT takes at most a name");
    if (w.size() == 2) {
      if (!validShotName(w[1])) fail("a SHOT name is letters, digits, '-', '_' and '.'");
      e.name = std::string(w[1]);
    }
    return e;
  }
  if (w.size() != 1) fail("unknown key");
  if (head == "LCLICK" || head == "RCLICK") {
    e.kind = ScriptEvent::Kind::Click;
    e.button = head == "LCLICK" ? 0 : 1;
    return e;
  }
  if (head == "QUIT") {
    e.kind = ScriptEvent::Kind::Quit;
    return e;
  }

  // [CTRL+][SHIFT+][ALT+]key, the key a name or one character.
  e.kind = ScriptEvent::Kind::Key;
  // Works on the raw token rather than w[0], so that {CTRL+ } still reaches the space key.
  std::string_view rest = token;
  for (;;) {
    size_t plus = rest.find('+');
    // A plus at the very end is the key, not a separator: {CTRL++} splits at the first plus and
    // leaves "+" as the key.
    if (plus == std::string_view::npos || plus + 1 == rest.size()) break;
    std::string mod = upper(rest.substr(0, plus));
    if (mod == "CTRL") e.modifiers |= ModCtrl;
    else if (mod == "SHIFT") e.modifiers |= ModShift;
    else if (mod == "ALT") e.modifiers |= ModAlt;
    else fail("unknown modifier");
    rest.remove_prefix(plus + 1);
  }
  std::string key = upper(rest);
  for (const NamedKey& k : kNamedKeys)
    if (k.name == key) {
      e.scanCode = k.scanCode;
      e.extended = k.extended;
      return e;
    }
  // Shift is added to a combination only for non-letters: {CTRL+!} becomes Ctrl+Shift with code
  // 0x02, while {CTRL+A} and {CTRL+a} both give 0x1E with Ctrl alone.
  bool shifted = false;
  if (rest.size() == 1 && keyOfCharacter(rest[0], e.scanCode, shifted)) {
    // A lone character in braces is simply typed. This is how a script types an opening brace:
    // {{}. A closing brace types itself outside braces.
    if (e.modifiers == 0) {
      e.kind = ScriptEvent::Kind::Type;
      e.character = rest[0];
      return e;
    }
    // {ALT+X} means the X key: letters name their key whatever their case.
    if (shifted && !std::isalpha(static_cast<unsigned char>(rest[0]))) e.modifiers |= ModShift;
    return e;
  }
  fail("unknown key");
  // Not reached, as fail throws; it is here because the compiler cannot tell that from the lambda.
  return e;
}

bool layoutCharacter(char c) { return c == '\n' || c == '\r' || c == '\t'; }
// Accepts 0x20 to 0x7E; DEL and bytes from 0x80 up are refused, which keeps scripts to ASCII.
bool typedCharacter(char c) { return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F; }

}  // namespace

std::string readKeyScriptFile(const std::string& path, std::string& text) {
  text.clear();
  const std::string name = "PC_KEYS_FILE: ";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return name + "cannot read " + path;
  std::string fault;
  char piece[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, piece, sizeof piece);
    // A read interrupted by a signal has lost nothing and is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fault = name + "cannot read " + path;
    if (n <= 0) break;
    // Positions count from 1 over the whole file: text.size() holds what earlier pieces added, so
    // the first byte after a full 65536-byte piece is character 65537.
    for (ssize_t i = 0; i < n && fault.empty(); ++i)
      if (!typedCharacter(piece[i]) && !layoutCharacter(piece[i]))
        fault = name + "a character that cannot be typed (at character " +
                std::to_string(text.size() + size_t(i) + 1) + ") in " + path;
    if (!fault.empty()) break;
    // Tested before appending, so text never outgrows the limit; a file of exactly that size is
    // accepted.
    if (text.size() + size_t(n) > kLongestKeyScriptFile) {
      fault = name + "longer than " + std::to_string(kLongestKeyScriptFile >> 20) + " MB: " + path;
      break;
    }
    text.append(piece, size_t(n));
  }
  ::close(fd);
  // Pieces read before the fault are dropped, so a caller never sees part of a script.
  if (!fault.empty()) text.clear();
  return fault;
}

std::vector<ScriptEvent> parseKeyScript(std::string_view text) {
  std::vector<ScriptEvent> events;
  // Stays set across waits, shots and layout characters until an input event takes it: in
  // {NOW}{WAIT 1}a the mark goes to the a. One with no input after it has no effect.
  bool nowPending = false;
  size_t nowBegin = 0, nowEnd = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    size_t begin = i;
    ScriptEvent e;
    if (c == '{') {
      size_t close = text.find('}', i + 1);
      if (close == std::string_view::npos) throw ScriptError(i, "key script: '{' without '}'");
      std::string_view token = text.substr(i + 1, close - i - 1);
      i = close + 1;
      if (upper(token) == "NOW") {
        // Adjoining {NOW}s count as one, starting at the first: in {NOW}{NOW}a the event runs from
        // 0 to 11. After a gap the start moves to the later one.
        if (!nowPending || nowEnd != begin) nowBegin = begin;
        nowEnd = i;
        nowPending = true;
        continue;
      }
      e = parseToken(token, begin);
    } else if (layoutCharacter(c)) {
      ++i;
      continue;
    } else if (typedCharacter(c)) {
      e.kind = ScriptEvent::Kind::Type;
      e.character = c;
      ++i;
    } else {
      throw ScriptError(i, "key script: a character that cannot be typed");
    }
    e.begin = begin;
    e.end = i;
    if (nowPending && e.isInput()) {
      e.now = true;
      // Directly after its {NOW}, the pair travels together when the rest of the script is
      // handed to another program.
      if (nowEnd == begin) e.begin = nowBegin;
      nowPending = false;
    }
    events.push_back(std::move(e));
  }
  return events;
}

}  // namespace pc
