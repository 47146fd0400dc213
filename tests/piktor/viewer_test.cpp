// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's command line, entry tools and dialogues, typed picture lists, the list path
// and the directory screen, on a fresh emulated PC without a presenter.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>

#include "gif_support.h"
#include "pc/machine.h"
#include "piktor/browse/viewer.h"
#include "piktor/options/command_line.h"
#include "piktor/options/console.h"
#include "piktor/options/dialogues.h"
#include "tests/support/scripted_host.h"
#include "tests/support/screen.h"

namespace piktor::test {
namespace {

pc::Environment plainPc(bool driver = false) {
  pc::Environment e;
  e.extDriver = driver ? "" : "off";
  return e;
}

using testsupport::textRows;

// A key script typed one key at a time as the program takes them (the BIOS buffer holds
// only 15), on a virtual clock; a program still waiting long after the last key ends the run.
struct TypedPc {
  explicit TypedPc(std::string_view keys) : m(plainPc()) {
    typist.type(keys);
    typist.whenDone = testsupport::ScriptedHost::WhenDone::End;
    typist.patience = 100000;
    m.clock.setVirtual(true);
    m.attach(&typist);
  }
  ~TypedPc() { m.attach(nullptr); }
  pc::Machine m;
  testsupport::ScriptedHost typist;
};

void type(pc::Machine& m, std::string_view keys) {
  for (char c : keys) m.keyboard.typeCharacter(c);
}

// Runs the program; a key wait with nothing typed ends the run as the user leaving would.
int runViewer(pc::Machine& m, std::string_view tail) {
  Viewer v(m);
  try {
    return v.run(tail);
  } catch (const pc::Shutdown& s) {
    return 100 + s.status;
  }
}

TEST(ViewerCommandLine, MessagesAndExitCodes) {
  struct {
    const char* tail;
    int exitCode;
    std::vector<std::string> screen;
  } table[] = {
      {"-m13", 1, {"13: should be 12 or less"}},
      {"-m25", 1, {"25: should be 12 or less"}},
      {"-m0", 1, {"0: should be 1 or more"}},
      {"-s0", 1, {"0: should be 1 or more"}},
      {"-s5", 1, {"5: should be 4 or less"}},
      {"-t3600", 1, {"3600: should be 3599 or less"}},
      {"-B256", 1, {"256: should be 255 or less"}},
      {"-sx1500", 1, {"1500: should be 999 or less"}},
      {"-sY1000", 1, {"1000: should be 999 or less"}},
      {"-sx0", 1, {"0: should be 1 or more"}},   // a scale of 0 is refused
      {"-sy0", 1, {"0: should be 1 or more"}},
      {"-bq", 1, {"-bq: Invalid character"}},
      {"-bY", 1, {"-bY: Invalid character"}},
      {"-byy", 1, {"-byy: Invalid character"}},
      {"-mX", 1, {"X: number expected"}},
      {"-m", 1, {": number expected"}},
      {"-m70000", 1, {"70000: number expected"}},
      {"-t1 5", 0, {}},   // "5" names the files to show; menu mode ignores it (run ends at the key wait)
      {"-Q", 1, {"-Q: Invalid Option"}},
      {"-Q -m0", 1, {"-Q: Invalid Option"}},
      {"-", 1, {}},
      {"-C", 2, {"No file specified"}},
      {"-m12 -C", 2, {"No file specified"}},
      {"-m+5 -C", 2, {"No file specified"}},
      {"-C X.GIF", 3, {"X.GIF - file(s) not found"}},
      {"-C PIC1.GIF -bn", 3, {"PIC1.GIF -bn - file(s) not found"}},
  };
  for (auto& t : table) {
    pc::Machine m(plainPc());
    int code = runViewer(m, t.tail);
    if (t.exitCode == 0) {
      EXPECT_EQ(code, 100) << t.tail;   // reached the directory screen's key wait
      continue;
    }
    EXPECT_EQ(code, t.exitCode) << t.tail;
    EXPECT_EQ(textRows(m), t.screen) << t.tail;
  }
}

TEST(ViewerCommandLine, SettingsFromSwitches) {
  ModeTable table;
  ViewerSettings defaults;
  buildModeTable(table, defaults, false, {});
  ASSERT_EQ(table.modeCount, 12);
  EXPECT_EQ(table[12].label, "BIOS");
  EXPECT_EQ(table[12].biosMode, 20);

  ViewerSettings s;
  std::string fileSpec, messages;
  EXPECT_FALSE(parseViewerCommandLine("", s, table, fileSpec, messages));
  EXPECT_EQ(s.menuMode, -1);
  EXPECT_EQ(s.modeIndex, 8);
  EXPECT_EQ(s.secondsPerPicture, 20);
  EXPECT_EQ(s.beepAfterPicture, -1);
  EXPECT_EQ(s.brightness, 100);
  EXPECT_EQ(s.scalingMode, 1);
  EXPECT_EQ(s.listSpec, "");

  s = {};
  EXPECT_FALSE(parseViewerCommandLine("-sx150 -sy80", s, table, fileSpec, messages));
  EXPECT_EQ(s.hScale, 150);
  EXPECT_EQ(s.vScale, 80);
  EXPECT_EQ(s.scalingMode, 1);

  s = {};
  EXPECT_FALSE(parseViewerCommandLine("-C -s3 -bn -m9 -B160 -t3000 B:\\JUPITER.GIF", s, table, fileSpec, messages));
  EXPECT_EQ(s.menuMode, 0);
  EXPECT_EQ(s.scalingMode, 3);
  EXPECT_EQ(s.beepAfterPicture, 0);
  EXPECT_EQ(s.modeIndex, 9);
  EXPECT_EQ(s.brightness, 160);
  EXPECT_EQ(s.secondsPerPicture, 3000);
  EXPECT_EQ(fileSpec, "B:\\JUPITER.GIF");

  s = {};
  EXPECT_FALSE(parseViewerCommandLine("  -L -dC:\\PICS   -Cxyz  A.GIF  B.GIF", s, table, fileSpec, messages));
  EXPECT_EQ(s.keepScreen, -1);
  EXPECT_EQ(s.menuMode, 0);
  EXPECT_EQ(s.listSpec, "C:\\PICS");
  EXPECT_EQ(fileSpec, "A.GIF  B.GIF");
  EXPECT_EQ(messages, "");

  // With the driver's three modes the table has 15 entries.
  ModeTable withDriver;
  buildModeTable(withDriver, defaults, true, {{100, 640, 480, 256}, {101, 800, 600, 256}, {102, 1024, 768, 256}});
  EXPECT_EQ(withDriver.modeCount, 15);
  EXPECT_EQ(withDriver[13].label, "EXT.");
  EXPECT_EQ(withDriver[13].columns, 800);
  s = {};
  messages.clear();
  EXPECT_TRUE(parseViewerCommandLine("-m16", s, withDriver, fileSpec, messages));
  EXPECT_EQ(messages, "16: should be 15 or less\r\n");
}

TEST(ViewerNumbers, Syntax) {
  struct {
    const char* text;
    int value;   // -1: does not read
  } table[] = {{"100   ", 100}, {"  +7", 7}, {"0", 0}, {"65535", 65535}, {"65536", -1}, {"", -1},
               {"+", -1},      {"1 2", -1}, {"-1", -1}, {"12a", -1}, {"   ", -1}};
  for (auto& t : table) {
    auto v = readViewerNumber(t.text);
    EXPECT_EQ(v ? int(*v) : -1, t.value) << t.text;
  }
}

TEST(ViewerEntry, ReadNumberKeepsOrTakesValues) {
  struct {
    const char* keys;
    uint16_t min, max, current, result;
  } table[] = {
      {"\r", 0, 255, 100, 100},          // Enter alone keeps the value
      {"abc\r\r", 0, 255, 100, 100},     // refused, asked again
      {"300\r30\r", 20, 255, 40, 30},
      {"7\b\r", 0, 255, 100, 100},       // backspaced away: the current value again
      {"12\r", 0, 255, 100, 12},
      {"1\x01\x02" "5\r", 0, 255, 100, 15},  // control keys are ignored
  };
  for (auto& t : table) {
    pc::Machine m(plainPc());
    type(m, t.keys);
    EXPECT_EQ(readNumber(m, t.min, t.max, t.current), t.result) << t.keys;
  }
  // The field shows the current value until the first key replaces it.
  pc::Machine m(plainPc());
  type(m, "7\b");
  EXPECT_THROW(readNumber(m, 0, 255, 100), pc::Shutdown);
  EXPECT_EQ(textRows(m), (std::vector<std::string>{"100"}));
}

TEST(ViewerEntry, YesNoAndEditLine) {
  struct {
    const char* keys;
    int16_t before, after;
    const char* shown;
  } table[] = {{"\r", -1, -1, "y"}, {"xN", -1, 0, "N"}, {"y", 0, -1, "y"}, {"\r", 0, 0, "n"}};
  for (auto& t : table) {
    pc::Machine m(plainPc());
    type(m, t.keys);
    int16_t flag = t.before;
    readYesNo(m, flag);
    EXPECT_EQ(flag, t.after) << t.keys;
    EXPECT_EQ(textRows(m)[0], t.shown) << t.keys;
  }
  pc::Machine m(plainPc());
  std::string text = "C:\\PICTURES\\*.gif";
  type(m, "ab\bc\r");
  editLine(m, text);
  EXPECT_EQ(text, "ac");
  EXPECT_EQ(textRows(m)[0], "ac");
  EXPECT_EQ(m.display.cursorColumn(), 0);
  // An extended key (a zero, then its scan code) never counts as a character.
  std::string keep = "X";
  m.keyboard.press(pc::scan::F1);
  m.keyboard.release(pc::scan::F1);
  type(m, "\r");
  editLine(m, keep);
  EXPECT_EQ(keep, "X");
}

TEST(ViewerDialogues, DisplayModeListAndUserMode) {
  TypedPc pc("12\r" "300\r30\r" "800\r" "600\r" "100\r16\r" "\r");
  pc::Machine& m = pc.m;
  ViewerSettings s;
  ModeTable table;
  buildModeTable(table, s, false, {});
  displayModeDialogue(m, s, table);
  EXPECT_EQ(s.modeIndex, 12);
  EXPECT_EQ(table[12].biosMode, 30);
  EXPECT_EQ(table[12].columns, 800);
  EXPECT_EQ(table[12].rows, 600);
  EXPECT_EQ(table[12].colours, 16);
  EXPECT_EQ(s.userMode.biosMode, 20);   // the start-up values stay
  auto rows = textRows(m);
  auto has = [&](const std::string& line) { return std::find(rows.begin(), rows.end(), line) != rows.end(); };
  EXPECT_TRUE(has("     1. CGA   320x200    4-color     2. CGA   640x200    2-color")) << rows[2];
  EXPECT_TRUE(has("    11. DEB   640x400   16-color"));
  EXPECT_TRUE(has("    Extended Video Modes: No driver found"));
  EXPECT_TRUE(has("    12. BIOS Supported Video Modes"));
  EXPECT_TRUE(has("Press Enter to Continue"));
}

TEST(ViewerDialogues, OptionsAndScaling) {
  TypedPc pc("yn" "200\r" "0\r" "\r");
  ViewerSettings s;
  optionsDialogue(pc.m, s);
  EXPECT_EQ(s.showDetails, -1);
  EXPECT_EQ(s.beepAfterPicture, 0);
  EXPECT_EQ(s.brightness, 200);
  EXPECT_EQ(s.secondsPerPicture, 0);

  TypedPc pc2("2\r" "1000\r150\r" "0\r80\r");
  scalingDialogue(pc2.m, s);
  EXPECT_EQ(s.scalingMode, 2);
  EXPECT_EQ(s.hScale, 150);
  EXPECT_EQ(s.vScale, 80);
}

// ---- picture lists

TEST(PictureLists, Parsing) {
  struct {
    const char* text;
    std::vector<uint16_t> entries;
  } table[] = {{"3", {3}},
               {"1,4-6", {1, 4, 5, 6}},
               {"9-7,2/", {9, 8, 7, 2, 0}},
               {"12-10", {12, 11, 10}},
               {"2-4-2", {2, 3, 4, 3, 2}},
               {"5/7", {5, 0}},
               {"99999", {9999, 9}},
               {"32759", {32759}},
               {",,3", {3}}};
  for (auto& t : table) {
    PictureList l = parsePictureList(t.text);
    EXPECT_EQ(std::vector<uint16_t>(l.entries.begin(), l.entries.begin() + l.count), t.entries) << t.text;
  }
  PictureList big = parsePictureList("1-1000");
  EXPECT_EQ(big.count, 255);
  EXPECT_EQ(big.entries[254], 255);
}

TEST(PictureLists, TypedWithRefusedKeys) {
  struct {
    const char* keys;   // after the first key "1"
    std::vector<uint16_t> entries;
    const char* shown;
  } table[] = {{"\r", {1}, "1"},
               {",,2\r", {1, 2}, "1,2"},        // the second comma is refused
               {"-\r3\r", {1, 2, 3}, "1-3"},    // so is Enter after a dash
               {"x2/", {12, 0}, "12/"},
               {"\b", {}, ""}};
  for (auto& t : table) {
    pc::Machine m(plainPc());
    Viewer v(m);
    type(m, t.keys);
    PictureList l = v.readPictureList('1');
    EXPECT_EQ(std::vector<uint16_t>(l.entries.begin(), l.entries.begin() + l.count), t.entries) << t.keys;
    auto rows = textRows(m);
    EXPECT_EQ(rows.empty() ? "" : rows[0], t.shown) << t.keys;
  }
}

// ---- files

class ViewerFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = scratchFolder("files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir / "PICS");
    m = std::make_unique<pc::Machine>(plainPc());
    m->files.setCurrentDirectory(dir);
  }
  void touch(const std::string& name) { std::ofstream(dir / name) << "x"; }
  // The directory screen of the default list, its title and list path checked.
  std::vector<std::string> directoryRows(Viewer& v) {
    buildModeTable(v.table, v.settings, false, {});
    v.normaliseListSpec();
    v.directoryScreen();
    auto rows = textRows(*m);
    EXPECT_NE(rows.empty() ? std::string::npos : rows[0].find("PIKTOR"), std::string::npos);
    EXPECT_EQ(rows.size() > 2 ? rows[2] : "", "Dir *.gif");
    return rows;
  }
  std::filesystem::path dir;
  std::unique_ptr<pc::Machine> m;
};

TEST_F(ViewerFiles, ListSpecIsNormalised) {
  struct {
    const char* given;
    const char* normal;
  } table[] = {{"", "*.gif"},           {"   ", "*.gif"},         {"PICS", "PICS\\*.gif"},
               {"pics", "pics\\*.gif"}, {"PICS\\*.tif", "PICS\\*.gif"}, {"PICS\\*.TIF", "PICS\\*.TIF"},
               {"A:", "A:*.gif"},       {"  X/", "X/*.gif"},      {"NOSUCH", "NOSUCH"},
               {"*.gif", "*.gif"}};
  for (auto& t : table) {
    Viewer v(*m);
    v.settings.listSpec = t.given;
    v.normaliseListSpec();
    EXPECT_EQ(v.settings.listSpec, t.normal) << t.given;
  }
}

TEST_F(ViewerFiles, DirectoryScreenLayout) {
  for (const char* n : {"SATURN.GIF", "MOON.GIF", "M31.GIF", "JUPITER.GIF", "VENUS.GIF", "NOTES.TXT"}) touch(n);
  Viewer v(*m);
  const auto rows = directoryRows(v);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[1], std::string(79, char(205)));
  // Files in the order the directory search gives them, four to a row, 20 columns each.
  EXPECT_EQ(rows[4].substr(0, 4), "  1 ");
  EXPECT_EQ(rows[4].substr(20, 4), "  2 ");
  EXPECT_EQ(rows[5].substr(0, 4), "  5 ");
  EXPECT_TRUE(rows[4].find("SATURN   GIF") != std::string::npos || rows[5].find("SATURN   GIF") != std::string::npos);
  EXPECT_EQ(rows[4].find("NOTES"), std::string::npos);
  EXPECT_EQ(rows[22], "File(s):");
  EXPECT_EQ(m->display.cursorRow(), 22);
  EXPECT_EQ(m->display.cursorColumn(), 9);
  EXPECT_EQ(rows[23], std::string(79, char(205)));
  EXPECT_EQ(rows[24], "VGA  640x480x16" + std::string(42 - 15, ' ') + "M=Mode S=Scale D=Dir O=Options Q=Quit");
}

