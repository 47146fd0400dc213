// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/host/headless.h"

#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pc/host/snapshot.h"
#include "pc/machine.h"
#include "pc/spawn.h"

namespace pc {


// Plays a key script against a clock of whole microseconds. The constructor parses the script into
// events_, and begin reports any setup error and sets now_. Each idle point then adds time and
// calls step, which walks events_ from pos_, delivers at most one input a call, and ends the run
// by throwing Shutdown. runChild passes the unused script, clock, hold and snapshot counts through
// the environment and a temporary folder; the child's finish writes them back to a state file,
// from which the parent moves its own pos_, now_ and holdUntil_.
std::string formatMicros(int64_t micros) {
  bool negative = micros < 0;
  // Unsigned arithmetic also holds the magnitude of the lowest int64_t, whose plain negation would
  // overflow. The sign is printed apart, so -500000 becomes "-0.500000" and does not lose it.
  uint64_t m = negative ? uint64_t(0) - uint64_t(micros) : uint64_t(micros);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%llu.%06llu", negative ? "-" : "",
                (unsigned long long)(m / 1000000), (unsigned long long)(m % 1000000));
  return buf;
}

// The fraction is padded on the right to six digits: "2.5" gives "500000" and so 2500000. "2" and
// "2." are accepted, but ".5" and a seventh decimal are refused.
std::optional<int64_t> parseMicros(std::string_view t) {
  bool negative = !t.empty() && t[0] == '-';
  if (negative) t.remove_prefix(1);
  size_t dot = t.find('.');
  std::string_view whole = t.substr(0, dot);
  std::string frac(dot == std::string_view::npos ? "" : t.substr(dot + 1));
  if (whole.empty() || frac.size() > 6) return std::nullopt;
  frac.resize(6, '0');
  int64_t w = 0, f = 0;
  auto r1 = std::from_chars(whole.data(), whole.data() + whole.size(), w);
  auto r2 = std::from_chars(frac.data(), frac.data() + frac.size(), f);
  // from_chars itself takes a minus sign, so the tests below zero are what refuse "--5" and
  // "1.-5". Comparing ptr with the end refuses trailing characters.
  if (r1.ec != std::errc() || r1.ptr != whole.data() + whole.size() || r2.ec != std::errc() ||
      r2.ptr != frac.data() + frac.size() || w < 0 || f < 0)
    return std::nullopt;
  int64_t v = w * 1000000 + f;
  return negative ? -v : v;
}

