// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planet animation: the Sun, the planets and, on request, the Moon stepped through
// time over the current chart, leaving trails; afterwards the chart comes back as it was.
#include <cstdint>
#include <string>

#include "vespra/main/chart/framedbox.h"

namespace vespra {

// An interval typed as DDDD.HHMM, in days.
struct AnimationInterval {
  double days = 0;   // the whole step
  int whole = 0, hours = 0, minutes = 0;
};
AnimationInterval decodeInterval(double typed);
// "Interval:" and the parts that are not zero, as the top line shows them.
std::string intervalText(const AnimationInterval& i);

// Where the Sun and the Moon were drawn by the last step that drew the bodies: their
// trails go there at the next step.
struct BodyMark {
  bool drawn = false;
  int16_t x = 0, y = 0;
};
struct AnimationTrails {
  BodyMark sun, moon;
};
// The trails as the chart on the screen has them before the first step.
AnimationTrails trailsOnChart();
// One step at day number n: bodies 9 (planets and Sun) or 10 (and the Moon) computed and
// drawn over the chart, the trails of the step before left behind. False when a key
// interrupted the computation; nothing is drawn then.
bool animationStep(double n, int bodies, AnimationTrails& trails);

// Runs the animation; the plot action becomes 2 when it ran. The command menu is closed
// before the first step.
void animatePlanets(int16_t& action, FramedBox& menu);

}  // namespace vespra
