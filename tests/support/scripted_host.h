// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests' presenters. ScriptedHost is a scripted keyboard: it hands the program one input
// step at each idle point once the keyboard buffer is empty, lets 1/100 s of a virtual clock
// pass there and a tone's length at each tone (none for a tone of kLongestTone seconds or
// more, which only made-up input asks for and the clock cannot count), and lets a test watch
// the screen (onIdle) and the keyboard polls (onPoll) and answer the programs the command
// runner starts (onRunChild). When the script is used up, the program may idle on for
// `patience` idle points; then the run ends as whenDone says. The fuzz targets use it too,
// one step for each key of their input. WatchedHost puts a watch on another presenter (the
// real headless one), seeing each idle point before it does.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/host.h"
#include "pc/machine.h"

namespace testsupport {

using Step = std::function<void(pc::Machine&)>;

// Input steps.
Step typed(char c);                      // a character, as typed
Step grey(uint8_t scanCode);             // a key of the cursor pad
Step keypad(uint8_t scanCode);           // a key of the numeric keypad (or an F key)
Step with(uint8_t modifier, uint8_t scanCode, bool extended);   // Ctrl, Shift or Alt with a key
Step enter();
Step escape();
Step backspace();

// Thrown when the program still waits long after the script was used up (WhenDone::Throw).
struct OutOfInput {};

class ScriptedHost : public pc::Host {
 public:
  enum class WhenDone { Throw, End };   // OutOfInput, or the program's end with status 0

  std::deque<Step> steps;
  void type(std::string_view text);     // each character a step
  WhenDone whenDone = WhenDone::Throw;
  int patience = 200000;                // idle points with nothing left to type

  std::function<void(pc::Machine&)> onIdle;   // at every idle point, before any input
  std::function<void(pc::Machine&)> onPoll;   // at every keyboard poll
  // A program started by the command runner: what it is given; -1 (cannot start) by default.
  std::function<int(pc::Machine&, const std::vector<std::string>&)> onRunChild;

  static constexpr double kLongestTone = 1e6;     // seconds
  std::vector<std::pair<double, double>> tones;   // hertz, seconds
  int idles = 0;
  int pollsSinceStep = 0;   // keyboard polls since the last step was given

  void idle(pc::Machine& m) override;
  void poll(pc::Machine& m) override;
  void tone(pc::Machine& m, double hertz, double seconds) override;
  int runChild(pc::Machine& m, const std::vector<std::string>& argv) override;
  void finish(pc::Machine&, int) override {}

 private:
  int starved_ = 0;
};

class WatchedHost : public pc::Host {
 public:
  explicit WatchedHost(std::unique_ptr<pc::Host> presenter) : presenter_(std::move(presenter)) {}
  std::function<void(pc::Machine&)> onIdle;

  void begin(pc::Machine& m) override { presenter_->begin(m); }
  void idle(pc::Machine& m) override {
    if (onIdle) onIdle(m);
    presenter_->idle(m);
  }
  void poll(pc::Machine& m) override { presenter_->poll(m); }
  void tone(pc::Machine& m, double hertz, double seconds) override { presenter_->tone(m, hertz, seconds); }
  int runChild(pc::Machine& m, const std::vector<std::string>& argv) override {
    return presenter_->runChild(m, argv);
  }
  void finish(pc::Machine& m, int status) override { presenter_->finish(m, status); }

 private:
  std::unique_ptr<pc::Host> presenter_;
};

}  // namespace testsupport
