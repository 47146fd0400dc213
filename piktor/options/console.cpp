// SPDX-License-Identifier: GPL-3.0-or-later
#include "piktor/options/console.h"

#include "piktor/options/command_line.h"
#include "piktor/options/settings.h"

namespace piktor {

void print(pc::Machine& m, std::string_view text) { m.dosWrite(text); }

int readKey(pc::Machine& m) {
  uint8_t c = m.dosReadChar();
  if (c != 0) return c;
  return kExtendedKey + m.dosReadChar();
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

void waitForEnterKey(pc::Machine& m) {
  for (;;) {
    int k = readKey(m);
    if (k == kKeyEnter) return;
    if (k < kExtendedKey) m.dosWriteChar(uint8_t(k));
  }
}

void waitForEnter(pc::Machine& m) {
  print(m, "\r\nPress Enter to Continue");
  waitForEnterKey(m);
}

void readYesNo(pc::Machine& m, int16_t& flag) {
  print(m, flag ? "y\b" : "n\b");
  for (;;) {
    int k = readKey(m);
    if (k != kKeyEnter && k != 'Y' && k != 'y' && k != 'N' && k != 'n') continue;
    m.dosWriteChar(uint8_t(k));
    print(m, "\r\n");
    if (k == 'Y' || k == 'y') flag = -1;
    if (k == 'N' || k == 'n') flag = 0;
    return;
  }
}

void editLine(pc::Machine& m, std::string& text) {
  pc::Display& d = m.display;
  std::string typed;
  int row = d.cursorRow(), col = d.cursorColumn();
  auto showCurrent = [&] {
    row = d.cursorRow();
    col = d.cursorColumn();
    print(m, text);
    d.setCursor(row, col);
  };
  showCurrent();
  for (;;) {
    int k = readKey(m);
    if (k == kKeyEnter) break;
    if (k >= 32 && k <= 126) {
      if (typed.size() >= kMaxSpec) continue;
      if (typed.empty()) {
        print(m, std::string(text.size(), ' '));
        d.setCursor(row, col);
      }
      typed += char(k);
      m.dosWriteChar(uint8_t(k));
    } else if (k == kKeyBackspace && !typed.empty()) {
      typed.pop_back();
      print(m, "\b \b");
      if (typed.empty()) showCurrent();
    }
  }
  if (!typed.empty()) text = typed;
  d.setCursor(row, col);
}

uint16_t readNumber(pc::Machine& m, uint16_t minimum, uint16_t maximum, uint16_t current) {
  for (;;) {
    std::string field = leftAligned(current, 6);
    editLine(m, field);
    std::optional<uint16_t> v = readViewerNumber(field);
    if (v && *v >= minimum && *v <= maximum) {
      print(m, "\r\n");
      return *v;
    }
    m.dosWriteChar(kBell);
  }
}

}  // namespace piktor
