// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/scripted_host.h"

namespace testsupport {

// Turns keys into steps and feeds them to the program one at a time. The program's idle calls
// drive it: they advance the clock, run the test's hook, and give out a step only when the
// keyboard buffer is empty. Since time moves only here and in tones, runs repeat exactly.
Step typed(char c) {
  return [c](pc::Machine& m) { m.keyboard.typeCharacter(c); };
}
Step grey(uint8_t scanCode) {
  return [scanCode](pc::Machine& m) {
    m.keyboard.press(scanCode, true);
    m.keyboard.release(scanCode, true);
  };
}
Step keypad(uint8_t scanCode) {
  return [scanCode](pc::Machine& m) {
    m.keyboard.press(scanCode);
    m.keyboard.release(scanCode);
  };
}
Step with(uint8_t modifier, uint8_t scanCode, bool extended) {
  return [=](pc::Machine& m) {
    m.keyboard.press(modifier);
    m.keyboard.press(scanCode, extended);
    m.keyboard.release(scanCode, extended);
    m.keyboard.release(modifier);
  };
}
Step enter() { return typed('\r'); }
Step escape() { return keypad(pc::scan::Esc); }
Step backspace() { return keypad(pc::scan::Backspace); }

void ScriptedHost::type(std::string_view text) {
  for (char c : text) steps.push_back(typed(c));
}

void ScriptedHost::idle(pc::Machine& m) {
  ++idles;
  m.clock.advance(0.01);
  if (onIdle) onIdle(m);
  if (m.keyboard.available()) return;
  if (!steps.empty()) {
    // The step is taken off the queue before it runs, so it may queue further steps itself.
    Step s = std::move(steps.front());
    steps.pop_front();
    s(m);
    starved_ = 0;
    pollsSinceStep = 0;
    return;
  }
  // Any step given resets the count, so only an unbroken wait of more than patience idle points
  // ends the run.
  if (++starved_ > patience) {
    if (whenDone == WhenDone::End) throw pc::Shutdown{0};
    throw OutOfInput{};
  }
}

void ScriptedHost::poll(pc::Machine& m) {
  ++pollsSinceStep;
  if (onPoll) onPoll(m);
}

void ScriptedHost::tone(pc::Machine& m, double hertz, double seconds) {
  tones.emplace_back(hertz, seconds);
  if (seconds < kLongestTone) m.clock.advance(seconds);
}

int ScriptedHost::runChild(pc::Machine& m, const std::vector<std::string>& argv) {
  return onRunChild ? onRunChild(m, argv) : -1;
}

}  // namespace testsupport
