// SPDX-License-Identifier: GPL-3.0-or-later
// vespra --chart as a user runs it: the chart of a set of options is the very chart the
// status screen and the plot commands draw for the same settings (pixel for pixel); every
// kind of output; and a wrong value is refused with its message and status 64.
#include <fcntl.h>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "pc/host/snapshot.h"
#include "tests/vespra_e2e/vespra_run.h"

namespace vespra_e2e {
namespace {

namespace fs = std::filesystem;

// Runs vespra with --chart or --info and judges it by its exit status, its two output streams and
// the files it leaves in the home folder. Where a picture, page or panel is to be right, a second
// VespraRun types the same settings on the program's screens, and what it shows or prints is the
// expected result; no reference images are kept. The two runs are separate objects, so that a file
// made by one cannot pass for the other's. Settings and typed keys therefore form pairs: whoever
// changes one side of a case must change the other.
bool contains(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// The options come by value, so the insertions change a copy and leave the case table as it is.
// {"--field", "60"} becomes --chart --field 60 -o and the path.
std::vector<std::string> chartArgs(std::vector<std::string> options, const fs::path& out) {
  options.insert(options.begin(), "--chart");
  options.insert(options.end(), {"-o", out.string()});
  return options;
}

// The lines of a text with their blanks at both ends removed, empty ones left out.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    // A line of blanks alone gives npos here, and erase(0, npos) empties it; the next search then
    // gives npos again, whose + 1 wraps to 0, a valid position in an empty string. Only spaces are
    // trimmed, so a tab or a carriage return would stay.
    l.erase(0, l.find_first_not_of(' '));
    l.erase(l.find_last_not_of(' ') + 1);
    if (!l.empty()) out.push_back(l);
    // When the last line has no newline, end is the size of the text, so at passes it and the loop
    // ends.
    at = end + 1;
  }
  return out;
}

TEST(ChartCommand, TheChartOfTheStatusScreen) {
  // A member left out of a row takes its default. Because the rows are filled by position, one
  // that sets withoutConfiguration must spell out the adapter too.
  const struct {
    const char* name;
    std::vector<std::string> options;
    // The ISO year counts a year 0, the typed one does not: -0043 on the command line is 44 B.C.
    // and is typed as 0044B.
    const char* keys;                  // the same settings typed on the program's screens
    std::vector<std::string> dosSwitches;
    const char* adapter = "vga";       // of the emulated PC the screens run on
    // The program then stops at a message about the missing file, so the keys of such a row need a
    // second space before P.
    bool withoutConfiguration = false; // no VESPRA.CFG anywhere
  } cases[] = {
      {"what a first start plots", {}, " P", {}},
      {"a first start without a configuration file", {}, "  P", {}, "vga", true},
      {"a city, an ISO date of 44 B.C. and a time",
       {"--city", "new york", "--date", "-0043-03-15", "--time", "21:00"},
       " Lnew york{ENTER}{ENTER}D03-15-0044B{ENTER}T21:00{ENTER}P", {}},
      {"a place by latitude and longitude, a zone, a time before dawn",
       {"--lat", "40.45", "--lon", "74.00", "--zone", "est", "--time", "05:30"},
       " LZZZ{ENTER}{DOWN}{ENTER}40.45{ENTER}74.00{ENTER}EST{ENTER}T05:30{ENTER}P", {}},
      {"Sirius at 30 degrees without lines to magnitude 6.5",
       {"--city", "denver", "--center", "sirius", "--field", "30", "--no-lines", "--mag", "6.5"},
       " Ldenver{ENTER}{ENTER}PCM6.5{ENTER}FSIRIUS{ENTER}Z{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{ENTER}Y",
       {}},
      {"a star that never rises here, found off the chart, at 60 degrees",
       {"--center", "acrux", "--field", "60"},
       " PFACRUX{ENTER}YZ{LEFT}{LEFT}{LEFT}{LEFT}{LEFT}{ENTER}{ENTER}", {}},
      {"EGA on a laptop, red lines, no deep sky",
       {"--mode", "ega", "--lap", "--colours", "4", "--no-dso"},
       " OD4N{ESC}P", {"/EGA", "/LAP"}},
      {"Hercules, U.S. daylight time, no planets, 4 July 1776",
       {"--mode", "herc", "--daylight", "--no-planets", "--city", "philadelphia", "--date", "07-04-1776",
        "--time", "22:00"},
       " OSP{ESC}Lphiladelphia{ENTER}{ENTER}D07-04-1776{ENTER}T22:00{ENTER}P", {"/HERC"}, "herc"},
  };
  // Kept for the check after the loop, where each chart must differ from the one before it.
  // Without that, an option ignored by both the screens and the command would go unnoticed. New
  // rows should not draw the same sky as their neighbour.
  std::vector<std::vector<uint32_t>> charts;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VespraRun screens, command;
    if (c.withoutConfiguration) {
      screens.dataWithoutConfiguration();
      command.dataWithoutConfiguration();
    }
    // Only the screens run gets an adapter; the command has to take its picture size from --mode,
    // or from its default when that is absent.
    screens.env["PC_ADAPTER"] = c.adapter;
    const RunResult typed = screens.start(c.keys, c.dosSwitches);
    ASSERT_FALSE(typed.timedOut);
    ASSERT_EQ(typed.status, 0) << typed.err;
    // The last shot has to show the finished chart, so the keys of a row may not lead on to
    // another screen.
    const pc::Frame expected = screens.picture(screens.lastShot());
    // Guards the comparison below: without stars in the expected picture, two empty charts would
    // count as equal.
    ASSERT_GT(isolatedPixels(expected), 100);

    const fs::path out = command.home() / "chart.png";
    const RunResult r = command.start("", chartArgs(c.options, out));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    pc::Frame drawn;
    ASSERT_TRUE(pc::readPng(out, drawn));
    EXPECT_EQ(drawn.width, expected.width);
    EXPECT_EQ(drawn.height, expected.height);
    // Compared as a plain bool, so that a failure does not print pixel values.
    EXPECT_TRUE(drawn.rgb == expected.rgb) << "the charts differ";
    charts.push_back(drawn.rgb);
  }
  // Each set of options draws a sky of its own.
  for (size_t i = 1; i < charts.size(); ++i) EXPECT_NE(charts[i], charts[i - 1]) << i;
}

