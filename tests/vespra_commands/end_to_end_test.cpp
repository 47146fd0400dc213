// SPDX-License-Identifier: GPL-3.0-or-later
// The program itself, from its start-up through the status screen to the chart and its
// commands and back, in the headless presenter with a key script.
#include <gtest/gtest.h>

#include "tests/vespra_e2e/vespra_run.h"

namespace cmdtest {
namespace {

using vespra_e2e::VespraRun;

// Searches the snapshot's whole text, so a match says nothing about where on the screen the words
// stood.
bool shows(const VespraRun& run, const std::string& shot, const std::string& text) {
  return run.text(shot).find(text) != std::string::npos;
}

TEST(EndToEnd, FromTheStatusScreenToTheCommandsAndOut) {
  VespraRun run;
  run.clock = "2026-12-22 21:30:00";
  // One script drives the whole session, so each key acts on the screen the earlier ones left;
  // adding or dropping a key changes what the later snapshots show.
  const auto r = run.start(
      "{ENTER}{ENTER}{SHOT chart}{ESC}{SHOT menu}{END}{ENTER}{SHOT status}P{SHOT back}"
      "FSIRIUS{ENTER}{WAIT 2}{ENTER}{SHOT panel}{ESC}{KP5}{RCLICK}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{LEFT}{ENTER}"
      "{SHOT zoom}{ENTER}{WAIT 1}S{SHOT again}{ESC}{ENTER}");
  // The script's last two keys, Esc and Enter, bring up that question and answer it.
  EXPECT_EQ(r.status, 0) << "the exit question ends the program";
  EXPECT_TRUE(shows(run, "menu", "\u2550\u2550\u2550\u2550 Stellaro 3.0 \u2550\u2550\u2550\u2550"));
  EXPECT_TRUE(shows(run, "status", "Stellaro 3.0 Status")) << "S: Status screen, the menu's last item";
  EXPECT_FALSE(shows(run, "back", "Stellaro 3.0 Status")) << "P plots again";
  EXPECT_TRUE(shows(run, "panel", "SIRIUS")) << "Find put the cursor on Sirius and Enter showed it";
  EXPECT_TRUE(shows(run, "panel", "Rises   "));
  EXPECT_TRUE(shows(run, "zoom", "New field - press Enter")) << "the menu's Z, opened with the right button";
  // S is pressed after Enter has accepted the zoomed field, so this width is read after the zoom.
  EXPECT_TRUE(shows(run, "again", "Field width...  150"));
}

TEST(EndToEnd, PicturesOfTheObjectUnderTheCursorThePrintedMapAndHelp) {
  VespraRun run;
  run.clock = "2026-12-22 21:30:00";
  // V needs no pointing because Find has already put the cursor on Jupiter. End and then Up pick
  // the item just above the menu's last one, and the three-second wait lets the print finish
  // before its snapshot.
  const auto r = run.start(
      "{ENTER}{ENTER}FJUPITER{ENTER}{WAIT 2}V{SHOT gallery}{ESC}{SHOT chart}{ESC}{END}{UP}{ENTER}{SHOT print}"
      "{ENTER}{WAIT 3}{SHOT printed}{ENTER}{F1}{SHOT help}{ESC}{WAIT 1}{SHOT back}");
  EXPECT_EQ(r.status, 0);
  // The pointer mark must stand directly before the name, so Jupiter merely being listed would not
  // pass.
  EXPECT_TRUE(shows(run, "gallery", "\u25BAJUPITER")) << "the gallery opens on Jupiter's picture";
  EXPECT_FALSE(shows(run, "chart", "Picture File Directory")) << "Esc leaves it for the chart";
  EXPECT_TRUE(shows(run, "print", "Press ENTER to print or Esc to abort."));
  EXPECT_TRUE(shows(run, "printed", "Star map done."));
  EXPECT_TRUE(std::filesystem::exists(run.home() / "vespra-print-001.png")) << "the built-in printer's sheet";
  // F1 shows the help on the text screen, and leaving it brings the chart back.
  EXPECT_EQ(run.picture("help").height, 400);
  // The picture height tells the two screens apart: 400 lines for text, 480 for the chart.
  EXPECT_EQ(run.picture("back").height, 480);
}

}  // namespace
}  // namespace cmdtest
