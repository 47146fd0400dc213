// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Golden screens: the colour number of every pixel, kept as an 8-bit indexed PNG with the
// standard 16-colour palette so that a person can look at it.
#include <string>
#include <vector>

#include "vespra/platform/platform.h"

namespace golden {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;   // colour numbers, row by row
};

Picture capture(const vespra::Platform& p);
bool writePng(const std::string& path, const Picture& pic);
// Reads what writePng wrote (indexed, 8-bit, unfiltered rows); false for anything else.
bool readPng(const std::string& path, Picture& pic);

// Compares the screen with the golden file of that name, or rewrites the file when the
// environment asks for it (PLATFORM_GOLDEN_UPDATE=1). Returns a failure description, or
// "" when they agree.
std::string compare(const vespra::Platform& p, const std::string& name);

}  // namespace golden
