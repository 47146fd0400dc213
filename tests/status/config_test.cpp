// SPDX-License-Identifier: GPL-3.0-or-later
// VESPRA.CFG and the options: what is written, what any file reads back as, and the
// failures the user is told about.
#include <sys/stat.h>

#include <cmath>
#include <random>

#include "tests/status/status_fixture.h"
#include "vespra/diskio/diskopen.h"
#include "vespra/settings/config.h"
#include "vespra/settings/options.h"

namespace vespra::testing {
namespace {


// The thirteen lines of a valid file, one of which a case may replace.
std::vector<std::string> validLines() {
  // In order: city, latitude, longitude, zone name, zone offset, the switches for lines, deep sky,
  // planets, tags and labels, daylight time, printer and colour. Angles are degrees with minutes
  // and seconds as the decimals, so 40.4521 is 40 degrees 45'21", or 40.75583. A switch is -1 for
  // on and 0 for off.
  return {padded("NEW YORK, NY", 33), " 40.4521 ", " 74 ", "EST", "-5 ", "-1 ", " 0 ",
          "-1 ", " 0 ", "-1 ", "-1 ", " 2 ", " 3 "};
}
std::string fileOf(const std::vector<std::string>& lines) {
  std::string f;
  for (const std::string& l : lines) f += l + "\r\n";
  return f;
}

// Each test starts from the known settings of startValues and then goes through transferConfig.
// observerSettings and displayOptions are the shared state: read fills them and write saves them,
// so a test that checks a second reading resets them in between.
class ConfigTest : public StatusTest {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    startValues();
  }
  // What a run starts from before its first reading.
  void startValues() {
    observerSettings.city.clear();
    observerSettings.zoneName.clear();
    observerSettings.latitude = observerSettings.longitude = observerSettings.zoneOffset = 0;
    observerSettings.daylightTime = 0;
    // printerType keeps the default of DisplayOptions, 1, which the option cases further down
    // count on; the switches and the colour are set by hand.
    displayOptions = DisplayOptions{};
    displayOptions.showLines = displayOptions.showDeepSky = displayOptions.showPlanets = 0;
    displayOptions.showTags = displayOptions.showLabels = 0;
    displayOptions.lineColour = 8;
  }
  bool read() { return transferConfig(kReadConfig, observerSettings, displayOptions); }
  bool write() { return transferConfig(kWriteConfig, observerSettings, displayOptions); }
  std::filesystem::path file() const { return cwd() / "VESPRA.CFG"; }
  // Row 25 whenever it shows a message, as the user would read it.
  void watchMessages() {
    messages.clear();
    // The hook looks at the row when the machine idles, so it must be set before the call that
    // shows the message. A message seen at many idle moments in a row is kept once, and blank rows
    // are skipped. Calling watchMessages again replaces the hook and starts an empty list.
    host.onIdle = [this](pc::Machine&) {
      std::string r = rowText(25);
      while (!r.empty() && r.back() == ' ') r.pop_back();
      if (!r.empty() && (messages.empty() || messages.back() != r)) messages.push_back(r);
    };
  }
  std::vector<std::string> messages;
};

// Compares the written file byte for byte before reading it back, so a mistake that writing and
// reading share, and that would cancel out in the round trip, is still caught.
TEST_F(ConfigTest, WrittenLinesAndReadBack) {
  ObserverSettings& o = observerSettings;
  DisplayOptions& d = displayOptions;
  o.city = padded("NEW YORK, NY", 33);
  o.latitude = float(40 + 45 / 60.0 + 21 / 3600.0);
  o.longitude = 74;
  o.zoneName = "EST";
  o.zoneOffset = -5;
  d.showLines = -1, d.showDeepSky = 0, d.showPlanets = -1, d.showTags = 0, d.showLabels = -1;
  o.daylightTime = -1;
  d.printerType = 2;
  d.lineColour = 3;
  ASSERT_TRUE(write());
  EXPECT_EQ(readFile(file()), fileOf(validLines()));

  const ObserverSettings saved = o;
  const DisplayOptions savedOptions = d;
  // Without the reset, values still in memory would pass for values read.
  startValues();
  ASSERT_TRUE(read());
  EXPECT_EQ(o.city, saved.city);
  EXPECT_NEAR(o.latitude, saved.latitude, 1e-5);
  EXPECT_EQ(o.longitude, saved.longitude);
  EXPECT_EQ(o.zoneName, saved.zoneName);
  EXPECT_EQ(o.zoneOffset, saved.zoneOffset);
  EXPECT_EQ(o.daylightTime, saved.daylightTime);
  EXPECT_EQ(d.showLines, savedOptions.showLines);
  EXPECT_EQ(d.showDeepSky, savedOptions.showDeepSky);
  EXPECT_EQ(d.showLabels, savedOptions.showLabels);
  EXPECT_EQ(d.printerType, 2);
  EXPECT_EQ(d.lineColour, 3);

  // South and east come back as they went.
  o.latitude = float(-(33 + 52 / 60.0));
  o.longitude = float(-(151 + 12 / 60.0));
  ASSERT_TRUE(write());
  // The leading CR LF ties the match to the start of a line. 33 degrees 52 minutes south is
  // written -33.52, with the sign in place of the leading space and no digits for zero seconds.
  EXPECT_NE(readFile(file()).find("\r\n-33.52 \r\n-151.12 \r\n"), std::string::npos);
  ASSERT_TRUE(read());
  EXPECT_NEAR(o.latitude, -(33 + 52 / 60.0), 1e-5);
  EXPECT_NEAR(o.longitude, -(151 + 12 / 60.0), 1e-5);
}

// One line of a valid file is spoiled at a time and the main settings are all checked, so a bad
// value must not disturb its neighbours. Angles too large go to the last second before the limit;
// text that is no number, and numbers too large for a double such as 1E999, give 0. A latitude of
// 1E39 fits a double though not a float, so it is clamped.
TEST_F(ConfigTest, AbsurdValuesAreClampedOrFallBack) {
  const float pole = 89.99972f, dateLine = 179.99972f;   // 89 59'59" and 179 59'59"
  const std::string digits400(400, '9');
  const struct {
    const char* name;
    size_t line;   // 1-13, the line replaced
    std::string text;
    float latitude, longitude;
    const char* zone;
    float offset;
    int16_t lines, printer, colour;
  } cases[] = {
      {"a valid file", 0, "", 40.75583f, 74, "EST", -5, -1, 2, 3},
      {"latitude 1E30", 2, "1E30", pole, 74, "EST", -5, -1, 2, 3},
      {"latitude -1D2", 2, "-1D2", -pole, 74, "EST", -5, -1, 2, 3},
      {"latitude NaN", 2, "NaN", 0, 74, "EST", -5, -1, 2, 3},
      {"latitude of 400 digits", 2, digits400, 0, 74, "EST", -5, -1, 2, 3},
      {"latitude 1E39", 2, "1E39", pole, 74, "EST", -5, -1, 2, 3},
      {"latitude 1E999", 2, "1E999", 0, 74, "EST", -5, -1, 2, 3},
      {"longitude 1000000000000", 3, "1000000000000", 40.75583f, dateLine, "EST", -5, -1, 2, 3},
      {"longitude -1E12", 3, "-1E12", 40.75583f, -dateLine, "EST", -5, -1, 2, 3},
      {"zone offset 1E12", 5, "1E12", 40.75583f, 74, "EST", -5, -1, 2, 3},
      {"zone offset 1E39", 5, "1E39", 40.75583f, 74, "EST", -5, -1, 2, 3},
      {"zone offset -13", 5, "-13", 40.75583f, 74, "EST", -5, -1, 2, 3},
      {"empty zone name", 4, "\"\"", 40.75583f, 74, "GMT", -5, -1, 2, 3},
      // The zone has its line: an empty one is GMT, and every value after it stays in place.
      {"empty zone line", 4, "", 40.75583f, 74, "GMT", -5, -1, 2, 3},
      {"blank zone line", 4, "   ", 40.75583f, 74, "GMT", -5, -1, 2, 3},
      {"more on the zone line", 4, "PST,-8", 40.75583f, 74, "PST", -5, -1, 2, 3},
      {"zone name cut to 8", 4, "GMT+5.5ABCDEF", 40.75583f, 74, "GMT+5.5A", -5, -1, 2, 3},
      {"switch 32768", 6, "32768", 40.75583f, 74, "EST", -5, -1, 2, 3},
      {"switch 0.0", 6, "0.0", 40.75583f, 74, "EST", -5, 0, 2, 3},
      {"switch as text", 6, "YES", 40.75583f, 74, "EST", -5, 0, 2, 3},
      {"switch 1E39", 6, "1E39", 40.75583f, 74, "EST", -5, -1, 2, 3},
      {"printer 1", 12, " 1 ", 40.75583f, 74, "EST", -5, -1, 1, 3},
      {"printer 32768", 12, "32768", 40.75583f, 74, "EST", -5, -1, 2, 3},
      {"colour 0", 13, "0", 40.75583f, 74, "EST", -5, -1, 2, 8},
      {"colour 9", 13, "9", 40.75583f, 74, "EST", -5, -1, 2, 8},
      {"colour -32769", 13, "-32769", 40.75583f, 74, "EST", -5, -1, 2, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = validLines();
    if (c.line) lines[c.line - 1] = c.text;
    writeFile(file(), fileOf(lines));
    // Reset in every round, so the -5 expected after an unusable offset has to come from the zone
    // name EST and not from the round before.
    startValues();
    ASSERT_TRUE(read());
    const ObserverSettings& o = observerSettings;
    const DisplayOptions& d = displayOptions;
    // Tighter than one second of arc, 0.00028 degrees, so 89.99972 and 90 are told apart.
    EXPECT_NEAR(o.latitude, c.latitude, 1e-4);
    EXPECT_NEAR(o.longitude, c.longitude, 1e-4);
    EXPECT_EQ(o.zoneName, c.zone);
    EXPECT_EQ(o.zoneOffset, c.offset);
    EXPECT_EQ(d.showLines, c.lines);
    EXPECT_EQ(d.printerType, c.printer);
    EXPECT_EQ(d.lineColour, c.colour);
  }
}

// XYZ gives no offset to fall back on, unlike EST in the cases above, and 1E39 is out of range.
// Name and offset are then replaced together, so that the two agree.
TEST_F(ConfigTest, UnknownZoneWithoutAnOffsetIsUniversalTime) {
  std::vector<std::string> lines = validLines();
  lines[3] = "XYZ";
  lines[4] = "1E39";
  writeFile(file(), fileOf(lines));
  ASSERT_TRUE(read());
  EXPECT_EQ(observerSettings.zoneName, "GMT");
  EXPECT_EQ(observerSettings.zoneOffset, 0);
}

TEST_F(ConfigTest, ShortAndEmptyFilesKeepWhatTheyDoNotHold) {
  writeFile(file(), padded("PARIS, FRANCE", 33) + "\r\n 48.52 \r\n");
  displayOptions.lineColour = 5;
  ASSERT_TRUE(read());
  EXPECT_EQ(observerSettings.city, padded("PARIS, FRANCE", 33));
  EXPECT_NEAR(observerSettings.latitude, 48 + 52 / 60.0, 1e-5);
  // No zone in force before: universal time rather than an empty zone.
  EXPECT_EQ(observerSettings.zoneName, "GMT");
  EXPECT_EQ(displayOptions.lineColour, 5);

  // An empty file still counts as read, unlike a missing one, for which read returns false.
  writeFile(file(), "");
  startValues();
  ASSERT_TRUE(read());
  EXPECT_EQ(observerSettings.city, "");
  EXPECT_EQ(displayOptions.lineColour, 8);
}

// Any bytes at all: every value ends inside its range and the texts stay printable.
TEST_F(ConfigTest, RandomFilesGiveValuesInRange) {
  std::mt19937 random(20261222);
  const std::string base = fileOf(validLines());
  // Characters that numbers, separators and line ends are made of, with a quote and control bytes,
  // so that edits often hit the places where the reader has to decide. The escape \xFF stops
  // before Z because Z is no hex digit.
  const std::string alphabet = "0123456789+-.eEdD ,\r\n\"\x07\x1A\xFFZ";
  for (int round = 0; round < 300; ++round) {
    std::string f = base;
    const int edits = 1 + int(random() % 12);
    for (int e = 0; e < edits; ++e) {
      // May equal the size: an insertion at the end is valid, while erasing and overwriting need a
      // character there and are skipped.
      const size_t at = random() % (f.size() + 1);
      switch (random() % 3) {
        case 0: f.insert(at, 1 + random() % 40, alphabet[random() % alphabet.size()]); break;
        case 1: if (at < f.size()) f.erase(at, 1 + random() % 8); break;
        default: if (at < f.size()) f[at] = char(random() % 256); break;
      }
    }
    writeFile(file(), f);
    startValues();
    ASSERT_TRUE(read());
    const ObserverSettings& o = observerSettings;
    const DisplayOptions& d = displayOptions;
    SCOPED_TRACE(f);
    // Written as a comparison that must be true, so a NaN fails it too.
    ASSERT_TRUE(std::fabs(o.latitude) <= 90);
    ASSERT_TRUE(std::fabs(o.longitude) <= 180);
    ASSERT_TRUE(std::fabs(o.zoneOffset) <= 12);
    ASSERT_LE(o.city.size(), 33u);
    ASSERT_LE(o.zoneName.size(), 8u);
    // Through uint8_t because char may be signed: 0xFF would otherwise count as -1 and fail.
    for (char ch : o.city + o.zoneName) ASSERT_GE(uint8_t(ch), 32);
    for (int16_t flag : {d.showLines, d.showDeepSky, d.showPlanets, d.showTags, d.showLabels, o.daylightTime})
      ASSERT_TRUE(flag == 0 || flag == -1);
    ASSERT_TRUE(d.printerType == 1 || d.printerType == 2);
    ASSERT_TRUE(d.lineColour >= 1 && d.lineColour <= 8);
  }
}

// Whatever a file held, saving what was loaded and loading that again gives the same
// settings: the saved file must read back item for item.
TEST_F(ConfigTest, SavedAndLoadedAgainGivesTheSameSettings) {
  std::vector<std::string> controlInFront = validLines(), quotedComma = validLines(),
                           quoteInFront = validLines();
  // Loads as "- KKNGD", seven characters: the cut to eight counts the control character, which is
  // dropped as well.
  controlInFront[3] = "\x12- KKNGDOM";
  quotedComma[3] = "\"GMT+11,SYDN\"";
  quoteInFront[3] = "\x0B\"G\xCDT+1";
  const struct {
    const char* what;
    std::string file;
    std::string zone;   // as loaded
  } cases[] = {
      {"cut before the zone", "ONLY A CITY\r\n", "GMT"},
      {"a control character in front of the zone", fileOf(controlInFront), "- KKNGD"},
      {"a comma in a quoted zone", fileOf(quotedComma), "GMT+11"},
      {"a quote behind a control character", fileOf(quoteInFront), "G\xCDT+1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(file(), c.file);
    startValues();
    ASSERT_TRUE(read());
    // The second reading is compared with the first and not with the file, because loading may
    // already have shortened or replaced a value.
    const ObserverSettings loaded = observerSettings;
    const DisplayOptions options = displayOptions;
    EXPECT_EQ(loaded.zoneName, c.zone);
    ASSERT_TRUE(write());
    startValues();
    ASSERT_TRUE(read());
    EXPECT_EQ(observerSettings.city, loaded.city);
    EXPECT_EQ(observerSettings.zoneName, loaded.zoneName);
    EXPECT_EQ(observerSettings.zoneOffset, loaded.zoneOffset);
    EXPECT_NEAR(observerSettings.latitude, loaded.latitude, 1.0 / 3600);
    EXPECT_NEAR(observerSettings.longitude, loaded.longitude, 1.0 / 3600);
    EXPECT_EQ(observerSettings.daylightTime, loaded.daylightTime);
    for (auto flag : {&DisplayOptions::showLines, &DisplayOptions::showDeepSky, &DisplayOptions::showPlanets,
                      &DisplayOptions::showTags, &DisplayOptions::showLabels, &DisplayOptions::printerType,
                      &DisplayOptions::lineColour})
      EXPECT_EQ(displayOptions.*flag, options.*flag);
  }
}

// configNumber takes the longest number at the front and ignores the rest: 1.2.3 gives 1.2, 12,5
// gives 12, and 0x1A stops at the x with 0. D works as an exponent letter like E, and an exponent
// without digits is dropped, so 7E+ is 7. With no number in front the result is 0. The minutes and
// seconds in 40.4521 are not taken apart here.
TEST_F(ConfigTest, NumbersOfTheFile) {
  const struct {
    const char* item;
    double value;
  } cases[] = {{" 40.4521 ", 40.4521}, {"-5", -5}, {"1E30", 1e30}, {"2.5D-3", 0.0025},
               {"1e+2", 100},          {"7E", 7},  {"7E+", 7},     {"abc", 0},
               {".5", 0.5},            {"-", 0},   {"1.2.3", 1.2}, {"12,5", 12},
               {"-.5", -0.5},          {"0x1A", 0}, {"inf", 0},    {"+-1", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(configNumber(c.item), c.value) << c.item;
}

TEST_F(ConfigTest, ReadOnlyFileIsNotReplacedAndTheUserIsTold) {
  const std::string old = fileOf(validLines());
  writeFile(file(), old);
  ::chmod(file().c_str(), 0444);
  watchMessages();
  // Queued before the write, because the error message waits for a key inside that call.
  keys(" ");
  observerSettings.city = "SOMEWHERE ELSE";
  EXPECT_FALSE(write());
  EXPECT_EQ(readFile(file()), old);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "Error writing file VESPRA.CFG - press Enter:");
  EXPECT_EQ(beeps(), 1u);
  std::error_code ec;
  size_t left = 0;
  // Counts whatever else lies in the folder; a new file left behind by the failed write would show
  // here.
  for (const auto& e : std::filesystem::directory_iterator(cwd(), ec)) left += e.path() != file();
  EXPECT_EQ(left, 0u);
}

// With no file in the current directory the one in the data folder is read, but saving goes to the
// current directory and must leave the shipped copy as it was.
TEST_F(ConfigTest, ReadFromTheDataFolderSavedIntoTheCurrentOne) {
  const std::string shipped = fileOf(validLines());
  writeFile(root / "data" / "VESPRA.CFG", shipped);
  ASSERT_TRUE(read());
  EXPECT_EQ(observerSettings.zoneName, "EST");
  observerSettings.zoneName = "CST";
  ASSERT_TRUE(write());
  EXPECT_EQ(readFile(root / "data" / "VESPRA.CFG"), shipped);
  EXPECT_NE(readFile(file()).find("\r\nCST\r\n"), std::string::npos);
}

TEST_F(ConfigTest, MissingFileChangesNothing) {
  watchMessages();
  keys(" ");
  EXPECT_FALSE(read());
  EXPECT_EQ(observerSettings.city, "");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "Error reading file VESPRA.CFG - press Enter:");
}

// diskWriteFailed answers -1 to try again and 0 to give up. With the program path on A: a second
// prompt follows the error message, and Enter or Esc there decides; in the first call, before that
// path is set, the error message stands alone and the answer is 0.
TEST_F(ConfigTest, AWriteThatCannotBeCompletedReportsAndOffersARetryFromAFloppy) {
  watchMessages();
  keys(" ");
  EXPECT_EQ(diskWriteFailed(kProgramDisk1, "VESPRA.CFG"), 0);
  EXPECT_EQ(messages, std::vector<std::string>{"Error writing file VESPRA.CFG - press Enter:"});

  programPaths.programPath = "A:\\";
  for (const char* answer : {"\r", "\x1B"}) {
    watchMessages();
    keys(" ");
    keys(answer);
    EXPECT_EQ(diskWriteFailed(kProgramDisk1, "VESPRA.CFG"), answer[0] == '\r' ? -1 : 0);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Error writing file VESPRA.CFG - press Enter:",
                            "Insert non-write-protected Program Disk 1.  Enter-try again, Esc-stop trying:"}));
  }
}

