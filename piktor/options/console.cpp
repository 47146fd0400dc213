// SPDX-License-Identifier: GPL-3.0-or-later
#include "piktor/options/console.h"

#include "piktor/options/command_line.h"
#include "piktor/options/settings.h"

namespace piktor {

// Console output, key input and the small entry fields that the dialogues are built from. Input
// comes through readKey, which folds the two-part extended keys into one number, and readNumber
// wraps editLine in a loop until the value is in range. The fields show the current value with the
// cursor at its start, so a plain Enter keeps it.
void print(Platform m, std::string_view text) { m.write(text); }

int readKey(Platform m) {
  uint8_t c = m.readChar();
  if (c != 0) return c;
  return kExtendedKey + m.readChar();
}

std::string rightAligned(unsigned value, size_t width) {
  std::string s = std::to_string(value);
  return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

std::string leftAligned(unsigned value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

void waitForEnterKey(Platform m) {
  for (;;) {
    int k = readKey(m);
    if (k == kKeyEnter) return;
    if (k < kExtendedKey) m.writeChar(uint8_t(k));
  }
}

void waitForEnter(Platform m) {
  print(m, "\r\nPress Enter to Continue");
  waitForEnterKey(m);
}

void readYesNo(Platform m, int16_t& flag) {
  // The backspace puts the cursor back on the default letter, so the key echoed below overwrites
  // it.
  print(m, flag ? "y\b" : "n\b");
  for (;;) {
    int k = readKey(m);
    if (k != kKeyEnter && k != 'Y' && k != 'y' && k != 'N' && k != 'n') continue;
    m.writeChar(uint8_t(k));
    print(m, "\r\n");
    if (k == 'Y' || k == 'y') flag = -1;
    if (k == 'N' || k == 'n') flag = 0;
    return;
  }
}

void editLine(Platform m, std::string& text) {
  std::string typed;
  int row = m.cursorRow(), col = m.cursorColumn();
  auto showCurrent = [&] {
    row = m.cursorRow();
    col = m.cursorColumn();
    print(m, text);
    m.setCursor(row, col);
  };
  showCurrent();
  for (;;) {
    int k = readKey(m);
    if (k == kKeyEnter) break;
    if (k >= 32 && k <= 126) {
      if (typed.size() >= kMaxPattern) continue;
      // The first typed character replaces the old text, which is blanked out on screen; deleting
      // back to nothing brings it up again.
      if (typed.empty()) {
        print(m, std::string(text.size(), ' '));
        m.setCursor(row, col);
      }
      typed += char(k);
      m.writeChar(uint8_t(k));
    } else if (k == kKeyBackspace && !typed.empty()) {
      typed.pop_back();
      print(m, "\b \b");
      if (typed.empty()) showCurrent();
    }
  }
  if (!typed.empty()) text = typed;
  // Back to the start of the field, so that readNumber can draw it again in the same place after a
  // refused entry.
  m.setCursor(row, col);
}

uint16_t readNumber(Platform m, uint16_t minimum, uint16_t maximum, uint16_t current) {
  for (;;) {
    // The padding blanks are harmless when Enter returns the field unchanged, since
    // readViewerNumber skips trailing blanks.
    std::string field = leftAligned(current, 6);
    editLine(m, field);
    std::optional<uint16_t> v = readViewerNumber(field);
    if (v && *v >= minimum && *v <= maximum) {
      print(m, "\r\n");
      return *v;
    }
    m.writeChar(kBell);
  }
}

}  // namespace piktor
