// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer port LPT1 and where its bytes go (PC_PRINTER):
//   unset          the built-in printer: each sheet a PNG, vespra-print-NNN.png in the
//                  current folder or the page folder set (never over an existing file),
//                  named on standard error and kept for the program to name;
//   cups, cups:Q   the same sheets printed with lp, on the default queue or on Q;
//   a path         the bytes unchanged into a file (appended: every print collects there)
//                  or a device;
//   |command       the bytes unchanged on the input of a command, split into words and
//                  started directly (no shell), such as "|lp -o raw".
// A destination that takes nothing for a while, or that fails, is not ready: the call
// fails and the port closes. Nothing kills the program (a reader that goes away gives a
// failed write, not SIGPIPE).
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace pc {

struct PrinterTarget {
  enum class Kind { BuiltIn, Cups, Path, Command };
  Kind kind = Kind::BuiltIn;
  std::string path;                // Path
  std::string queue;               // Cups: "" for the default queue
  std::vector<std::string> words;  // Command: the program and its arguments

  static PrinterTarget parse(std::string_view setting);
};

// The words of a command line: split on blanks and tabs; "..." or '...' keeps blanks in a
// word. Nothing else is special.
std::vector<std::string> commandWords(std::string_view line);

class Printer {
 public:
  explicit Printer(std::string setting = {});
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  bool open();                        // false: not ready
  bool write(std::string_view bytes); // false: not ready; the port is closed then
  // Ends the job: the built-in printer prints its sheets, lp gets them, a command is waited
  // for. False when the job could not be delivered.
  bool close();
  bool isOpen() const { return open_; }

  // The file names of the built-in printer's sheets: <stem>-NNN.png.
  void setPageStem(std::string stem) { pageStem_ = std::move(stem); }
  // Where they go: empty for the current folder.
  void setPageFolder(std::string folder) { pageFolder_ = std::move(folder); }
  // The sheets the last job of the built-in printer wrote, in order.
  const std::vector<std::string>& pagesPrinted() const { return pagesPrinted_; }
  // How long a destination may take nothing (or a command take to end) before the port
  // gives up on it.
  void setPatience(double seconds) { patience_ = seconds; }
  // Called every few milliseconds while the port waits for a slow destination, so that the
  // presenter stays alive meanwhile; it may throw to end the program (a closed window). A
  // port left open by that is let go at destruction without waiting: a command keeps what
  // it was given.
  void setWhileWaiting(std::function<void()> f) { whileWaiting_ = std::move(f); }

 private:
  bool sendAll(std::string_view bytes);
  bool waitForCommand();
  bool printSheets();
  bool printWithLp();
  void reapFinished();

  PrinterTarget target_;
  std::string pageStem_ = "print";
  std::string pageFolder_;
  std::vector<std::string> pagesPrinted_;
  double patience_ = 20;
  bool open_ = false;
  int fd_ = -1;             // Path and Command
  pid_t child_ = -1;        // Command
  std::string job_;         // BuiltIn and Cups: the job so far
  std::vector<pid_t> stillRunning_;   // commands that outlived their patience
  std::function<void()> whileWaiting_;
};

}  // namespace pc
