// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The observer's zenith: the overhead view centred on it and the horizon circle around it.
#include <cstdint>

namespace vespra {

// Centre on the observer's zenith for the current instant, field 180 degrees.
void setOverheadView();
// Draws the horizon circle of a zenith-centred chart, or erases it when drawn is set.
void drawHorizon(int16_t& drawn);

}  // namespace vespra
