// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws the programs' icons: the SVG text and the pixels at any size, from scene.h.
#include <string>

#include "pc/display/display.h"
#include "tools/mkicon/scene.h"

namespace mkicon {

// The icon as an SVG document (a 256 x 256 view box).
std::string iconSvg(const Icon& icon);

// The icon at size x size pixels, 0xAARRGGBB, each pixel the average of a grid of samples.
pc::Frame iconPixels(const Icon& icon, int size);

// A C++ source defining the window icons: windowIconSize and, for each icon,
// "<name>WindowIcon" with windowIconSize squared pixels.
std::string windowIconSource();

}  // namespace mkicon
