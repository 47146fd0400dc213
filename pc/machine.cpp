// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/machine.h"

#include <unistd.h>

#include "pc/data_folder.h"
#include "pc/host.h"
#include "pc/spawn.h"

namespace fs = std::filesystem;

namespace pc {

namespace {

constexpr uint32_t kRamSize = 640 * 1024;
constexpr uint32_t kRomBase = 0xF0000;
constexpr uint32_t kIretOffset = 0xFF53;     // where the AT BIOS keeps its dummy handler
constexpr uint16_t kMouseSegment = 0x0060;   // the resident mouse driver, just above DOS's area
// A vector takes four bytes, so 33h sits at CCh to CFh.
constexpr uint32_t kMouseVector = 0x33 * 4;

// Gives an empty string when the link can't be read; runCommand then finds no piktor program.
std::string folderOfExecutable() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

// Changes ASCII letters only, whatever the locale, and keeps the length, which runCommand relies
// on when it cuts an extension.
std::string upperText(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return r;
}

// Runs of blanks give no empty words. Quotes have no meaning here, so a quoted name with a blank
// in it becomes two words.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::string w;
  for (char c : line) {
    if (c == ' ' || c == '\t') {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  if (!w.empty()) out.push_back(w);
  return out;
}

// Both tests are needed, since a directory can pass X_OK as well.
bool isExecutableFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

Machine::Machine(const Environment& e)
    : env(e),
      display(adapterFromName(e.adapter), e.extDriver != "off"),
      printer(e.printer),
      files(e),
      ram_(kRamSize, 0),
      rom_(0x10000, 0) {
  // The ROM: a dummy interrupt handler, the date and the model byte of an AT.
  rom_[kIretOffset] = 0xCF;
  const char date[] = "01/10/84";
  for (int i = 0; i < 8; ++i) rom_[0xFFF5 + i] = uint8_t(date[i]);
  rom_[0xFFFE] = 0xFC;
  for (uint32_t v = 0; v < 256; ++v) {
    ram_[v * 4] = uint8_t(kIretOffset & 0xFF);
    ram_[v * 4 + 1] = uint8_t(kIretOffset >> 8);
    ram_[v * 4 + 2] = uint8_t(kRomBase >> 4 & 0xFF);
    ram_[v * 4 + 3] = uint8_t(kRomBase >> 12);
  }
  // The mouse driver's entry: a jump over its signature, never an IRET.
  const uint8_t driver[] = {0xEB, 0x06, 'M', 'O', 'U', 'S', 'E', 0, 0xCF};
  for (size_t i = 0; i < sizeof driver; ++i) ram_[kMouseSegment * 16 + i] = driver[i];
  // A slow printer keeps the presenter alive, so a quit is heard while it waits.
  printer.setWhileWaiting([this] { poll(); });
  placeMouseVector();
  // Equipment word (initial video: monochrome on Hercules, 80-column colour otherwise)
  // and the memory size in KiB.
  ram_[0x410] = display.adapter() == Adapter::Hercules ? 0x30 : 0x20;
  ram_[0x413] = uint8_t(640 & 0xFF);
  ram_[0x414] = uint8_t(640 >> 8);

  // Headless time is virtual; either presenter may start it at PC_CLOCK.
  clock.setVirtual(env.headless());
  if (!env.clock.empty()) clock.startAt(env.clock);

  // The programs live beside the running executable (the runner may name its folder again).
  files.setProgramFolder(folderOfExecutable());
  // PC_DATA, when set, is the user's own choice and wins over the folders found beside us.
  if (files.dataFolder().empty()) files.setDataFolder(findDataFolder(files.programFolder()));
}

Machine::~Machine() = default;

// Rewrites all four bytes from the mouse's current state: 00 00 60 00 when installed, zeros
// otherwise. Since peek calls this first, a value poked into the vector does not survive until it
// is read.
void Machine::placeMouseVector() {
  const bool on = mouse.installed();
  ram_[kMouseVector] = 0;
  ram_[kMouseVector + 1] = 0;
  ram_[kMouseVector + 2] = on ? uint8_t(kMouseSegment & 0xFF) : 0;
  ram_[kMouseVector + 3] = on ? uint8_t(kMouseSegment >> 8) : 0;
}

// The offset counts from 400h. False means the field is not live and the caller should use the
// byte in RAM.
bool Machine::biosData(uint32_t offset, uint8_t& value) {
  // Picks one byte of a word field: 80 columns read as 50h at the base offset and 0 at the next.
  auto lowHigh = [&](uint32_t base, unsigned word) {
    value = uint8_t(offset == base ? word & 0xFF : word >> 8 & 0xFF);
  };
  switch (offset) {
    case 0x17: value = keyboard.shiftFlags(); return true;
    case 0x18: value = keyboard.heldFlags(); return true;
    case 0x49: value = uint8_t(display.mode() & 0xFF); return true;
    case 0x4A:
    case 0x4B: lowHigh(0x4A, unsigned(display.textColumns())); return true;
    case 0x50: value = uint8_t(display.cursorColumn()); return true;
    case 0x51: value = uint8_t(display.cursorRow()); return true;
    case 0x63:
    case 0x64: lowHigh(0x63, display.mode() == 7 ? 0x3B4u : 0x3D4u); return true;
    case 0x6C:
    case 0x6D:
    case 0x6E:
    case 0x6F: value = uint8_t(clock.ticksSinceMidnight() >> (8 * (offset - 0x6C))); return true;
    // The field holds the last row's number, not the row count: 350 lines with a 14-line cell give
    // 25 rows, read as 24. A cell height of zero is replaced by 8 to avoid dividing by it.
    case 0x84: {
      const int cell = display.isText() ? 16 : display.cellFont().height;
      const int rows = display.isText() ? 25 : display.height() / (cell > 0 ? cell : 8);
      value = uint8_t(rows - 1);
      return true;
    }
    case 0x85:
    case 0x86: lowHigh(0x85, unsigned(display.cellFont().height)); return true;
    default: return false;
  }
}

// Addresses wrap at 1 MiB, so 100000h reads the same byte as 0.
uint8_t Machine::peek(uint32_t linear) {
  linear &= 0xFFFFF;
  if (linear < kRamSize) {
    // The driver can be installed or removed through the mouse object without the machine being
    // told, so the vector is refreshed just before it is read.
    if (linear >= kMouseVector && linear < kMouseVector + 4) placeMouseVector();
    uint8_t v = 0;
    // Live fields win over RAM; a byte poked into one is stored but not seen here.
    if (linear >= 0x400 && linear < 0x500 && biosData(linear - 0x400, v)) return v;
    return ram_[linear];
  }
  if (linear < 0xC0000) return display.read(linear);
  if (linear >= kRomBase) return rom_[linear - kRomBase];
  return 0xFF;   // no adapter ROM or memory there
}

// Wraps like peek. Writes from C0000h up are dropped, so the ROM stays as the constructor made it.
void Machine::poke(uint32_t linear, uint8_t value) {
  linear &= 0xFFFFF;
  if (linear < kRamSize)
    ram_[linear] = value;
  else if (linear < 0xC0000)
    display.write(linear, value);
}

bool Machine::setVideoMode(int mode) { return display.setMode(mode); }

void Machine::passTime(double seconds) {
  if (!clock.isVirtual()) clock.setVirtual(true);
  clock.advance(seconds);
}

// Without a host each turn adds 10 ms, so a loop waiting for a time to pass still ends.
void Machine::idle() {
  if (host_)
    host_->idle(*this);
  else
    passTime(0.01);
}

// A buffered key is returned even without a host. The buffer is tested again after each idle turn,
// as a turn may bring no key.
KeyStroke Machine::waitKeyStroke() {
  while (!keyboard.available()) {
    if (!host_) throw Shutdown{0};
    idle();
  }
  return keyboard.read();
}

// An extended key takes two calls: F1 gives 0 and then 3Bh. The scan code is held in pendingScan_
// between them, and no new key is read until it has been handed out.
uint8_t Machine::dosReadChar() {
  if (pendingScan_) {
    const uint8_t s = pendingScan_;
    pendingScan_ = 0;
    return s;
  }
  const KeyStroke k = waitKeyStroke();
  if (k.ascii == 0) pendingScan_ = k.scan;
  return k.ascii;
}

bool Machine::dosKeyWaiting() {
  // The second half of an extended key counts as waiting, though the keyboard buffer may be empty.
  if (pendingScan_) return true;
  poll();
  return keyboard.available();
}

void Machine::dosWriteChar(uint8_t ch) {
  display.teletype(ch);
  // Tested after each character, so the tone comes at its place in the text.
  if (display.bellRung()) bell();
}

void Machine::dosWrite(std::string_view text) {
  for (char c : text) dosWriteChar(uint8_t(c));
}

// Without a host there is no sound, but the clock still moves by the tone's length; zero or
// negative lengths leave it alone.
void Machine::tone(double hertz, double seconds) {
  if (host_)
    host_->tone(*this, hertz, seconds);
  else if (seconds > 0)
    passTime(seconds);
}

void Machine::bell() { tone(800, 0.2); }

int Machine::runCommand(std::string_view commandLine) {
  std::vector<std::string> argv = words(commandLine);
  if (argv.empty()) return 0;   // an empty line runs nothing, as at the prompt

  const std::string& first = argv[0];
  const size_t cut = first.find_last_of("\\/:");
  const std::string base = upperText(cut == std::string::npos ? first : first.substr(cut + 1));
  fs::path program;
  const std::optional<fs::path> ours = files.ourProgram(first);
  if (ours) {
    program = *ours;
  } else {
    std::vector<std::string> names{first};
    if (base.size() > 4 && (base.ends_with(".EXE") || base.ends_with(".COM")))
      names.push_back(first.substr(0, first.size() - 4));
    for (const auto& n : names) {
      if (auto p = files.hostPath(n); p && isExecutableFile(*p)) {
        program = *p;
        break;
      }
    }
  }
  if (program.empty() || !isExecutableFile(program)) return kCommandNotFound;
  if (!ours)
    for (size_t i = 1; i < argv.size(); ++i)
      if (auto p = files.hostPath(argv[i])) argv[i] = p->string();
  argv[0] = program.string();
  return host_ ? host_->runChild(*this, argv) : spawnAndWait(argv, {});
}

}  // namespace pc
