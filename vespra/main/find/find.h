// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Find: an object asked for by name, put under the plot cursor or made the centre of the
// next chart.
#include <cstdint>

namespace vespra {

struct FoundObject {
  bool found = false;
  int16_t index = 0;       // the catalog slot found
  float ra = 0, dec = 0;   // radians, catalog epoch
  int16_t plotState = 0;   // after projection: positive when it is on this chart
  float x = 0, y = 0;      // its pixel position
};

// Asks for a planet, the Sun or the Moon, a proper name, a Greek letter or Flamsteed
// number with its constellation, a catalog number, M or NGC number, or the Clouds. An
// object off the chart is offered as the next centre ("Not on screen. Move there?").
FoundObject findObject();

}  // namespace vespra
