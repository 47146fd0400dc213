// SPDX-License-Identifier: GPL-3.0-or-later
#include "piktor/browse/viewer.h"

namespace piktor {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Reads the pattern from left to right, skipping what is neither a number nor part of a range.
// "1,3-5/" gives 1, 3, 4, 5, 0, where the 0 tells runPictureList to go round again.
PictureList parsePictureList(std::string_view text) {
  PictureList list;
  auto add = [&](int value) {
    // Once the list is full, further values are dropped.
    if (list.count < kMaxListEntries) list.entries[list.count++] = uint16_t(value);
  };
  // A number takes digits while its value is at most 3275, so it stays below 32760.
  auto number = [&](size_t& pos) {
    int value = 0;
    while (pos < text.size() && isDigit(text[pos]) && value <= 3275) value = value * 10 + (text[pos++] - '0');
    return value;
  };
  size_t pos = 0;
  while (pos < text.size()) {
    if (!isDigit(text[pos])) {
      ++pos;
      continue;
    }
    int current = number(pos);
    add(current);
    for (;;) {
      if (pos + 1 < text.size() && text[pos] == '-' && isDigit(text[pos + 1])) {
        ++pos;
        const int to = number(pos);
        const int step = to >= current ? 1 : -1;
        // The start is already in the list, so "5-3" adds 4 and 3, and "4-4" adds nothing.
        for (int v = current; v != to;) {
          v += step;
          add(v);
        }
        // The end of a range can start another: "3-5-4" gives 3, 4, 5, 4.
        current = to;
      } else if (pos < text.size() && text[pos] == '/') {
        add(0);
        return list;
      } else {
        break;
      }
    }
  }
  return list;
}

}  // namespace piktor
