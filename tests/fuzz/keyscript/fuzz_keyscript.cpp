// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as the headless presenter's key script (PC_KEYS). A script
// it cannot read is refused with the place of the fault; one it reads is played to a small
// program that takes keys, mouse motion and clicks, sounds tones and switches between the
// text screen and a graphics mode, with snapshots into a folder of their own. Snapshots
// must land in that folder and nowhere else.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "pc/host/headless.h"
#include "pc/host/keyscript.h"
#include "tests/fuzz/common/fuzz_keyscript.h"
#include "tests/fuzz/common/fuzz_machine.h"

namespace {

using fuzzing::check;

// The program the script is played to: a few thousand idle points at most, so that a long
// {WAIT} only ends the run early.
void smallProgram(pc::Machine& m) {
  m.mouse.reset();
  for (int turn = 0; turn < 5000; ++turn) {
    m.idle();
    m.poll();
    while (m.keyboard.available()) {
      const pc::KeyStroke k = m.keyboard.read();
      if (k.ascii == 'g') m.setVideoMode(0x12);
      else if (k.ascii == 't') m.setVideoMode(3);
      else if (k.ascii == 'b') m.tone(440, 0.2);
      else if (k.ascii >= 32) m.dosWriteChar(k.ascii);
    }
    int16_t dx = 0, dy = 0;
    m.mouse.motion(dx, dy);
    if (m.mouse.pressCount(0) || m.mouse.pressCount(1)) m.bell();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  if (!fuzzing::checkedScript(script)) return 0;

  const auto shots = fuzzing::scratch().fresh("shots");
  pc::HeadlessSetup setup;
  setup.program = "fuzz";
  setup.script = script;
  // Writing a snapshot costs more than all the rest of a run: one script in four (by its
  // length) writes them, the others only count them.
  if (size % 4 == 0) setup.shots = shots / "inside";
  setup.clock = "2026-06-15 21:30:00";
  pc::Environment env;
  env.video = "headless";
  pc::Machine machine(env);
  pc::HeadlessHost host(setup);
  machine.attach(&host);
  try {
    host.begin(machine);
    smallProgram(machine);
  } catch (const pc::Shutdown&) {
  }
  machine.attach(nullptr);
  // Every snapshot is a file directly in the snapshot folder.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(shots, ec))
    check(entry.path().filename() == "inside" && entry.is_directory());
  for (const auto& entry : std::filesystem::directory_iterator(shots / "inside", ec))
    check(entry.is_regular_file());
  return 0;
}