TEST_F(ViewerFiles, LongNamesKeepToTheirColumns) {
  // Host names longer than 8.3 are listed in their 8.3 form, so the grid keeps four
  // 20-column cells a row and the screen does not scroll; the picture opened is the file.
  const char* names[] = {"andromeda galaxy in the autumn sky.gif", "horsehead-nebula.gif", "M42.GIF",
                         "sky.map.of.the.winter.gif", "whirlpool_galaxy_m51.gif"};
  for (const char* n : names) touch(n);
  Viewer v(*m);
  const auto rows = directoryRows(v);
  ASSERT_EQ(rows.size(), 25u);
  std::set<std::string> listed;
  for (int cell = 0; cell < 5; ++cell) {
    const std::string& row = rows[size_t(4 + cell / 4)];
    const size_t at = size_t(cell % 4) * 20;
    ASSERT_GE(row.size(), at + 4) << cell;
    EXPECT_EQ(row.substr(at, 4), "  " + std::to_string(cell + 1) + " ") << row;
    listed.insert(row.substr(at + 4, 12));
  }
  EXPECT_EQ(listed, (std::set<std::string>{"ANDROM~1 GIF", "HORSEH~1 GIF", "M42      GIF", "SKYMAP~1 GIF",
                                           "WHIRLP~1 GIF"}));
  EXPECT_EQ(rows[6], "");
  EXPECT_EQ(rows[22], "File(s):");
  EXPECT_EQ(rows[23], std::string(79, char(205)));
  for (int n = 1; n <= 5; ++n) {
    const auto path = m->files.hostPath(v.nthFile(n, "*.gif"));
    EXPECT_TRUE(path && std::filesystem::is_regular_file(*path)) << n;
  }
}