// The new file takes the old one's place only at the close; when that fails the close says
// so and nothing is left behind.
TEST_F(ConfigTest, FailedRenameIsAFailedClose) {
  ASSERT_TRUE(plat->openOutput(13, "VESPRA.CFG"));
  ASSERT_TRUE(plat->write(13, "x\r\n"));
  // A directory now holds the name, so a file cannot be renamed onto it. It is made after the
  // write, so that opening and writing succeed and the failure falls to the close.
  std::filesystem::create_directories(file() / "in the way");
  EXPECT_FALSE(plat->close(13));
  size_t entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(cwd())) entries += e.path() != file();
  EXPECT_EQ(entries, 0u);
}

// reloaded comes back as -1 after a load and 0 after a save or Esc, which tells the caller whether
// the settings were just taken from the file.
TEST_F(ConfigTest, LoadAndSaveDialogue) {
  ObserverSettings& o = observerSettings;
  writeFile(file(), fileOf(validLines()));
  int16_t reloaded = 0;
  keys("\r");   // Load, the first item
  configDialogue(reloaded, o, displayOptions);
  EXPECT_EQ(reloaded, -1);
  EXPECT_EQ(o.zoneName, "EST");
  EXPECT_EQ(textAt(17, 34, 40), "  Location - Time Zone - Display Options");

  o.zoneName = "PST";
  keys("S\r");   // letters only move the highlight
  configDialogue(reloaded, o, displayOptions);
  EXPECT_EQ(reloaded, 0);
  EXPECT_NE(readFile(file()).find("\r\nPST\r\n"), std::string::npos);

  // Esc touches neither side: memory keeps MST and the file keeps PST.
  keys("\x1B");
  o.zoneName = "MST";
  configDialogue(reloaded, o, displayOptions);
  EXPECT_EQ(reloaded, 0);
  EXPECT_EQ(o.zoneName, "MST");
  EXPECT_NE(readFile(file()).find("\r\nPST\r\n"), std::string::npos);
}