// Every row must end the same way: status 64, a message on standard error, nothing on standard
// output and no file. The message is matched as a part of the text, so several rows give only its
// telling words. The limits are tried just outside: 271 for a field that ends at 270, and
// -4000-01-01, which is 4001 B.C. by the ISO count and so a year before 01-01-4000B. In the row
// --city --field 30 the second option may not be swallowed as the city's name.
TEST(ChartCommand, WrongValues) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--date", "13-01-2026"}, "--date 13-01-2026: not a date from 01-01-4000B to 12-31-9999"},
      {{"--date", "-4000-01-01"}, "--date -4000-01-01: not a date from"},
      {{"--date", "12-24"}, "not a date: MM-DD-YYYY"},
      {{"--time", "24:00"}, "--time 24:00: not a time from 00:00:00 to 23:59:59"},
      {{"--time", "9pm"}, "not a time: HH:MM"},
      {{"--date", "12-31-9999", "--time", "+1800"}, "moves the date past the calendar"},
      {{"--zone", "CET"}, "--zone CET: not a time zone"},
      {{"--zone", "GMT+13"}, "not a time zone"},
      {{"--city", "denvr"}, "no city of CITIES.DB begins so; the nearest names:\n  DENVER, CO"},
      {{"--lat", "90"}, "--lat 90: not a latitude"},
      {{"--lat", "N40"}, "not a latitude"},
      {{"--lon", "181W"}, "--lon 181W: not a longitude"},
      {{"--field", "0"}, "not a field: a whole number of degrees from 1 to 270"},
      {{"--field", "271"}, "not a field"},
      {{"--mag", "20.5"}, "not a magnitude limit: 0 to 20"},
      {{"--colours", "9"}, "not a colour"},
      {{"--mode", "svga"}, "not a display mode"},
      {{"--print", "inkjet"}, "not a printer"},
      {{"--center", "vulcan"}, "--center VULCAN: object not on file"},
      {{"--center", "alpha"}, "--center ALPHA: a designation that needs its constellation"},
      {{"--center", "alpha xyz"}, "XYZ is not a constellation's three letters"},
      {{"--center-radec", "24:00,+10"}, "not a place: RA,DEC"},
      {{"--center", "m31", "--overhead"}, "give one of them"},
      {{"--info", "m31", "-o", "-"}, "both write to standard output"},
      {{"--field"}, "--field: a value is missing"},
      {{"--city", "--field", "30"}, "--city: a value is missing"},
      {{"--sky"}, "unknown option --sky"},
      {{"tonight"}, "unexpected argument tonight"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--chart"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string shown;
    // The rows have no name, so the arguments themselves tell in a failure which one it was.
    for (const std::string& a : args) shown += " " + a;
    SCOPED_TRACE(shown);
    VespraRun run;
    const RunResult r = run.start("", args);
    EXPECT_EQ(r.status, 64);
    EXPECT_TRUE(contains(r.err, "vespra: ") && contains(r.err, c.message)) << r.err;
    EXPECT_EQ(r.out, "");
    // Most rows give no -o, and a chart drawn in spite of the error would then land in the home
    // folder under a name of the program's choosing.
    EXPECT_TRUE(fs::is_empty(run.home())) << "a chart was written";
  }
}