TEST_F(ViewerFiles, ListMessagesAndNthFile) {
  Viewer v(*m);
  v.listFiles("NOWHERE\\*.gif");
  auto rows = textRows(*m);
  EXPECT_EQ(rows[0], "Invalid directory name");
  EXPECT_EQ(m->display.cursorRow(), 19);   // the list area always takes 19 lines
  m->setVideoMode(3);
  v.listFiles("PICS\\*.gif");
  EXPECT_EQ(textRows(*m)[0], "No matching files");
  touch("PICS/A.GIF");
  touch("PICS/B.GIF");
  EXPECT_EQ(v.nthFile(0, "PICS\\*.gif"), "");
  EXPECT_EQ(v.nthFile(3, "PICS\\*.gif"), "");
  std::string one = v.nthFile(1, "PICS\\*.gif"), two = v.nthFile(2, "PICS\\*.gif");
  EXPECT_TRUE(one.starts_with("PICS\\") && two.starts_with("PICS\\"));
  EXPECT_NE(one, two);
}

TEST_F(ViewerFiles, FoundNamesKeepTheirDirectory) {
  // The name of a found file carries the directory it was found in, whichever separator
  // the file pattern uses, so that the picture opened is the one listed.
  touch("PICS/ONLY.GIF");
  touch("ONLY.GIF");
  struct {
    const char* fileSpec;
    const char* first;
  } table[] = {{"PICS\\*.gif", "PICS\\ONLY.GIF"},
               {"PICS/*.gif", "PICS/ONLY.GIF"},
               {".\\PICS/*.gif", ".\\PICS/ONLY.GIF"},
               {"*.gif", "ONLY.GIF"}};
  for (auto& t : table) {
    Viewer v(*m);
    EXPECT_EQ(v.nthFile(1, t.fileSpec), t.first) << t.fileSpec;
    m->setVideoMode(3);
    v.listFiles(t.fileSpec);
    EXPECT_EQ(textRows(*m)[0], "  1 ONLY     GIF") << t.fileSpec;
  }
}

