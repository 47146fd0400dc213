// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh emulated PC with VESPRA's platform on it.
#include <string>

#include "pc/machine.h"
#include "vespra/platform/platform.h"

// Builds a headless machine from an adapter name or a full environment, then the platform on top
// of it. Members are constructed in declaration order, so machine must stay above platform.
struct Screen {
  static pc::Environment environment(const std::string& adapter) {
    pc::Environment env;
    env.video = "headless";
    env.adapter = adapter;
    // A fixed start time lets tests expect exact clock texts.
    env.clock = "2024-03-05 07:08:09";
    return env;
  }
  explicit Screen(const std::string& adapter = "vga") : machine(environment(adapter)) {}
  explicit Screen(const pc::Environment& env) : machine(env) {}

  pc::Machine machine;
  vespra::Platform platform{machine};
};
