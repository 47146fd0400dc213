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

// Runs the animation; the plot action becomes 2 when it ran. The command menu is closed
// before the first step.
void animatePlanets(int16_t& action, FramedBox& menu);

}  // namespace vespra
