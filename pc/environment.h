// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process environment both programs read, so that a child piktor runs in the
// presenter of its parent.
#include <string>

namespace pc {

struct Environment {
  std::string video;      // PC_VIDEO: "window", "headless" or "" (window when a display exists)
  std::string keys;       // PC_KEYS: headless key script
  std::string keysFile;   // PC_KEYS_FILE: headless key script in a file
  std::string shots;      // PC_SHOTS: folder for snapshots
  std::string clock;      // PC_CLOCK: "YYYY-MM-DD HH:MM:SS" start of the clock
  std::string adapter;    // PC_ADAPTER: vga (default), ega, ega64, mcga, cga, herc
  std::string printer;    // PC_PRINTER: file or device path, or "|command"
  std::string driveA;     // PC_DRIVE_A: host folder shown as A:
  std::string driveB;     // PC_DRIVE_B: host folder shown as B:
  std::string data;       // PC_DATA: data folder (default: beside the executable)
  std::string extDriver;  // PC_EXTDRIVER: "off" removes the extended-mode video driver
  std::string comspec;    // COMSPEC as the programs see it

  static Environment fromProcess();
  bool headless() const;  // PC_VIDEO resolved: headless, or window
  // What is wrong with a value the programs cannot run with ("PC_VIDEO: not one of
  // window, headless: tv"), or "" when every value is one of its own.
  std::string fault() const;
};

}  // namespace pc
