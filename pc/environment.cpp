// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/environment.h"

#include <cctype>
#include <cstdlib>
#include <initializer_list>

namespace pc {

namespace {

std::string variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// "" when value is empty or one of the choices (in any case when told so), else the fault.
std::string notOneOf(const char* name, const std::string& value, std::initializer_list<const char*> choices,
                     bool anyCase) {
  if (value.empty()) return {};
  std::string v = value;
  if (anyCase)
    for (char& c : v) c = char(std::tolower(static_cast<unsigned char>(c)));
  std::string list;
  for (const char* c : choices) {
    if (v == c) return {};
    list += list.empty() ? "" : ", ";
    list += c;
  }
  return std::string(name) + ": not one of " + list + ": " + value;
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

// An explicit setting wins. Any other value, also a misspelt one, leaves the choice to the display
// variables, which are read at the time of the call and not from the struct.
bool Environment::headless() const {
  if (video == "headless") return true;
  if (video == "window") return false;
  return !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY");
}

std::string Environment::fault() const {
  std::string f = notOneOf("PC_VIDEO", video, {"window", "headless"}, false);
  if (f.empty()) f = notOneOf("PC_ADAPTER", adapter, {"vga", "ega", "ega64", "mcga", "cga", "herc"}, true);
  return f;
}

}  // namespace pc
