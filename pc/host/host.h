#pragma once
// A presenter shows the emulated PC and feeds it the user's input: a real SDL2 window,
// or the headless presenter driven by a key script with a virtual clock and snapshots.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pc {

class Machine;
struct Environment;

class Host {
 public:
  virtual ~Host() = default;
  // Once, after attaching and before the program's body runs: the clock, the key script.
  // May throw Shutdown when the presenter cannot run (a bad script, a bad PC_CLOCK).
  virtual void begin(Machine& pc) { (void)pc; }
  virtual void idle(Machine& pc) = 0;    // an idle point (see Machine::idle)
  virtual void poll(Machine& pc) = 0;    // a keyboard poll that must not wait
  virtual void tone(Machine& pc, double hertz, double seconds) = 0;
  // Starts argv[0] with the rest as arguments and waits for it; -1 if it cannot start.
  virtual int runChild(Machine& pc, const std::vector<std::string>& argv) = 0;
  // The program is ending with this status (after its last screen).
  virtual void finish(Machine& pc, int status) = 0;
};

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
// window its title and icon.
int runProgram(const std::string& programName, int argc, char** argv,
               const std::function<int(Machine&, const std::vector<std::string>& args)>& body,
               const std::string& usage = "", const WindowLook& look = {});

// Runs a program's body for its output alone, on a fresh machine of env with the batch
// presenter (no window and no key script, whatever PC_VIDEO and PC_KEYS say): a program
// that stops to wait for a key ends there. Returns the body's status, or the Shutdown's.
int runBatch(const std::string& programName, const char* argv0, const Environment& env,
             const std::function<int(Machine&)>& body);

// The lines of --help that describe the environment.
std::string environmentHelp();

}  // namespace pc
