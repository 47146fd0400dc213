// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From catalog coordinates to pixels: the screen geometry of the display mode, the view
// of each chart, and the stereographic projection with its cache.
#include <cstdint>

namespace vespra {

// From the configured mode and the laptop flag; then the text screen.
void setScreenGeometry();
// Projection constants, clear screen, cursor and border, once per chart.
void setUpView(float ra, float dec, int16_t action);
// The new plot state of a slot (or 0), with its rounded pixel position in x and y.
int16_t projectObject(int index, bool force, float& x, float& y);

// The screen's natural aspect, 4H/(3W).
float screenAspect();
bool twoColourMode();

}  // namespace vespra
