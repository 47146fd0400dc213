// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pc/environment.h"
#include "temp_folder.h"

namespace {

using pctest::ScopedVariable;

// The values must come through unaltered, with the printer's leading bar and the backslashes of
// COMSPEC kept.
TEST(Environment, ReadsThePcVariables) {
  ScopedVariable a("PC_ADAPTER", "ega"), p("PC_PRINTER", "|lp -o raw"), d("PC_DRIVE_A", "/mnt/a"),
      x("PC_EXTDRIVER", "off"), c("PC_CLOCK", "2024-01-01 00:00:00"), s("COMSPEC", "C:\\DOS\\COMMAND.COM");
  const pc::Environment e = pc::Environment::fromProcess();
  EXPECT_EQ(e.adapter, "ega");
  EXPECT_EQ(e.printer, "|lp -o raw");
  EXPECT_EQ(e.driveA, "/mnt/a");
  EXPECT_EQ(e.extDriver, "off");
  EXPECT_EQ(e.clock, "2024-01-01 00:00:00");
  EXPECT_EQ(e.comspec, "C:\\DOS\\COMMAND.COM");
}

TEST(Environment, WithoutComspecTheProgramsSeeTheRootInterpreter) {
  ScopedVariable s("COMSPEC", nullptr);
  EXPECT_EQ(pc::Environment::fromProcess().comspec, "C:\\COMMAND.COM");
}

TEST(Environment, HeadlessUnlessAWindowCanBeShown) {
  struct Case {
    const char* video;
    const char* display;
    const char* wayland;
    bool headless;
  };
  // A named video setting decides alone, whatever the display variables say. With an empty one,
  // either display variable is enough for a window, and a variable set to an empty string counts
  // as no display.
  const Case cases[] = {
      {"headless", ":0", nullptr, true}, {"window", nullptr, nullptr, false},
      {"", nullptr, nullptr, true},      {"", ":0", nullptr, false},
      {"", nullptr, "wayland-0", false}, {"", "", "", true},
  };
  for (const Case& c : cases) {
    ScopedVariable d("DISPLAY", c.display), w("WAYLAND_DISPLAY", c.wayland);
    // Only video is filled in by hand; the display settings have to come from the process's
    // variables set just above.
    pc::Environment e;
    e.video = c.video;
    // A null pointer must not be streamed as text, so "-" stands for an unset DISPLAY.
    EXPECT_EQ(e.headless(), c.headless) << c.video << " " << (c.display ? c.display : "-");
  }
}

}  // namespace
