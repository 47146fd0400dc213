// SPDX-License-Identifier: GPL-3.0-or-later
// A user's sessions with vespra, headless: the first start, a place and an instant set
// from the status screen and plotted, a configuration that survives a restart, the ways
// out, every display adapter, a floppy start and configuration files that are not sane.
#include <gtest/gtest.h>

#include "tests/vespra_e2e/vespra_run.h"

namespace vespra_e2e {
namespace {

namespace fs = std::filesystem;

// Types whole sessions into the program and checks the text of the screens shot on the way, the
// exit status and the size and star count of the last picture. A VespraRun keeps its home folder
// between starts, and the restart test depends on that; elsewhere each case takes a new one, so
// that no saved configuration leaks into the next. The keys are one script: a shot shows the
// screen at that point of it, and a key that is added or dropped changes what all later ones act
// on.
bool contains(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// A chart of stars is on the screen, in the size of its mode. Tonight's sky with every
// switch off shows about a thousand single-pixel stars in any mode.
void expectChart(const VespraRun& run, int width = 640, int height = 480) {
  // Callers end their keys with P, so that the last shot is the chart and not a text screen.
  const pc::Frame f = run.picture(run.lastShot());
  EXPECT_EQ(f.width, width);
  EXPECT_EQ(f.height, height);
  // The limit is far below the thousand or so expected, which leaves room for lines and labels
  // that cover stars, yet a text screen or an empty chart should not reach it.
  EXPECT_GT(isolatedPixels(f), 300);
}

TEST(VespraStart, FirstStartWithoutAConfiguration) {
  VespraRun run;
  run.dataWithoutConfiguration();
  // The first space leaves the title and the second the message about the missing file, although
  // that asks for Enter. Only then does P reach the status screen.
  const RunResult r = run.start("{SHOT title} {SHOT message} {SHOT status}P");
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(run.text("title"), "Stellaro Sky Plot"));
  EXPECT_TRUE(contains(run.text("title"), "Press spacebar to start:"));
  EXPECT_TRUE(contains(run.text("message"), "Error reading file VESPRA.CFG - press Enter:"));
  const std::string status = run.text("status");
  // The date and time are fixed values, so the run must not take them from the host's clock.
  EXPECT_TRUE(contains(status, "Date: 12-22-2026"));
  EXPECT_TRUE(contains(status, "Time: 21:00:00"));
  EXPECT_TRUE(contains(status, "Zone: GMT"));
  EXPECT_TRUE(contains(status, "City....... *NONE*"));
  EXPECT_TRUE(contains(status, "Cons: OFF Tags: OFF"));
  EXPECT_TRUE(contains(status, "►P: Plot the sky"));
  expectChart(run);
  // Starting and plotting alone may not create a configuration.
  EXPECT_FALSE(fs::exists(run.home() / "VESPRA.CFG"));
}

TEST(VespraStart, ShippedConfigurationIsGreenwich) {
  VespraRun run;
  const RunResult r = run.start(" {SHOT status}P");
  EXPECT_EQ(r.status, 0);
  const std::string status = run.text("status");
  EXPECT_TRUE(contains(status, "City....... GREENWICH, UNITED KINGDOM"));
  EXPECT_TRUE(contains(status, "Latitude... +51°28'00   North"));
  // The switches come from the shipped file: without a configuration the same line shows both as
  // OFF.
  EXPECT_TRUE(contains(status, "Cons: ON  Tags: ON"));
  EXPECT_TRUE(contains(status, "NGCs: ON  Lbls: ON"));
  expectChart(run);
}

TEST(VespraStart, CityDateAndTimeThenThatSky) {
  VespraRun run;
  const RunResult r =
      run.start(" Lnew york{ENTER}{ENTER}D03-15-44B{ENTER}T21:00{ENTER}{SHOT status}P");
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 0);
  const std::string status = run.text("status");
  EXPECT_TRUE(contains(status, "City....... NEW YORK, NY"));
  EXPECT_TRUE(contains(status, "Date: 03-15-0044B"));
  EXPECT_TRUE(contains(status, "Time: 21:00:00"));
  // Five hours behind Universal Time, 21:00 becomes 26:00, which is 02:00 on the next day. Julian
  // days begin at noon, so 02:00 is 14 hours into one, and 14 / 24 gives the fraction .58333
  // below.
  EXPECT_TRUE(contains(status, "Zone:  -5 (EST)"));
  // 02:00 UT on 16 March 44 B.C.
  EXPECT_TRUE(contains(status, "Julian day...... 1705426.58333"));
  EXPECT_TRUE(contains(status, "Universal Time....... 02:00:00"));
  expectChart(run);

