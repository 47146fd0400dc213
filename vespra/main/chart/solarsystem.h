// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Brings the Sun, the Moon and the planets up to date for one instant and stores them in
// their catalog slots.
#include <cstdint>

namespace vespra {

// mode 0: normal (progress names, timing); 1: animation without the Moon; 2: with the Moon.
// In modes 1 and 2 a key ends the computation early and mode comes back as -1. In mode 0
// the stars are brought to the instant too (their proper motions), so that whatever is
// looked up next (Find, the panel) is where the chart will draw it.
void computeSolarSystem(double dayNumber, float gst, int16_t& mode);
// The same for the observer's instant, in a small box over the chart that names each body
// as it is computed; the slots are then current (planetsComputed).
void computePlanets();

}  // namespace vespra
