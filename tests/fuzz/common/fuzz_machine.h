// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets of the programs share: a scratch folder on a fast file system for
// the files a reader opens, a presenter that types keys taken from the fuzz input, and a
// fresh emulated PC (with VESPRA's platform on it when asked) for every input.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "tests/support/scripted_host.h"

namespace fuzzing {

// A check of the target's own: a broken promise stops the run as a crash would.
inline void check(bool ok) {
  if (!ok) __builtin_trap();
}

// A folder of this process, removed when it ends: under /dev/shm where there is one, so
// that writing the input's files costs no disk.
class Scratch {
 public:
  Scratch() {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    std::string name = (base / "stellaro-fuzz-XXXXXX").string();
    check(mkdtemp(name.data()) != nullptr);
    root_ = name;
    owner_ = ::getpid();
  }
  ~Scratch() {
    if (::getpid() != owner_) return;
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }
  // An empty folder under the scratch folder (emptied if it was there).
  std::filesystem::path fresh(const std::string& name) const {
    std::error_code ec;
    const auto p = root_ / name;
    std::filesystem::remove_all(p, ec);
    std::filesystem::create_directories(p, ec);
    return p;
  }

 private:
  std::filesystem::path root_;
  pid_t owner_ = 0;
};

inline Scratch& scratch() {
  static Scratch s;
  return s;
}

inline void writeFile(const std::filesystem::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

// The fuzz input taken from the front, piece by piece.
class InputCursor {
 public:
  InputCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint16_t word() { return uint16_t(byte() | byte() << 8); }
  std::string_view bytes(size_t n) {
    n = std::min(n, size_ - pos_);
    std::string_view s(reinterpret_cast<const char*>(data_) + pos_, n);
    pos_ += n;
    return s;
  }
  // Up to a delimiter (used up, not included) or the end.
  std::string_view until(char delimiter, size_t most) {
    size_t n = 0;
    while (pos_ + n < size_ && n < most && data_[pos_ + n] != uint8_t(delimiter)) ++n;
    std::string_view s = bytes(n);
    if (pos_ < size_ && data_[pos_] == uint8_t(delimiter)) ++pos_;
    return s;
  }
  std::string_view rest() { return bytes(size_ - pos_); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// One key or mouse action of the user for each input byte: printable characters type
// themselves, the few control characters are Enter, Esc, Backspace and Tab, and every
// other byte is one of the keys and mouse actions the programs know.
inline void pressFor(pc::Machine& m, uint8_t b) {
  using namespace pc::scan;
  auto tap = [&](uint8_t scanCode, bool extended) {
    m.keyboard.press(scanCode, extended);
    m.keyboard.release(scanCode, extended);
  };
  auto with = [&](uint8_t modifier, uint8_t scanCode, bool extended) {
    m.keyboard.press(modifier);
    tap(scanCode, extended);
    m.keyboard.release(modifier);
  };
  if (b >= 0x20 && b < 0x7F) {
    m.keyboard.typeCharacter(char(b));
    return;
  }
  switch (b) {
    case '\r': tap(Enter, false); return;
    case 0x1B: tap(Esc, false); return;
    case 0x08: tap(Backspace, false); return;
    case '\t': tap(Tab, false); return;
    default: break;
  }
  static constexpr uint8_t grey[] = {Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del};
  static constexpr uint8_t pad[] = {Up, Down, Left, Right, Home, End, PgUp, PgDn, Keypad5,
                                    KpPlus, KpMinus};
  const unsigned k = b % 64;
  if (k < 10) tap(grey[k], true);
  else if (k < 21) tap(pad[k - 10], false);
  else if (k < 33) tap(uint8_t(k - 21 < 10 ? F1 + (k - 21) : (k == 31 ? F11 : F12)), false);
  else if (k < 43) with(Ctrl, grey[k - 33], true);
  else if (k < 53) with(LeftShift, grey[k - 43], true);
  else if (k < 55) with(Ctrl, pad[k - 53], false);
  else if (k == 55) tap(NumLock, false);
  else if (k == 56) { m.mouse.button(0, true); m.mouse.button(0, false); }
  else if (k == 57) { m.mouse.button(1, true); m.mouse.button(1, false); }
  else if (k == 58) m.mouse.move(int(b) - 128, 7);
  else if (k == 59) m.mouse.move(9, int(b) - 128);
  else if (k == 60) with(Alt, 0x1E + (b & 7), false);
  else if (k == 61) with(Ctrl, 0x1E + (b & 7), false);
  else tap(k == 62 ? Caps : ScrollLock, false);
}

// The presenter of a fuzz run is the tests' scripted one (virtual time, 1/100 s at each idle
// point): one step for each byte of the keys, given once the program has taken the key
// before, and the end of the run (testsupport::OutOfInput) once they are used up and the
// program has waited `patience` idle points for more.
inline void scriptKeys(testsupport::ScriptedHost& host, std::string_view keys, int patience) {
  for (char c : keys) host.steps.push_back([b = uint8_t(c)](pc::Machine& m) { pressFor(m, b); });
  host.patience = patience;
}

// A fresh PC on the scratch folder's cwd/ and data/, headless, its clock at a fixed
// evening and virtual, with the fuzz presenter attached.
struct FuzzPc {
  explicit FuzzPc(std::string_view keys, int patience = 1000) {
    scriptKeys(host, keys, patience);
    const auto& root = scratch().root();
    cwd = root / "cwd";
    data = root / "data";
    std::error_code ec;
    std::filesystem::create_directories(cwd, ec);
    std::filesystem::create_directories(data, ec);
    env.video = "headless";
    env.data = data.string();
    machine = std::make_unique<pc::Machine>(env);
    machine->clock.setVirtual(true);
    check(machine->clock.startAt("2026-06-15 21:30:00"));
    machine->files.setCurrentDirectory(cwd);
    machine->files.setDataFolder(data);
    machine->attach(&host);
  }

  std::filesystem::path cwd, data;
  pc::Environment env;
  testsupport::ScriptedHost host;
  std::unique_ptr<pc::Machine> machine;
};

}  // namespace fuzzing
