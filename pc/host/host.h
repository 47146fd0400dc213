// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The presenters a program runs in: a real SDL2 window, or the headless presenter driven by
// a key script with a virtual clock and snapshots; the one the environment asks for, and
// the run of a program's body in it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pc/host.h"

namespace pc {

struct Environment;

// How a program's window presents itself to the desktop.
struct WindowLook {
  std::string title;                    // empty: the program's name in capitals
  int iconSize = 0;                     // the icon is iconSize x iconSize; 0: none
  const uint32_t* iconPixels = nullptr; // 0xAARRGGBB, row by row
};

// The presenter the environment asks for; programName names the snapshots.
std::unique_ptr<Host> makeHost(const Environment& env, const std::string& programName,
                               const WindowLook& look = {});

// Runs a program's body on a fresh machine with the presenter of the environment, turns a
// Shutdown into the exit status, and ends the presenter cleanly. args are the command-line
// arguments after the program's own name. A program that ends before its first idle point
// (a command-line error) opens no window and prints its text screen to standard output.
// "--help" or "--version" as the first argument prints usage (the program's own lines, then
// the environment both programs read) or the version on standard output and ends with 0
// before anything starts; the programs' DOS switches never begin with "--". look gives the
// window its title and icon; ownEnvironment, the lines of the variables only this program
// reads (such as kPrinterHelp), follows the environment both read.
int runProgram(const std::string& programName, int argc, char** argv,
               const std::function<int(Machine&, const std::vector<std::string>& args)>& body,
               const std::string& usage = "", const WindowLook& look = {},
               const std::string& ownEnvironment = "");

// Runs a program's body for its output alone, on a fresh machine of env with the batch
// presenter (no window and no key script, whatever PC_VIDEO and PC_KEYS say): a program
// that stops to wait for a key ends there. Returns the body's status, or the Shutdown's.
int runBatch(const std::string& programName, const char* argv0, const Environment& env,
             const std::function<int(Machine&)>& body);

// The lines of --help that describe the environment; those of the printer port, for a
// program that prints.
std::string environmentHelp();
extern const char* const kPrinterHelp;

}  // namespace pc