  // Not tonight's sky over Greenwich.
  VespraRun tonight;
  tonight.start(" P");
  // A plot that ignored the place, date and time typed would still pass expectChart; this
  // comparison catches it.
  EXPECT_NE(run.picture(run.lastShot()).rgb, tonight.picture(tonight.lastShot()).rgb);
}

TEST(VespraStart, ConfigurationSurvivesARestart) {
  VespraRun run;
  // OT turns the tags off, which the shipped configuration has on, so the restart can tell a saved
  // switch from a default. QS saves on the way out.
  RunResult r = run.start(" Ldenver,{ENTER}{ENTER}OT{ESC}QS");
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 0);
  const std::string saved = readFile(run.home() / "VESPRA.CFG");
  // The name is padded with blanks to 33 columns, and with the line's end that makes 35
  // characters.
  EXPECT_EQ(saved.substr(0, 35), "DENVER, CO                       \r\n");
  EXPECT_FALSE(contains(saved.substr(0, 35), "GREENWICH"));

  r = run.start(" {SHOT status}");
  EXPECT_EQ(r.status, 0);
  const std::string status = run.text("status");
  EXPECT_TRUE(contains(status, "City....... DENVER, CO"));
  EXPECT_TRUE(contains(status, "Zone:  -7 (MST)"));
  EXPECT_TRUE(contains(status, "Latitude... +39°45'00   North"));
  EXPECT_TRUE(contains(status, "Cons: ON  Tags: OFF"));
}

TEST(VespraStart, EscPaths) {
  VespraRun run;
  // The first Esc asks how to leave and the second takes the question back. After D, Esc gives up
  // the date entry and keeps the program running; the last Esc with E leaves without saving.
  const RunResult r = run.start(" {ESC}{SHOT question}{ESC}{SHOT back}D{ESC}{SHOT date}{ESC}E");
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(run.text("question"), "Choose exit type:"));
  EXPECT_TRUE(contains(run.text("question"), "Save configuration and exit"));
  EXPECT_FALSE(contains(run.text("back"), "Choose exit type:"));
  EXPECT_TRUE(contains(run.text("back"), "Command: _"));
  EXPECT_TRUE(contains(run.text("date"), "Command: _"));
  EXPECT_FALSE(fs::exists(run.home() / "VESPRA.CFG"));
}

TEST(VespraStart, EveryAdapterAndSwitch) {
  // The first six rows let the program find the adapter by itself; the others force a lesser mode
  // on a VGA, so the picture's size shows that the switch won. Upper and lower case are mixed on
  // purpose of coverage, and "/Ega64 /lap" is passed as a single argument that holds two switches.
  const struct {
    const char* adapter;
    const char* args;
    int width, height;
  } cases[] = {
      {"vga", "", 640, 480},   {"ega", "", 640, 350},  {"ega64", "", 640, 200}, {"mcga", "", 640, 200},
      {"cga", "", 640, 200},   {"herc", "", 720, 348}, {"vga", "/ega", 640, 350}, {"vga", "/CGA", 640, 200},
      {"vga", "/Ega64 /lap", 640, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.adapter) + " " + c.args);
    VespraRun run;
    run.env["PC_ADAPTER"] = c.adapter;
    std::vector<std::string> args;
    // An empty string would otherwise be handed over as an argument of its own.
    if (*c.args) args.push_back(c.args);
    const RunResult r = run.start(" P", args);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    expectChart(run, c.width, c.height);
  }
}

