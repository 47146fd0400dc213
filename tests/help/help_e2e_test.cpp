// SPDX-License-Identifier: GPL-3.0-or-later
// The help in the real program, headless: opened from the status screen and from the
// chart, the way back to each, and a help file that is missing or damaged.
#include <gtest/gtest.h>

#include "tests/vespra_e2e/vespra_run.h"

namespace vespra_e2e {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }
bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }

// Runs the script to its end, as a user would without the program failing or hanging.
void runToEnd(VespraRun& run, const std::string& keys) {
  const RunResult r = run.start(keys);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 0) << r.err;
}

// The status screen came back as it was, with the highlight on "H: Display help".
void expectStatusBack(const VespraRun& run, const std::string& before, const std::string& after) {
  for (int r = 1; r <= 14; ++r) EXPECT_EQ(textRow(run.text(after), r), textRow(run.text(before), r)) << r;
  EXPECT_TRUE(contains(textRow(run.text(after), 21), "►H: Display help"));
}

TEST(VespraHelp, FromTheStatusScreenAndBack) {
  VespraRun run;
  runToEnd(run, " {SHOT status}H{WAIT 1}{SHOT menu}T{ENTER}{SHOT page}{PGDN}{SHOT next}"
                "{ESC}{ESC}{SHOT back}P");
  EXPECT_TRUE(contains(textRow(run.text("menu"), 1), "Stellaro Help"));
  EXPECT_TRUE(contains(textRow(run.text("menu"), 23), "Technical notes"));
  EXPECT_TRUE(contains(textRow(run.text("page"), 1), "Technical notes"));
  EXPECT_TRUE(contains(textRow(run.text("next"), 1), "Technical notes, continued"));
  expectStatusBack(run, "status", "back");
  const pc::Frame chart = run.picture(run.lastShot());
  EXPECT_EQ(chart.width, 640);
  EXPECT_GT(isolatedPixels(chart), 300);
}

// F1 and H on the chart: the text screen with the help, and back to the same chart; the
// help opens again on the topic and page last read.
TEST(VespraHelp, FromTheChartAndBack) {
  VespraRun run;
  runToEnd(run, " P{WAIT 5}{SHOT chart}{F1}{WAIT 1}{SHOT menu}{DOWN}{ENTER}{PGDN}{SHOT page}{ESC}{ESC}"
                "{WAIT 5}{SHOT back}H{WAIT 1}{SHOT again}{ENTER}{SHOT reread}{ESC}{ESC}{WAIT 5}{SHOT back2}"
                "{ESC}H{WAIT 1}{SHOT frommenu}{ESC}{WAIT 5}{SHOT back3}");
  EXPECT_TRUE(contains(textRow(run.text("menu"), 1), "Stellaro Help"));
  EXPECT_TRUE(contains(textRow(run.text("page"), 1), "Status screen, continued"));
  EXPECT_TRUE(contains(textRow(run.text("again"), 12), "►Status screen"));
  EXPECT_EQ(run.text("reread"), run.text("page"));
  EXPECT_TRUE(contains(textRow(run.text("frommenu"), 1), "Stellaro Help"));
  // The chart comes back each time, redrawn as it was.
  const pc::Frame before = run.picture("chart"), back = run.picture("back");
  EXPECT_EQ(back.width, 640);
  EXPECT_EQ(back.height, 480);
  EXPECT_GT(isolatedPixels(back), 300);
  EXPECT_NEAR(litPixels(back), litPixels(before), litPixels(before) / 100);
  EXPECT_EQ(run.picture("back2").rgb, back.rgb);
  EXPECT_EQ(run.picture("back3").rgb, back.rgb);
}

TEST(VespraHelp, MissingHelpFileIsNamedAndTheProgramGoesOn) {
  VespraRun run;
  fs::remove(run.dataWithoutConfiguration() / "VESPRA.HLP");
  runToEnd(run, " {ENTER}{SHOT status}H{SHOT missing}{ENTER}{SHOT back}P");
  EXPECT_TRUE(startsWith(textRow(run.text("missing"), 25), "Error reading file VESPRA.HLP - press Enter:"));
  expectStatusBack(run, "status", "back");
  EXPECT_GT(isolatedPixels(run.picture(run.lastShot())), 300);
}

// A damaged help file in the current folder comes before the program's own; the help
// names what is wrong and still shows what the file holds.
TEST(VespraHelp, DamagedHelpFileIsToldAndShown) {
  VespraRun run;
  std::string file = readFile(fs::path(STELLARO_SOURCE_DIR) / "data" / "VESPRA.HLP");
  file.resize(file.size() - 40);
  writeFile(run.home() / "VESPRA.HLP", file);
  runToEnd(run, " {SHOT status}H{WAIT 1}{SHOT told}{ENTER}{SHOT menu}{END}{ENTER}{END}"
                "{SHOT last}{ESC}{ESC}{SHOT back}P");
  EXPECT_TRUE(startsWith(textRow(run.text("told"), 25), "Help file VESPRA.HLP ends inside a page. - press Enter:"));
  EXPECT_TRUE(contains(textRow(run.text("menu"), 23), "Technical notes"));
  EXPECT_TRUE(contains(textRow(run.text("last"), 1), "Technical notes, continued"));
  expectStatusBack(run, "status", "back");
}

}  // namespace
}  // namespace vespra_e2e
