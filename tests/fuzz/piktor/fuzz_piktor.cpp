// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the viewer run with any command tail and any keys, on a folder of a
// few small pictures (two in the current folder, two more, one of them cut short, in
// PICS\). This reaches the switches, the directory screen and its dialogues, the file
// patterns and list paths, and the typed picture lists with their slide shows. The run
// must end with one of the viewer's exit codes.
//
// Input: the command tail up to the first line feed (at most 200 bytes), then the keys (at
// most 128).
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "piktor/browse/viewer.h"
#include "tests/fuzz/common/fuzz_machine.h"

namespace {

// The pictures, copied once into the scratch folder's cwd/ (the viewer only reads them).
void placePictures(const std::filesystem::path& cwd) {
  static bool placed = false;
  if (placed) return;
  const std::filesystem::path from = std::filesystem::path(STELLARO_FUZZ_DIR) / "piktor" / "pictures";
  std::error_code ec;
  std::filesystem::create_directories(cwd / "PICS", ec);
  for (const char* name : {"SKY.GIF", "CHECK.GIF"})
    std::filesystem::copy_file(from / name, cwd / name, std::filesystem::copy_options::overwrite_existing, ec);
  for (const char* name : {"MOON.GIF", "CUT.GIF"})
    std::filesystem::copy_file(from / name, cwd / "PICS" / name, std::filesystem::copy_options::overwrite_existing, ec);
  fuzzing::check(std::filesystem::exists(cwd / "PICS" / "CUT.GIF"));
  placed = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::InputCursor in(data, size);
  // A command tail comes from the words of a command line, which hold no NUL.
  std::string tail(in.until('\n', 200));
  std::erase(tail, '\0');
  // Every picture a typed list names is drawn in full (a whole screen at full-screen
  // scaling, some 70 ms in this build): 128 keys keep a run well inside the time limit.
  const std::string_view keys = in.bytes(128);
  // A repeating slide show runs until a key, drawing a whole screen between idle points:
  // once the keys are used up, a run ends after two virtual seconds of waiting for more.
  fuzzing::FuzzPc pc(keys, 200);
  placePictures(pc.cwd);
  pc.machine->setVideoMode(3);
  int status = 0;
  try {
    auto viewer = std::make_unique<piktor::Viewer>(*pc.machine);
    status = viewer->run(tail);
  } catch (const pc::Shutdown& s) {
    status = s.status;
  } catch (const testsupport::OutOfInput&) {
  }
  fuzzing::check(status >= 0 && status <= 3);
  return 0;
}
