// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/environment.h"

#include <cstdlib>

namespace pc {

namespace {

std::string variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

bool isSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

}  // namespace

Environment Environment::fromProcess() {
  Environment e;
  e.video = variable("PC_VIDEO");
  e.keys = variable("PC_KEYS");
  e.keysFile = variable("PC_KEYS_FILE");
  e.shots = variable("PC_SHOTS");
  e.clock = variable("PC_CLOCK");
  e.adapter = variable("PC_ADAPTER");
  e.printer = variable("PC_PRINTER");
  e.driveA = variable("PC_DRIVE_A");
  e.driveB = variable("PC_DRIVE_B");
  e.data = variable("PC_DATA");
  e.extDriver = variable("PC_EXTDRIVER");
  e.comspec = variable("COMSPEC");
  // DOS itself falls back to the interpreter in the root of the boot drive.
  if (e.comspec.empty()) e.comspec = "C:\\COMMAND.COM";
  return e;
}

bool Environment::headless() const {
  if (video == "headless") return true;
  if (video == "window") return false;
  return !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY");
}

}  // namespace pc
