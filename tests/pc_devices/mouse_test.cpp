// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "pc/mouse.h"

namespace {

TEST(Mouse, CountsPressesSinceTheLastCallPerButton) {
  pc::Mouse m;
  m.button(0, true);
  m.button(0, false);
  m.button(0, true);
  m.button(0, true);   // a repeated "down" is not a new press
  m.button(1, true);
  m.button(1, false);
  bool down = false;
  EXPECT_EQ(m.pressCount(0, &down), 2);
  EXPECT_TRUE(down);
  // Reading clears the count but not the button's state, which still says it is held.
  EXPECT_EQ(m.pressCount(0, &down), 0) << "counted since the last call";
  EXPECT_TRUE(down);
  EXPECT_EQ(m.pressCount(1, &down), 1);
  EXPECT_FALSE(down);
  EXPECT_EQ(m.pressCount(2), 0) << "no third button";
}

TEST(Mouse, MotionCountersAddUpAndClearOnRead) {
  pc::Mouse m;
  m.move(-15, 3);
  m.move(-10, 4);
  int16_t dx = 0, dy = 0;
  m.motion(dx, dy);
  EXPECT_EQ(dx, -25);
  EXPECT_EQ(dy, 7);
  m.motion(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  // Four moves add up to 80000 and -80000, beyond what 16 bits hold. The counters stop at the
  // limits; wrapping would give 14464 for the first.
  for (int i = 0; i < 4; ++i) m.move(20000, -20000);
  m.motion(dx, dy);
  EXPECT_EQ(dx, 32767) << "16-bit counters saturate";
  EXPECT_EQ(dy, -32768);
}

TEST(Mouse, ResetAnswersOnlyWhenInstalled) {
  pc::Mouse m;
  m.move(5, 5);
  m.button(0, true);
  EXPECT_EQ(m.reset(), 0xFFFF);
  // Starting from 1 shows that the zero was written by the call.
  int16_t dx = 1, dy = 1;
  m.motion(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(m.pressCount(0), 0) << "reset clears the counts";
  m.setInstalled(false);
  // Zero is how a program learns that no mouse is there.
  EXPECT_EQ(m.reset(), 0);
}

}  // namespace
