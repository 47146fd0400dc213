// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Console text and keys as the viewer uses them: DOS output at the cursor, DOS input
// without echo, and the small entry tools the dialogues are made of.
#include <cstdint>
#include <string>
#include <string_view>

#include "piktor/platform/platform.h"

namespace piktor {

constexpr int kKeyEnter = 13, kKeyBackspace = 8, kKeyEsc = 27, kBell = 7;
// Extended keys (a zero, then the scan code) come back as 128 + scan code.
constexpr int kExtendedKey = 128;

void print(Platform m, std::string_view text);
int readKey(Platform m);

// Waits for Enter, echoing whatever else is typed.
void waitForEnterKey(Platform m);
// A line end, "Press Enter to Continue", then waitForEnterKey.
void waitForEnter(Platform m);
void readYesNo(Platform m, int16_t& flag);
uint16_t readNumber(Platform m, uint16_t minimum, uint16_t maximum, uint16_t current);
void editLine(Platform m, std::string& text);

std::string rightAligned(unsigned value, size_t width);
std::string leftAligned(unsigned value, size_t width);

}  // namespace piktor