// The bytes are compared, not the pixels, so the same options must give the same PNG in each
// start. That holds only while the runs see the same date and time and nothing that varies is
// written into the file.
TEST(ChartCommand, ThePngOnStandardOutputAndUnderNewNames) {
  VespraRun run;
  const fs::path file = run.home() / "tonight.png";
  ASSERT_EQ(run.start("", {"--chart", "-o", file.string()}).status, 0);
  const RunResult piped = run.start("", {"--chart", "-o", "-"});
  EXPECT_EQ(piped.status, 0);
  // Equality also shows that no notice is mixed into the picture on standard output.
  EXPECT_EQ(piped.out, readFile(file));

  // Without -o, a new file each time beside the old ones.
  fs::remove(file);
  // Both passes use the same home folder: the second finds 001 taken and must go on to 002.
  for (const char* name : {"vespra-chart-001.png", "vespra-chart-002.png"}) {
    const RunResult r = run.start("", {"--chart"});
    EXPECT_EQ(r.status, 0);
    // The name of the new file is told on standard error, which leaves standard output free for
    // data.
    EXPECT_EQ(r.err, std::string("Chart: ") + name + "\n");
    EXPECT_EQ(readFile(run.home() / name), piped.out);
  }
}

TEST(ChartCommand, AnOutputThatIsNoPlainFileStaysWhatItIs) {
  VespraRun run;
  // A link: the file it points to gets the chart.
  fs::create_symlink("real.png", run.home() / "link.png");
  // The link's target does not exist yet and is relative, so it is looked up in the link's own
  // folder; the run has to create real.png through the link.
  ASSERT_EQ(run.start("", {"--chart", "-o", (run.home() / "link.png").string()}).status, 0);
  EXPECT_TRUE(fs::is_symlink(run.home() / "link.png"));
  // A PNG file begins with one byte that is not text, followed by these three letters.
  EXPECT_EQ(readFile(run.home() / "real.png").substr(1, 3), "PNG");

  // A pipe is written into, not replaced. The reader is there before the writer comes; the
  // chart fits the pipe's buffer.
  const fs::path fifo = run.home() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer, and the writer starts only afterwards in
  // the same thread. With it the reader is in place at once.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const RunResult r = run.start("", {"--chart", "-o", fifo.string()});
  std::string received;
  char buffer[4096];
  // The program has ended by now, so read hands out what the pipe still holds and then returns 0.
  // A negative result ends the loop as well.
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) received.append(buffer, size_t(n));
  ::close(reader);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(received, readFile(run.home() / "real.png"));

  // An output that cannot be written has a status of its own, 74, apart from the 64 of wrong
  // arguments.
  const RunResult nowhere = run.start("", {"--chart", "-o", (run.folder() / "no-such-folder" / "x.png").string()});
  EXPECT_EQ(nowhere.status, 74);
  EXPECT_TRUE(contains(nowhere.err, "vespra: cannot write ")) << nowhere.err;
}