TEST(VespraStart, AForcedModeTheAdapterCannotShow) {
  VespraRun run;
  run.env["PC_ADAPTER"] = "cga";
  // Enter acknowledges the refusal and the program ends with status 0, so only the text of the
  // screen tells this from a normal session.
  const RunResult r = run.start("{SHOT refused}{ENTER}", {"/VGA"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(contains(run.text("refused"), "Stellaro cannot detect graphics capability on your video board!"));
}

TEST(VespraStart, FloppyStart) {
  // Both disks in drive A:, then the data disk in drive B:.
  for (bool dataInB : {false, true}) {
    SCOPED_TRACE(dataInB ? "data disk in B:" : "one disk in A:");
    VespraRun run;
    const fs::path b = run.folder() / "floppyB";
    fs::create_directories(b);
    for (const char* f : {"VESPRA.DB", "VESPRA.IDX", "NAMES.DB", "PLANETS.DAT", "CITIES.DB"})
      fs::copy_file(fs::path(STELLARO_SOURCE_DIR) / "data" / f, (dataInB ? b : run.home()) / f);
    // The configuration stays in drive A: in both cases; only the data files move to B:.
    fs::copy_file(fs::path(STELLARO_SOURCE_DIR) / "data" / "VESPRA.CFG", run.home() / "VESPRA.CFG");
    run.env["PC_DRIVE_A"] = run.home().string();
    run.env["PC_DRIVE_B"] = b.string();
    // The city comes from CITIES.DB and the chart from the star files, so both kinds of data must
    // be found on the right disk.
    const RunResult r = run.start(" Lnew york{ENTER}{ENTER}{SHOT status}P");
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(run.text("status"), "City....... NEW YORK, NY"));
    expectChart(run);
  }
}

TEST(VespraStart, EveryInstantOfTheCalendar) {
  // The rows take both ends of the calendar, a leap day in a century year, a time typed as the
  // hour alone, and 10 October 1582, one of the days skipped when the Gregorian calendar came in.
  const struct {
    const char* date;
    const char* time;
  } cases[] = {{"01-01-4000B", "00:00:00"}, {"07-04-1776", "12"},   {"10-10-1582", "20:00"},
               {"12-31-9999", "23:59:59"}, {"02-29-2000", "06:30"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    VespraRun run;
    const RunResult r = run.start(std::string(" D") + c.date + "{ENTER}T" + c.time + "{ENTER}{SHOT status}P");
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    expectChart(run);
  }
}

// A VESPRA.CFG that is not sane still starts, and plots a chart.
TEST(VespraStart, AbsurdConfigurations) {
  // A number of 400 digits is beyond even a double, which ends near 1.8E308.
  const std::string digits400(400, '7');
  const struct {
    const char* name;
    // The values sit around the limits of the number types: 1E30 fits a float but 1E39 does not,
    // and 32768 and -32769 are each one step outside a signed 16-bit integer. Other rows end early
    // or hold control characters.
    std::string file;
  } cases[] = {
      {"latitude 1E30", "X\r\n1E30\r\n 0 \r\nGMT\r\n 0 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n 0 \r\n 1 \r\n 8 \r\n"},
      {"latitude 1E39", "X\r\n1E39\r\n 0 \r\nGMT\r\n 0 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n 0 \r\n 1 \r\n 8 \r\n"},
      {"latitude NaN", "X\r\nNaN\r\n 0 \r\nGMT\r\n 0 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n 0 \r\n 1 \r\n 8 \r\n"},
      {"400 digits", "X\r\n" + digits400 + "\r\n" + digits400 + "\r\nGMT\r\n" + digits400 + "\r\n-1 \r\n-1 \r\n-1 \r\n"},
      {"longitude 1E12", "X\r\n 10 \r\n1000000000000\r\nGMT\r\n 0 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n 0 \r\n 1 \r\n 8 \r\n"},
      {"zone offset 1E12", "X\r\n 10 \r\n 10 \r\nEST\r\n1E12\r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n 0 \r\n 1 \r\n 8 \r\n"},
      {"zone offset 1E39", "X\r\n 10 \r\n 10 \r\nGMT\r\n1E39\r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n 0 \r\n 1 \r\n 8 \r\n"},
      {"switch 32768", "X\r\n 10 \r\n 10 \r\nGMT\r\n 0 \r\n32768\r\n-32769\r\n99999\r\n-1 \r\n-1 \r\n 0 \r\n32768\r\n32768\r\n"},
      {"missing lines", "X\r\n 10 \r\n"},
      {"garbage", std::string("\x01\xff,,\"\"\r\n\x07\x07\x07\r\nZZZ\r\n\x1A rest", 22)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VespraRun run;
    writeFile(run.home() / "VESPRA.CFG", c.file);
    const RunResult r = run.start(" P");
    // Checked first, since an absurd number may show as a loop that never ends and not as a crash.
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    expectChart(run);
  }
}

}  // namespace
}  // namespace vespra_e2e