TEST_F(ViewerFiles, CannotOpenAndCutShortPictures) {
  // A listed name that cannot be read shows ": cannot open" and waits for Enter.
  Viewer v(*m);
  buildModeTable(v.table, v.settings, false, {});
  type(*m, "\r");
  EXPECT_FALSE(v.showAndWait("GONE.GIF"));
  auto rows = textRows(*m);
  EXPECT_EQ(rows[0], "GONE.GIF: cannot open");
  EXPECT_EQ(rows[1], "Press Enter to Continue");
  // A file that is not GIF: the message, then the display time runs (a key ends it).
  writeFile(dir / "OLD.GIF", makeGif(2, 1, 1, 2, packCodes({{4, 3}, {5, 3}}), false, "GIF90a"));
  v.settings.beepAfterPicture = 0;
  m->setVideoMode(3);
  type(*m, "k");
  EXPECT_TRUE(v.showAndWait("OLD.GIF"));
  EXPECT_EQ(textRows(*m)[0], " Error: File not in GIF format");
}

TEST_F(ViewerFiles, ACutPictureKeepsItsRowsUnderTheReport) {
  // A file cut inside its image data: the rows read so far stay on the screen, in the
  // picture's own mode, with the report over the top of them.
  std::mt19937 rng(7);
  std::vector<uint8_t> idx(64 * 100);
  for (uint8_t& i : idx) i = uint8_t(rng() & 1);
  const auto whole = makePictureGif(64, 100, 1, {0x000000, 0xFFFFFF}, idx);
  writeFile(dir / "WHOLE.GIF", whole);
  writeFile(dir / "CUT.GIF", std::vector<uint8_t>(whole.begin(), whole.begin() + long(whole.size() / 2)));
  auto show = [&](const char* name) {
    Viewer v(*m);
    buildModeTable(v.table, v.settings, false, {});
    v.settings.modeIndex = 9;   // 320 x 200, 256 colours
    v.settings.beepAfterPicture = 0;
    v.settings.secondsPerPicture = 0;
    m->setVideoMode(3);
    EXPECT_FALSE(v.showAndWait(name)) << name;
    EXPECT_EQ(m->display.mode(), 19) << name;
    return m->display.scanOut();
  };
  const pc::Frame full = show("WHOLE.GIF");
  const pc::Frame cut = show("CUT.GIF");
  const auto text = m->display.visibleText();
  // 40 columns: the report takes two rows.
  const std::string top = std::string(text[0].begin(), text[0].end()) + std::string(text[1].begin(), text[1].end());
  EXPECT_EQ(top.rfind("Error: Unexpected End of file in file CUT.GIF. Press return", 0), 0u) << top;
  auto row = [](const pc::Frame& f, int y) {
    return std::vector<uint32_t>(f.rgb.begin() + long(y) * f.width, f.rgb.begin() + long(y) * f.width + 64);
  };
  // Below the two text rows of the report, the first rows are those of the whole picture.
  for (int y = 16; y < 30; ++y) EXPECT_EQ(row(cut, y), row(full, y)) << "row " << y;
  EXPECT_NE(row(cut, 99), row(full, 99)) << "the last row was never read";
}