TEST(ChartCommand, ThePrintedMapOfTheDCommand) {
  // Epson into a file against "D" on the built-in printer; the LaserJet through the printer
  // port as "D" sends it, after choosing it in the options.
  const struct {
    std::vector<std::string> options;
    const char* keys;
  } cases[] = {
      {{"--city", "denver", "--print", "epson", "-o", "map.png"}, " Ldenver{ENTER}{ENTER}PD{ENTER}{ENTER}"},
      {{"--city", "denver", "--print", "laser"}, " OOH{ESC}Ldenver{ENTER}{ENTER}PD{ENTER}{ENTER}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    VespraRun screens;
    ASSERT_EQ(screens.start(c.keys).status, 0);
    const std::string printed = readFile(screens.home() / "vespra-print-001.png");
    // A page that is empty or cut short must not serve as the expected one.
    ASSERT_GT(printed.size(), 1000u);
    EXPECT_FALSE(fs::exists(screens.home() / "vespra-print-002.png"));

    VespraRun command;
    std::vector<std::string> args = {"--chart"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunResult r = command.start("", args);
    EXPECT_EQ(r.status, 0) << r.err;
    // Tells the two rows apart by their last option, so a row that prints to a file must end in
    // map.png. The relative name is looked for in the home folder, where the command runs.
    const bool toFile = c.options.back() == "map.png";
    EXPECT_EQ(readFile(command.home() / (toFile ? "map.png" : "vespra-print-001.png")), printed);
    // With -o the page may not appear a second time under the numbered name; without it, that name
    // is the only place for it.
    EXPECT_EQ(fs::exists(command.home() / "vespra-print-001.png"), !toFile);
  }
}

// The lines of the panel in a screen's text: its 9 rows of 13 columns from where the first
// line (the name) stands; the chart around it may hold cells that read as a glyph (a star
// can look like a middle dot).
std::vector<std::string> panelLines(const std::string& text, const std::string& name) {
  // Columns on the screen are characters, not bytes. A degree sign takes two bytes in UTF-8 (C2
  // B0), and counting bytes would shift everything to its right by one.
  auto columns = [](const std::string& row) {   // the row's characters, UTF-8 kept whole
    std::vector<std::string> out;
    for (size_t i = 0; i < row.size();) {
      // Bytes of the form 10xxxxxx continue a character, so n grows over them: for C2 B0 it
      // becomes 2 and the pair is one column.
      size_t n = 1;
      while (i + n < row.size() && (static_cast<unsigned char>(row[i + n]) & 0xC0) == 0x80) ++n;
      out.push_back(row.substr(i, n));
      i += n;
    }
    return out;
  };
  std::vector<std::vector<std::string>> rows;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    rows.push_back(columns(text.substr(at, end - at)));
    at = end + 1;
  }
  const std::vector<std::string> key = columns(name);
  // Searches from the top, each row from left to right, and takes the first place where the name
  // stands; its column becomes the panel's left edge.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c + key.size() <= rows[r].size(); ++c) {
      if (!std::equal(key.begin(), key.end(), rows[r].begin() + long(c))) continue;
      std::string panel;
      // Rows and columns are cut off at the edge of the text, so a panel near the border gives
      // fewer cells instead of reading past the end.
      for (size_t k = r; k < rows.size() && k < r + 9; ++k) {
        for (size_t j = c; j < c + 13 && j < rows[k].size(); ++j) panel += rows[k][j];
        panel += "\n";
      }
      // Blank rows drop out here, as they do from the command's output, so fewer than 9 lines may
      // come back.
      return lines(panel);
    }
  // An empty result means the name is not on the screen; the caller's check for at least 7 lines
  // then stops the test.
  return {};
}

TEST(ChartCommand, TheObjectPanelAsText) {
  const struct {
    const char* name;
    const char* keys;   // Find, then Enter on the object under the cursor
  } cases[] = {
      {"sirius", "FSIRIUS{ENTER}{ENTER}{SHOT panel}"},
      {"moon", "FMOON{ENTER}{ENTER}{SHOT panel}"},
      {"M31", "FM31{ENTER}{ENTER}{SHOT panel}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VespraRun screens;
    ASSERT_EQ(screens.start(std::string(" Ldenver{ENTER}{ENTER}P") + c.keys).status, 0);
    VespraRun command;
    const RunResult r = command.start("", {"--info", c.name, "--city", "denver"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The first line is used as the search key below, so there must be one.
    ASSERT_FALSE(lines(r.out).empty());
    const std::vector<std::string> panel = panelLines(screens.text("panel"), lines(r.out)[0]);
    ASSERT_GE(panel.size(), 7u);
    // Blanks at the ends of lines and empty lines are left out on both sides; the wording, the
    // values and their order must agree.
    EXPECT_EQ(lines(r.out), panel);
    EXPECT_TRUE(fs::is_empty(command.home())) << "--info alone draws no chart";
  }
}

TEST(ChartCommand, AMissingCatalogStopsWithItsMessage) {
  VespraRun run;
  // A missing configuration alone does not stop a chart, as the first test shows, so the failure
  // here comes from the catalog removed next.
  const fs::path data = run.dataWithoutConfiguration();
  fs::remove(data / "VESPRA.DB");
  const RunResult r = run.start("", {"--chart", "-o", (run.home() / "x.png").string()});
  EXPECT_EQ(r.status, 66);
  EXPECT_TRUE(contains(r.err, "VESPRA.DB")) << r.err;
  EXPECT_FALSE(fs::exists(run.home() / "x.png"));
}

}  // namespace
}  // namespace vespra_e2e
