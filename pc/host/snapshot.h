// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Snapshots of the emulated screen: the picture as a PNG at the mode's own resolution and
// the characters visible in each text cell as UTF-8 lines.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pc/display/display.h"

namespace pc {

// The PNG file of a frame (8-bit RGB); false when it cannot be written. With alpha the
// pixels are 0xAARRGGBB and the file is 8-bit RGBA (icons).
std::vector<unsigned char> encodePng(const Frame& frame, bool alpha = false);
bool writePng(const std::filesystem::path& path, const Frame& frame, bool alpha = false);
// Reads back a PNG as writePng writes it (8-bit RGB, unfiltered rows); false for anything
// else. Golden-picture comparisons use it.
bool readPng(const std::filesystem::path& path, Frame& frame);

// One UTF-8 line per text row, every cell included (a NUL cell shows as a blank).
std::string snapshotText(const Display& display);
// What a program left on the screen, for a terminal: trailing blanks of each row and
// trailing empty rows removed.
std::string screenTextForTerminal(const Display& display);

// Code page 437 text as UTF-8 (a NUL as a blank).
std::string utf8FromCp437(std::string_view text);

// Writes <base>.png and <base>.txt; false when either fails.
bool writeSnapshot(const std::filesystem::path& base, const Display& display);

}  // namespace pc
