// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless presenter: no window, a key script for the user, a virtual clock that moves
// only at idle points, and snapshots on request and at the end of the script.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pc/host/host.h"
#include "pc/host/keyscript.h"

namespace pc {

// Exit statuses of the presenter itself, apart from the programs' own codes.
constexpr int kStatusBadEnvironment = 64;   // a bad key script, PC_CLOCK or hand-over
constexpr int kStatusNoWindow = 69;         // the window could not be opened
constexpr int kStatusSnapshotFailed = 74;   // a snapshot could not be written

// A child presenter learns its part of the script and the clock from these, and reports
// back through the state file.
namespace handover {
inline constexpr const char* Clock = "PC_CLOCK_EPOCH";      // virtual local time, seconds.micros
inline constexpr const char* Hold = "PC_KEYS_HOLD";         // seconds left of a running {WAIT}
inline constexpr const char* Shots = "PC_SHOT_COUNTS";      // program=count,...
inline constexpr const char* State = "PC_HOST_STATE";       // the state file the child writes
}  // namespace handover

// Virtual time passing at one idle point.
constexpr int64_t kIdleMicros = 10000;

struct HeadlessSetup {
  std::string program;                 // names the numbered snapshots
  std::string script;                  // the key script text
  std::filesystem::path shots;         // snapshot folder
  std::string clock;                   // PC_CLOCK; empty: the real local time
  std::optional<int64_t> clockMicros;  // handed over by a parent: local epoch microseconds
  int64_t holdMicros = 0;              // the rest of a {WAIT} the parent was in
  std::filesystem::path stateFile;     // where a child reports back to its parent
  std::map<std::string, int> shotCounts;  // numbered snapshots taken so far, per program
  std::string error;                   // why the environment cannot be used

  static HeadlessSetup fromEnvironment(const Environment& env, const std::string& program);
};

struct ToneRecord {
  double hertz = 0, seconds = 0;
  int64_t atMicros = 0;   // virtual time it started
};

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(HeadlessSetup setup);

  void begin(Machine& pc) override;
  void idle(Machine& pc) override;
  void poll(Machine& pc) override;
  void tone(Machine& pc, double hertz, double seconds) override;
  int runChild(Machine& pc, const std::vector<std::string>& argv) override;
  void finish(Machine& pc, int status) override;

  int64_t virtualMicros() const { return now_; }
  const std::vector<ToneRecord>& tones() const { return tones_; }
  bool reachedIdle() const { return reachedIdle_; }

 private:
  void step(Machine& pc, bool atIdle);
  void deliver(Machine& pc, const ScriptEvent& e);
  void snapshot(Machine& pc, const std::string& name);
  [[noreturn]] void endRun(Machine& pc);
  void setTime(Machine& pc);
  size_t resumeOffset() const;
  void writeState() const;
  // Where the script goes on in the next program at one keyboard: at the input delivered
  // last when the program leaving the keyboard has not taken it (so that it reaches the
  // program that reads the keyboard next), else after what was used. A parent hands on
  // an untaken key only: its mouse stays its own.
  void handOver(Machine& pc, bool mouseToo);

  HeadlessSetup setup_;
  std::vector<ScriptEvent> events_;
  size_t pos_ = 0;
  std::optional<size_t> quitAt_;   // a {QUIT} ended the run; a parent sees it too
  std::optional<size_t> lastInput_;   // the event of the input delivered last
  std::optional<size_t> handedOver_;  // script offset of an input handed on untaken
  int64_t now_ = 0;                // local epoch microseconds
  int64_t holdUntil_ = 0;
  bool reachedIdle_ = false;
  bool ended_ = false;
  std::vector<ToneRecord> tones_;
};

// Microseconds as "seconds.micros" and back (the hand-over variables and the state file).
std::string formatMicros(int64_t micros);
std::optional<int64_t> parseMicros(std::string_view text);

}  // namespace pc