using OptionsTest = ConfigTest;

TEST_F(OptionsTest, SwitchesColoursAndPrinter) {
  ObserverSettings& o = observerSettings;
  DisplayOptions& d = displayOptions;
  int16_t sel = 0;
  // Planets on, then the menu is back with its item highlighted; Esc ends.
  std::string highlighted;
  // Catches the first idle moment at which the planets are already on and the menu title stands on
  // row 16, that is, the menu as it is after the choice. The 18 characters begin with the mark
  // 0x10 in front of the highlighted item.
  host.onIdle = [&](pc::Machine&) {
    if (d.showPlanets && highlighted.empty() && rowText(16).find("Configuration options:") != std::string::npos)
      highlighted = rowText(20).substr(35, 18);
  };
  keys("P\x1B");
  optionsMenu(sel, 12, o, d);
  EXPECT_EQ(d.showPlanets, -1);
  EXPECT_EQ(sel, 4);
  EXPECT_EQ(highlighted, "\x10P: Planets off/on");
  EXPECT_EQ(textAt(11, 65, 3), "ON ");

  const struct {
    const char* name;
    const char* keys;
    int16_t colour, printer, lines, daylight;
  } cases[] = {
      {"colour 3", "D3\x1B", 3, 1, 0, 0},
      {"Esc in the colour menu", "D\x1B\x1B", 8, 1, 0, 0},
      {"the colour menu opens on the colour", "D\r\x1B", 8, 1, 0, 0},
      {"LaserJet", "OH\x1B", 8, 2, 0, 0},
      {"Esc in the printer menu", "O\x1B\x1B", 8, 1, 0, 0},
      {"lines on and off again", "CC\x1B", 8, 1, 0, 0},
      {"lines and daylight time", "CS\x1B", 8, 1, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startValues();
    keys(c.keys);
    optionsMenu(sel, 12, o, d);
    EXPECT_EQ(d.lineColour, c.colour);
    EXPECT_EQ(d.printerType, c.printer);
    EXPECT_EQ(d.showLines, c.lines);
    EXPECT_EQ(o.daylightTime, c.daylight);
    // No key may be left over. With "D\x1B\x1B" the first Esc closes the colour menu and the
    // second the options menu; if one Esc closed both, the other would remain queued.
    EXPECT_TRUE(host.steps.empty());
  }
}

// With 2 as the second argument the colour item is not offered. sel comes in as 1, that very item,
// and must go out as 2, the lines item, with colour and lines unchanged.
TEST_F(OptionsTest, NoColourChoiceOnTwoColourScreens) {
  ObserverSettings& o = observerSettings;
  DisplayOptions& d = displayOptions;
  int16_t sel = 1;
  // Home cannot reach the colour item, and its letter chooses nothing.
  key(pc::scan::Home);
  keys("D\x1B");
  optionsMenu(sel, 2, o, d);
  EXPECT_EQ(sel, 2);
  EXPECT_EQ(d.showLines, 0);
  EXPECT_EQ(d.lineColour, 8);
  // Enter switches the lines on, which shows that the highlight really rests on the item sel
  // names.
  keys("\r\x1B");
  optionsMenu(sel, 2, o, d);
  EXPECT_EQ(d.showLines, -1);
}

}  // namespace
}  // namespace vespra::testing
