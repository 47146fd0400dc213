// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the real vespra program headless, as a user at one keyboard would: a key script, a
// fixed clock, snapshots, in a fresh temporary folder that is removed afterwards. Reusable
// by any end-to-end test of the program:
//
//   VespraRun run;                        // a new folder: home/ (the current folder), shots/
//   run.clock = "2026-12-22 21:00:00";
//   run.env["PC_ADAPTER"] = "ega";
//   RunResult r = run.start(" {SHOT status}P");
//   run.text("status");                   // the text cells of snapshot "status"
//   run.picture(run.lastShot());          // the last screen, as RGB pixels
#include <string>
#include <map>
#include <filesystem>
#include <vector>

#include "pc/display/display.h"

namespace vespra_e2e {

struct RunResult {
  int status = -1;        // exit status; -1 when killed or not started
  bool timedOut = false;  // killed after VespraRun::timeoutSeconds
  std::string out, err;   // what it printed
};

class VespraRun {
 public:
  VespraRun();
  ~VespraRun();
  VespraRun(const VespraRun&) = delete;
  VespraRun& operator=(const VespraRun&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path home() const { return folder_ / "home"; }     // the current folder
  std::filesystem::path shotsFolder() const { return folder_ / "shots"; }

  // A data folder of this run holding the catalog, the city file and the help but no
  // VESPRA.CFG (PC_DATA points at it), for a start without any configuration.
  std::filesystem::path dataWithoutConfiguration();

  // Runs build/bin/vespra in home() with the key script and the arguments (one each),
  // PC_VIDEO=headless, the clock, the snapshot folder and the variables of env; every other
  // PC_ variable of this process is left out. Waits for the end, or kills it after
  // timeoutSeconds.
  RunResult start(const std::string& keys, const std::vector<std::string>& args = {});

  // Snapshot names (without extension), in the order they were taken.
  std::vector<std::string> shots() const;
  // The numbered snapshot taken last: the screen the run ended on.
  std::string lastShot() const;
  std::string text(const std::string& shot) const;
  pc::Frame picture(const std::string& shot) const;

  std::string clock = "2026-12-22 21:00:00";
  std::map<std::string, std::string> env;
  double timeoutSeconds = 60;

 private:
  std::filesystem::path folder_;
};

// Whole file contents, "" when missing.
std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);
// Pixels of a picture that are not black.
int litPixels(const pc::Frame& frame);
// Lit pixels with no lit neighbour: the faint stars and the dots of dotted lines. The frame,
// the horizon and the letters of a chart are drawn solid, so a chart without its sky has
// next to none.
int isolatedPixels(const pc::Frame& frame);
// Row r (1-25) of a snapshot's text, as UTF-8.
std::string textRow(const std::string& text, int row);

}  // namespace vespra_e2e