namespace {

std::string shotCountsText(const std::map<std::string, int>& counts) {
  std::string out;
  for (const auto& [program, n] : counts) {
    if (!out.empty()) out += ',';
    out += program + "=" + std::to_string(n);
  }
  return out;
}

// Merges "a=2,b=1" into counts: a program listed replaces its old count, the others stay. Empty
// text is valid and changes nothing. Entries before a malformed one have already been stored when
// this returns false.
bool parseShotCounts(std::string_view text, std::map<std::string, int>& counts) {
  while (!text.empty()) {
    size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    size_t eq = item.find('=');
    if (eq == std::string_view::npos || eq == 0) return false;
    int n = 0;
    std::string_view num = item.substr(eq + 1);
    auto r = std::from_chars(num.data(), num.data() + num.size(), n);
    if (r.ec != std::errc() || r.ptr != num.data() + num.size() || n < 0) return false;
    counts[std::string(item.substr(0, eq))] = n;
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return true;
}

// A variable set to nothing counts as unset.
const char* variable(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

}  // namespace

// Nothing is reported here: a fault goes into error, and begin prints it and ends the run. PC_KEYS
// wins over PC_KEYS_FILE, which is not even read when both are set.
HeadlessSetup HeadlessSetup::fromEnvironment(const Environment& env, const std::string& program) {
  HeadlessSetup s;
  s.program = program;
  s.clock = env.clock;
  if (!env.keys.empty()) {
    s.script = env.keys;
  } else if (!env.keysFile.empty()) {
    s.error = readKeyScriptFile(env.keysFile, s.script);
  }
  std::error_code ec;
  // Without a snapshot folder no snapshots are written: a user who runs a program headless
  // at a shell gets no picture files dropped into the current directory.
  if (!env.shots.empty()) s.shots = std::filesystem::absolute(env.shots, ec);
  if (const char* v = variable(handover::Clock)) {
    s.clockMicros = parseMicros(v);
    if (!s.clockMicros) s.error = std::string(handover::Clock) + ": not seconds.micros";
  }
  if (const char* v = variable(handover::Hold)) {
    auto hold = parseMicros(v);
    if (!hold || *hold < 0) s.error = std::string(handover::Hold) + ": not seconds.micros";
    else s.holdMicros = *hold;
  }
  if (const char* v = variable(handover::Shots))
    if (!parseShotCounts(v, s.shotCounts))
      s.error = std::string(handover::Shots) + ": not program=count,...";
  if (const char* v = variable(handover::State)) s.stateFile = v;
  return s;
}

HeadlessHost::HeadlessHost(HeadlessSetup setup) : setup_(std::move(setup)) {
  if (!setup_.error.empty()) return;
  try {
    events_ = parseKeyScript(setup_.script);
  } catch (const ScriptError& e) {
    // The offset counts from 0, the message from 1.
    setup_.error = std::string(e.what()) + " (at character " + std::to_string(e.offset + 1) + ")";
  }
}

void HeadlessHost::begin(Machine& pc) {
  if (!setup_.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", setup_.program.c_str(), setup_.error.c_str());
    throw Shutdown{kStatusBadEnvironment};
  }
  if (setup_.clockMicros) {
    // A child goes on at its parent's moment, so PC_CLOCK is not consulted.
    now_ = *setup_.clockMicros;
  } else {
    if (!pc.clock.startAt(setup_.clock)) {
      std::fprintf(stderr, "%s: PC_CLOCK: not YYYY-MM-DD HH:MM:SS: %s\n",
                   setup_.program.c_str(), setup_.clock.c_str());
      throw Shutdown{kStatusBadEnvironment};
    }
    now_ = std::llround(pc.clock.epochSeconds() * 1e6);
  }
  pc.clock.setVirtual(true);
  setTime(pc);
  holdUntil_ = now_ + setup_.holdMicros;
}

// now_ is the master and the machine's clock is derived from it, so repeated small steps add no
// rounding error.
void HeadlessHost::setTime(Machine& pc) { pc.clock.setEpochSeconds(double(now_) / 1e6); }

void HeadlessHost::idle(Machine& pc) {
  reachedIdle_ = true;
  // Time moves before the step, so a hold of 2000000 microseconds set at one idle point is over at
  // the 200th after it, if no tone or child moves the clock meanwhile.
  now_ += kIdleMicros;
  setTime(pc);
  step(pc, true);
}

void HeadlessHost::poll(Machine& pc) {
  // Keys go in at idle points, unless the script asked for this one to go at once.
  if (pos_ < events_.size() && events_[pos_].now) step(pc, false);
}

// Input the program has not taken yet: a key in the BIOS buffer, or mouse motion and
// presses of a driver it has reset (a program that never reset it never reads it).
static bool inputUnread(Machine& pc) {
  return pc.keyboard.available() || (pc.mouse.inUse() && pc.mouse.unread());
}

void HeadlessHost::step(Machine& pc, bool atIdle) {
  // A program that comes back after the run has ended is stopped again.
  if (ended_) throw Shutdown{0};
  for (;;) {
    // The hold is tested before the end of the script, so a wait at the very end still passes
    // before the last snapshot.
    if (now_ < holdUntil_) return;
    if (pos_ >= events_.size()) {
      // The script is used up once the program has taken its last input.
      if (atIdle && !inputUnread(pc)) endRun(pc);
      return;
    }
    const ScriptEvent& e = events_[pos_];
    if (e.isInput()) {
      // One input per idle point, and only once the program has taken the previous one.
      if ((!atIdle && !e.now) || inputUnread(pc)) return;
      // Remembered so that handOver can go back to this input if the program leaves without taking
      // it.
      lastInput_ = pos_;
      ++pos_;
      deliver(pc, e);
      return;
    }
    if (!atIdle) return;
    switch (e.kind) {
      case ScriptEvent::Kind::Wait:
        // The loop goes round again, and the test at its top returns until the time has passed; a
        // wait of 0 lets the next event run at this same idle point.
        holdUntil_ = now_ + e.micros;
        ++pos_;
        break;
      case ScriptEvent::Kind::Shot:
        // A snapshot shows what the program made of the input before it.
        if (inputUnread(pc)) return;
        ++pos_;
        snapshot(pc, e.name);
        break;
      case ScriptEvent::Kind::Quit:
        // Unlike a snapshot, a quit does not wait for unread input. The offset must be stored
        // first, because endRun throws: resumeOffset then points at the quit itself, and a parent
        // meets it too.
        quitAt_ = e.begin;
        endRun(pc);
      default:
        ++pos_;
        break;
    }
  }
}

void HeadlessHost::deliver(Machine& pc, const ScriptEvent& e) {
  static constexpr struct {
    uint8_t bit, scanCode;
  } mods[] = {{ModCtrl, scan::Ctrl}, {ModShift, scan::LeftShift}, {ModAlt, scan::Alt}};
  switch (e.kind) {
    case ScriptEvent::Kind::Type:
      pc.keyboard.typeCharacter(e.character);
      break;
    case ScriptEvent::Kind::Key:
      for (const auto& m : mods)
        if (e.modifiers & m.bit) pc.keyboard.press(m.scanCode);
      pc.keyboard.press(e.scanCode, e.extended);
      pc.keyboard.release(e.scanCode, e.extended);
      // Modifiers come up in the reverse of the order they went down: Ctrl, Shift, key down, then
      // key, Shift, Ctrl up.
      for (int i = 2; i >= 0; --i)
        if (e.modifiers & mods[i].bit) pc.keyboard.release(mods[i].scanCode);
      break;
    case ScriptEvent::Kind::Mouse:
      pc.mouse.move(e.dx, e.dy);
      break;
    case ScriptEvent::Kind::Click:
      pc.mouse.button(e.button, true);
      pc.mouse.button(e.button, false);
      break;
    default:
      break;
  }
}

// An empty name asks for the program's next number: after two such snapshots of "p" the base is
// "p-003". A named snapshot leaves the count alone.
void HeadlessHost::snapshot(Machine& pc, const std::string& name) {
  std::string base = name;
  if (base.empty()) {
    char number[16];
    std::snprintf(number, sizeof number, "-%03d", ++setup_.shotCounts[setup_.program]);
    base = setup_.program + number;
  }
  // Tested after the count has moved, so the numbers handed to a child or parent are the same with
  // or without a folder.
  if (setup_.shots.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(setup_.shots, ec);
  if (!writeSnapshot(setup_.shots / base, pc.display)) {
    std::fprintf(stderr, "%s: cannot write the snapshot %s\n", setup_.program.c_str(),
                 (setup_.shots / base).c_str());
    ended_ = true;
    throw Shutdown{kStatusSnapshotFailed};
  }
}

void HeadlessHost::endRun(Machine& pc) {
  snapshot(pc, "");
  ended_ = true;
  throw Shutdown{0};
}

void HeadlessHost::tone(Machine& pc, double hertz, double seconds) {
  // Recorded before the time moves, so the record holds the start of the tone. A tone of no length
  // is recorded too but takes no time.
  tones_.push_back({hertz, seconds, now_});
  if (seconds > 0) now_ += std::llround(seconds * 1e6);
  setTime(pc);
}

// An offset into this process's own script text. A quit comes before an untaken input, and that
// before the next unused event; with all events used it is the script's length.
size_t HeadlessHost::resumeOffset() const {
  if (quitAt_) return *quitAt_;
  if (handedOver_) return *handedOver_;
  return pos_ < events_.size() ? events_[pos_].begin : setup_.script.size();
}

void HeadlessHost::handOver(Machine& pc, bool mouseToo) {
  handedOver_.reset();
  if (!lastInput_ || !(mouseToo ? inputUnread(pc) : pc.keyboard.available())) return;
  handedOver_ = events_[*lastInput_].begin;
  // It is typed again from there, and so is a {WAIT} begun after it.
  holdUntil_ = now_;
  // The key is now in the script handed on, so leaving it in the buffer would let it be read
  // twice.
  pc.keyboard.flush();
}

int HeadlessHost::runChild(Machine& pc, const std::vector<std::string>& argv) {
  // The child goes on with the unused rest of the script, on the same clock, and tells
  // how far it got; it runs in a folder of its own that is removed afterwards.
  std::string dirTemplate =
      (std::filesystem::temp_directory_path() / "pc-host-XXXXXX").string();
  // mkdtemp writes the folder's real name over the X's in place. On failure nothing has been
  // handed over yet.
  if (!mkdtemp(dirTemplate.data())) return -1;
  std::filesystem::path dir = dirTemplate;
  handOver(pc, false);
  const size_t base = resumeOffset();
  // Needed for this one offset only; left set, it would override pos_ in a later resumeOffset.
  handedOver_.reset();
  {
    std::ofstream keys(dir / "keys", std::ios::binary);
    keys << setup_.script.substr(base);
  }
  // PC_KEYS gets no value because it would win over the file. The hold is cut off at 0 since a
  // child refuses a negative one.
  EnvironmentChanges changes = {
      {"PC_VIDEO", "headless"},
      {"PC_KEYS", std::nullopt},
      {"PC_KEYS_FILE", (dir / "keys").string()},
      {"PC_SHOTS", setup_.shots.empty() ? std::nullopt : std::optional<std::string>(setup_.shots.string())},
      {handover::Clock, formatMicros(now_)},
      {handover::Hold, formatMicros(std::max<int64_t>(0, holdUntil_ - now_))},
      {handover::Shots, shotCountsText(setup_.shotCounts)},
      {handover::State, (dir / "state").string()},
  };
  int status = spawnAndWait(argv, changes);

  // A child that wrote no state (not one of ours, or it crashed) used none of the script.
  std::ifstream state(dir / "state");
  std::string line;
  while (std::getline(state, line)) {
    size_t blank = line.find(' ');
    std::string key = line.substr(0, blank);
    std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (key == "resume") {
      size_t used = std::strtoull(value.c_str(), nullptr, 10);
      // The child counts from the start of its own script, which is this one from base on. With
      // base 8 and "resume 5" the script goes on at 13, with the first event that begins there or
      // later; a number too large stops at the script's end.
      size_t at = base + std::min(used, setup_.script.size() - base);
      pos_ = size_t(std::lower_bound(events_.begin(), events_.end(), at,
                                     [](const ScriptEvent& e, size_t a) { return e.begin < a; }) -
                    events_.begin());
    } else if (key == "clock") {
      if (auto v = parseMicros(value)) now_ = *v;
    } else if (key == "hold") {
      // The hold is relative to now_, so the clock line has to come before it, as writeState
      // writes them.
      if (auto v = parseMicros(value)) holdUntil_ = now_ + *v;
    } else if (key == "shots") {
      parseShotCounts(value, setup_.shotCounts);
    }
  }
  state.close();
  setTime(pc);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return status;
}

void HeadlessHost::writeState() const {
  std::ofstream f(setup_.stateFile, std::ios::trunc);
  f << "resume " << resumeOffset() << "\n"
    << "clock " << formatMicros(now_) << "\n"
    << "hold " << formatMicros(std::max<int64_t>(0, holdUntil_ - now_)) << "\n"
    << "shots " << shotCountsText(setup_.shotCounts) << "\n";
}

void HeadlessHost::finish(Machine& pc, int status) {
  (void)status;
  // Must come before writeState, whose resumeOffset reads handedOver_. Untaken mouse input counts
  // here, as this program is leaving for good.
  handOver(pc, true);
  if (!reachedIdle_) {
    std::fputs(screenTextForTerminal(pc.display).c_str(), stdout);
    std::fflush(stdout);
  }
  if (!setup_.stateFile.empty()) writeState();
}

}  // namespace pc
