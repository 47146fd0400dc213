// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC of a lean fuzz target: one emulated PC with VESPRA's platform on it for the whole
// run, so that an input costs only its own reader's work (the file written, opened, read
// and closed), not the start of a PC. Every input gets a fresh presenter with no keys:
// a reader that waits for a key (a message box) ends its run there. Every file is closed
// and the program's shared records are as at a fresh start before each input.
#include <memory>
#include <string_view>

#include "tests/fuzz/common/fuzz_vespra.h"

namespace fuzzing {

class SharedVespraPc {
 public:
  static SharedVespraPc& instance() {
    static SharedVespraPc pc;
    return pc;
  }

  const std::filesystem::path& cwd() const { return pc_->cwd; }
  const std::filesystem::path& data() const { return pc_->data; }
  vespra::Platform& platform() { return *pc_->platform; }

  // Runs a reader on the shared PC: to its own return, the program's exit routine, or its
  // first wait for a key.
  template <typename Body>
  void run(Body body) {
    host_ = std::make_unique<testsupport::ScriptedHost>();
    scriptKeys(*host_, "", 20);
    pc_->machine->attach(host_.get());
    resetRecords();
    pc_->run(body);
    pc_->platform->closeAll();
  }

 private:
  SharedVespraPc() : pc_(std::make_unique<VespraPc>("")) {}

  std::unique_ptr<VespraPc> pc_;
  std::unique_ptr<testsupport::ScriptedHost> host_;
};

}  // namespace fuzzing
