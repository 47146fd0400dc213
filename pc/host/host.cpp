// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/host/host.h"

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "pc/host/batch.h"
#include "pc/host/desktop.h"
#include "pc/host/headless.h"
#include "pc/host/window.h"
#include "pc/machine.h"

namespace pc {
namespace {

// Starts a program's body on a machine with a presenter. runProgram answers help and version,
// checks the environment, builds and places the machine, and chooses the window or headless
// presenter; runBatch goes the same way with the batch presenter and no arguments. Both end in
// runAttached, which calls begin, the body and finish in that order and makes one exit status of a
// normal return or a Shutdown.
std::filesystem::path executableFolder(const char* argv0) {
  std::error_code ec;
  // The link names the running executable even when argv0 is a bare name found through PATH; argv0
  // serves only when the link cannot be read.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

// The machine as both presenters start it: in the current folder, knowing its programs' folder.
void placeMachine(Machine& machine, const char* argv0) {
  std::error_code ec;
  machine.files.setCurrentDirectory(std::filesystem::current_path(ec));
  machine.files.setProgramFolder(executableFolder(argv0));
}

// The body on the machine with its presenter attached; a Shutdown gives the status.
int runAttached(Machine& machine, Host& host, const std::function<int()>& body) {
  machine.attach(&host);
  int status = 0;
  try {
    // Inside the try because begin itself may throw Shutdown, for a bad clock or script; the body
    // is then skipped.
    host.begin(machine);
    status = body();
  } catch (const Shutdown& s) {
    status = s.status;
  }
  // Reached after a return and after a Shutdown alike, with the host still attached.
  host.finish(machine, status);
  machine.attach(nullptr);
  return status;
}

}  // namespace

std::unique_ptr<Host> makeHost(const Environment& env, const std::string& programName,
                               const WindowLook& look) {
  if (env.headless())
    return std::make_unique<HeadlessHost>(HeadlessSetup::fromEnvironment(env, programName));
  return std::make_unique<WindowHost>(env, programName, look);
}

std::string environmentHelp() {
  return "Environment:\n"
         "  PC_VIDEO=window|headless  the SDL window (default with a display) or none\n"
         "  PC_KEYS=KEYS, PC_KEYS_FILE=FILE\n"
         "                  headless: the keys to type, as \"12{ENTER}{WAIT 2}{SHOT}\"\n"
         "  PC_SHOTS=DIR    headless: where the snapshots go (PROGRAM-NNN.png, .txt)\n"
         "  PC_CLOCK=\"YYYY-MM-DD HH:MM:SS\"\n"
         "                  the PC's clock starts there (headless: virtual time)\n"
         "  PC_ADAPTER=vga|ega|ega64|mcga|cga|herc\n"
         "                  the display adapter of the PC (default vga)\n"
         "  PC_EXTDRIVER=off  no extended-mode video driver\n"
         "  PC_DATA=DIR     the data folder (default: data beside the programs, or\n"
         "                  ../share/stellaro from their folder when installed)\n"
         "  PC_DRIVE_A=DIR, PC_DRIVE_B=DIR\n"
         "                  host folders shown as the floppy drives A: and B:\n";
}

const char* const kPrinterHelp =
    "  PC_PRINTER=FILE|\"|COMMAND\"|cups[:QUEUE]\n"
    "                  where the printer port writes (default: PNG pages)\n";

int runProgram(const std::string& programName, int argc, char** argv,
               const std::function<int(Machine&, const std::vector<std::string>& args)>& body,
               const std::string& usage, const WindowLook& look, const std::string& ownEnvironment) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--help") {
    std::fputs((usage + "\n" + environmentHelp() + ownEnvironment).c_str(), stdout);
    return 0;
  }
  if (first == "--version") {
    std::printf("%s %s\n", programName.c_str(), STELLARO_VERSION);
    return 0;
  }
  Environment env = Environment::fromProcess();
  // Checked before the machine is built, so a bad environment ends here with 64 and no presenter.
  if (const std::string fault = env.fault(); !fault.empty()) {
    std::fprintf(stderr, "%s: %s\n", programName.c_str(), fault.c_str());
    return kStatusBadEnvironment;
  }
  // A file-size limit (ulimit -f) then cuts a write short instead of ending the program:
  // every save sees the short write and reports it, as it does a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  Machine machine(env);
  placeMachine(machine, argc > 0 ? argv[0] : nullptr);

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  if (first == kDesktopArgument) {
    startFromDesktop(machine, desktopFolders());
    // The body sees only its own arguments: "--desktop X" leaves just "X". The match with first
    // guarantees that there is an element to erase.
    args.erase(args.begin());
  }

  // Declared after the machine, so it is destroyed first; runAttached has detached it by then.
  std::unique_ptr<Host> host = makeHost(env, programName, look);
  return runAttached(machine, *host, [&] { return body(machine, args); });
}

int runBatch(const std::string& programName, const char* argv0, const Environment& env,
             const std::function<int(Machine&)>& body) {
  Machine machine(env);
  placeMachine(machine, argv0);
  // Of the environment only the clock reaches this presenter. A body that stops for a key gets
  // Shutdown 66 from idle, and 66 is what runBatch returns.
  BatchHost host(programName, env.clock);
  return runAttached(machine, host, [&] { return body(machine); });
}

}  // namespace pc