TEST_F(ViewerFiles, DisplayTimeCountsWholeSeconds) {
  std::vector<uint8_t> idx(4, 1);
  writeFile(dir / "P.GIF", makePictureGif(2, 2, 1, {0, 0xFFFFFF}, idx));
  for (uint16_t seconds : {0, 3}) {
    Viewer v(*m);
    buildModeTable(v.table, v.settings, false, {});
    v.settings.secondsPerPicture = seconds;
    v.settings.modeIndex = 9;
    const double before = m->clock.secondsSinceMidnight();
    EXPECT_FALSE(v.showAndWait("P.GIF"));
    const double waited = m->clock.secondsSinceMidnight() - before;
    EXPECT_GE(waited, seconds == 0 ? 0.1 : 2.0) << seconds;
    EXPECT_LE(waited, seconds + 1.2) << seconds;
  }
}

TEST_F(ViewerFiles, SlideShowEndsInTheStartingModeUnlessKept) {
  std::vector<uint8_t> idx(4, 1);
  writeFile(dir / "A.GIF", makePictureGif(2, 2, 1, {0, 0xFFFFFF}, idx));
  writeFile(dir / "B.GIF", makePictureGif(2, 2, 1, {0, 0xFF0000}, idx));
  struct {
    const char* tail;
    const char* keys;
    int modeAfter;
    double minimumSeconds;   // both pictures shown for their time, or the first cut short
  } table[] = {{"-C -m9 -t2 -bn *.GIF", "", 3, 2 * 1.0},
               {"-L -C -m9 -t2 -bn *.GIF", "", 19, 2 * 1.0},
               {"-C -m9 -t2 -bn *.GIF", "x", 3, 0}};
  for (auto& t : table) {
    TypedPc pc(t.keys);
    pc.m.files.setCurrentDirectory(dir);
    const double before = pc.m.clock.secondsSinceMidnight();
    Viewer v(pc.m);
    EXPECT_EQ(v.run(t.tail), 0) << t.tail;
    EXPECT_EQ(pc.m.display.mode(), t.modeAfter) << t.tail;
    const double took = pc.m.clock.secondsSinceMidnight() - before;
    EXPECT_GE(took, t.minimumSeconds) << t.tail;
    if (*t.keys) {
      EXPECT_LT(took, 1.0) << t.tail;
    }
  }
}

TEST_F(ViewerFiles, MenuModeQuitRestoresTheStartingMode) {
  TypedPc pc("Q");
  pc.m.files.setCurrentDirectory(dir);
  pc.m.setVideoMode(7);
  Viewer v(pc.m);
  EXPECT_EQ(v.run(""), 0);
  EXPECT_EQ(pc.m.display.mode(), 7);
}

}  // namespace
}  // namespace piktor::test
