// SPDX-License-Identifier: GPL-3.0-or-later
// The status screen: its first visit, the command menu, the exit question and the
// hand-over to the plot.
#include <cstdlib>

#include "tests/status/status_fixture.h"
#include "vespra/console/names.h"
#include "vespra/main/status/status.h"
#include "vespra/settings/statusframe.h"
#include "vespra/startup/catalog.h"
#include "vespra/state/state.h"

namespace vespra::testing {
namespace {


// Drives the status screen with a key script and checks what it leaves behind: the shared records,
// the text shown, the configuration file in the current folder and the returned action. Keys and
// watchMenu() must be set up before run(), because statusScreen takes its whole visit's input in
// one call and returns only when a plot command ends it; an exit command throws pc::Shutdown
// instead. Clearing the date makes the next run() a first visit, which reads the configuration
// again.
class StatusScreenTest : public StatusTest {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    statusMenus = StatusMenus{};
    catalog = CatalogTables{};
    viewState.fieldWidth = 180;
    ObserverSettings& o = observerSettings;
    o.date.clear();   // the first visit
    o.city.clear();
    o.zoneName.clear();
    DisplayOptions& d = displayOptions;
    d.showLines = d.showDeepSky = d.showPlanets = d.showTags = d.showLabels = 0;
    d.lineColour = 8;
  }
  void TearDown() override {
    // The tables are global, so a catalog loaded by one test is emptied here before the next one
    // runs.
    catalog = CatalogTables{};
    StatusTest::TearDown();
  }
  void loadTheCatalog() {
    openCatalogFiles("");
    loadNameTables();
    loadCatalog();
    linkNames();
  }
  // The zone name sits on a line of its own, so a test can find it between two line ends; the
  // offset stays -7 whatever name is given. The planets text is the flag that switches them on
  // ("-1 ") or off (" 0 ").
  void writeConfig(const std::string& zone, const std::string& planets) {
    writeFile(cwd() / "VESPRA.CFG", padded("DENVER, CO", 33) + "\r\n 39.45 \r\n 104.59 \r\n" + zone +
                                         "\r\n-7 \r\n-1 \r\n-1 \r\n" + planets + "\r\n-1 \r\n-1 \r\n 0 \r\n 1 \r\n 2 \r\n");
  }
  // The screen as it stood whenever the command menu waited for a key.
  void watchMenu() {
    // The host calls this before it hands over a key, so a menu screen is captured as it was
    // before the answer. The panel rows pile up in seen, which keeps messages that are later
    // overwritten.
    host.onIdle = [this](pc::Machine&) {
      if (textAt(17, 34, 10) == "Command: _") menuScreens.push_back(screen());
      for (int row = 15; row <= 25; ++row) seen += rowText(row) + "\n";
    };
  }
  std::string screen() const {
    std::string s;
    for (int row = 1; row <= 25; ++row) s += rowText(row) + "\n";
    return s;
  }
  int16_t run() {
    int16_t action = 0;
    statusScreen(action);
    return action;
  }
  std::vector<std::string> menuScreens;
  std::string seen;   // every text the entry panel showed
};

TEST_F(StatusScreenTest, FirstStartWithoutAConfigurationFile) {
  watchMenu();
  keys(" P");   // a key for the missing file's message, then plot
  EXPECT_EQ(run(), 2);
  const ObserverSettings& o = observerSettings;
  const DisplayOptions& d = displayOptions;
  EXPECT_EQ(o.city, "*NONE*");
  EXPECT_EQ(o.zoneName, "GMT");
  EXPECT_EQ(o.zoneOffset, 0);
  EXPECT_EQ(o.latitude, 0);
  EXPECT_EQ(o.longitude, 0);
  EXPECT_EQ(o.date, "06-15-2026 ");
  EXPECT_NEAR(o.localTime, 21.5, 1e-3);
  EXPECT_EQ(d.lineColour, 8);
  for (int16_t flag : {d.showLines, d.showDeepSky, d.showPlanets, d.showTags, d.showLabels, o.daylightTime})
    EXPECT_EQ(flag, 0);
  EXPECT_EQ(plat->activeMode(), 12);
  ASSERT_EQ(menuScreens.size(), 1u);
  const std::string& s = menuScreens[0];
  EXPECT_NE(s.find("\xBA Date: 06-15-2026 \xBA"), std::string::npos);
  EXPECT_NE(s.find("\xBA Time: 21:30:00   \xBA"), std::string::npos);
  EXPECT_NE(s.find("\xBA Zone: GMT        \xBA"), std::string::npos);
  EXPECT_NE(s.find("City....... *NONE*"), std::string::npos);
  // The literal is split after \xF8 because a hex escape takes in every hex digit that follows,
  // and the zeros would become part of it.
  EXPECT_NE(s.find("Latitude... +00\xF8" "00'00   North"), std::string::npos);
  EXPECT_NE(s.find("Cons: OFF Tags: OFF"), std::string::npos);
  EXPECT_NE(s.find("\x10P: Plot the sky"), std::string::npos);
  EXPECT_NE(seen.find("Error reading file VESPRA.CFG"), std::string::npos);
}

// Without a configuration of the user's own, the first visit takes the place of the host's
// time zone, and writes nothing until the user saves; a configuration of the user's own
// keeps its place whatever the zone.
TEST_F(StatusScreenTest, AFirstStartTakesTheHostsZone) {
  setenv("TZ", "America/Denver", 1);
  keys(" P");
  EXPECT_EQ(run(), 2);
  const ObserverSettings& o = observerSettings;
  EXPECT_EQ(o.city, padded("DENVER, CO", 33));
  EXPECT_EQ(o.zoneName, "MDT");   // the fixture's clock is in June
  // Denver's standard offset of -7 plus one hour of daylight time gives -6; flags in these records
  // are -1 for on.
  EXPECT_EQ(o.zoneOffset, -6);
  EXPECT_EQ(o.daylightTime, -1);
  EXPECT_FALSE(std::filesystem::exists(cwd() / "VESPRA.CFG"));

  // With the date empty again and still no file, the second run repeats the first visit, and its
  // blank again answers the missing file's message.
  observerSettings.date.clear();
  keys(" QS");
  EXPECT_THROW(run(), pc::Shutdown);
  // 33 characters of city and the two of the line end make 35.
  EXPECT_EQ(readFile(cwd() / "VESPRA.CFG").substr(0, 35), padded("DENVER, CO", 33) + "\r\n");

  setenv("TZ", "Europe/Berlin", 1);
  writeConfig("MST", " 0 ");
  // Resetting the records means that DENVER and MST below can only have come from the file, not
  // from the earlier runs.
  observerSettings = ObserverSettings{};
  observerSettings.date.clear();
  keys("P");
  run();
  EXPECT_EQ(observerSettings.city, padded("DENVER, CO", 33));
  EXPECT_EQ(observerSettings.zoneName, "MST");
  // The environment outlives the test, so the zone is set to UTC for those that follow.
  setenv("TZ", "UTC", 1);
}

TEST_F(StatusScreenTest, ValuesOfAnInstant) {
  ObserverSettings& o = observerSettings;
  o.city = padded("DENVER, CO", 33);
  o.zoneName = "MST";
  o.zoneOffset = -7;
  o.latitude = 39.75f;
  o.longitude = 104.9833f;
  // First row: 21:30 at offset -7 is 04:30 universal time on the 23rd. Julian days begin at noon,
  // so midnight is .5, and 4.5 / 24 = .1875 makes .68750. In the third row, midnight at +5 falls
  // back to 19:00 of the day before, and the six-digit day number is padded with a blank.
  const struct {
    const char* date;
    float time;
    const char* zone;
    float offset;
    const char* julianDay;
    const char* universal;
  } cases[] = {
      {"12-22-2026 ", 21.5f, "MST", -7, "2461397.68750", "04:30:00"},
      {"03-15-0044B", 12, "GMT", 0, "1705426.00000", "12:00:00"},
      {"01-01-4000B", 0, "GMT+5", 5, " 260423.29167", "19:00:00"},
      {"12-31-9999 ", 23.5f, "GMT", 0, "5373484.47917", "23:30:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    o.date = c.date;
    o.localTime = c.time;
    o.zoneName = c.zone;
    o.zoneOffset = c.offset;
    drawStatusFrame();
    refreshStatusValues();
    EXPECT_EQ(textAt(4, 9, 11), c.date);
    EXPECT_EQ(textAt(4, 41, 13), c.julianDay);
    EXPECT_EQ(textAt(5, 46, 8), c.universal);
    EXPECT_EQ(textAt(4, 75, 3), "180");
    EXPECT_EQ(foregroundAt(4, 9), 15);
    EXPECT_EQ(backgroundAt(4, 9), 1);
  }
}

TEST_F(StatusScreenTest, TheMenuOpensOnPlotOnEveryVisit) {
  writeConfig("MST", " 0 ");
  // Within a visit the highlight stays on the command last run.
  keys("D+\r\r+\rP");
  EXPECT_EQ(run(), 2);
  // D and + move the 15th to the 16th; the bare Enter runs the date command again, and the second
  // + makes it the 17th.
  EXPECT_EQ(observerSettings.date, "06-17-2026 ");
  EXPECT_EQ(statusMenus.statusSelection, 9);
  keys("\r");
  watchMenu();
  EXPECT_EQ(run(), 2);
  ASSERT_EQ(menuScreens.size(), 1u);
  EXPECT_NE(menuScreens[0].find("\x10P: Plot the sky"), std::string::npos);
}

TEST_F(StatusScreenTest, EscLeadsToTheExitQuestionAndBack) {
  writeConfig("MST", " 0 ");
  watchMenu();
  // The first Esc opens the exit question, the second returns to the menu, and P then plots.
  keys("\x1B\x1BP");
  EXPECT_EQ(run(), 2);
  EXPECT_NE(seen.find("Choose exit type:"), std::string::npos);
  EXPECT_NE(seen.find("Save configuration and exit"), std::string::npos);
}

TEST_F(StatusScreenTest, ExitWithAndWithoutSaving) {
  writeConfig("MST", " 0 ");
  const std::string before = readFile(cwd() / "VESPRA.CFG");
  keys("ZCST\rQE");
  EXPECT_THROW(run(), pc::Shutdown);
  EXPECT_EQ(readFile(cwd() / "VESPRA.CFG"), before);
  EXPECT_EQ(plat->activeMode(), 0);

  // A new first visit reads the untouched file, so the zone is MST again before CST is typed and
  // saved.
  observerSettings.date.clear();
  keys("ZCST\rQS");
  EXPECT_THROW(run(), pc::Shutdown);
  EXPECT_NE(readFile(cwd() / "VESPRA.CFG").find("\r\nCST\r\n"), std::string::npos);
}

TEST_F(StatusScreenTest, AFailedSaveKeepsTheProgramRunning) {
  writeConfig("MST", " 0 ");
  const std::string before = readFile(cwd() / "VESPRA.CFG");
  std::filesystem::permissions(cwd() / "VESPRA.CFG", std::filesystem::perms::owner_read);
  watchMenu();
  keys("ZCST\rQS P");   // the save fails: a key for its message, then plot
  EXPECT_EQ(run(), 2);
  EXPECT_EQ(readFile(cwd() / "VESPRA.CFG"), before);
  // The edit survives in memory although the file could not be written.
  EXPECT_EQ(observerSettings.zoneName, "CST");
}

TEST_F(StatusScreenTest, HandOverToThePlot) {
  loadTheCatalog();
  writeConfig("MST", "-1 ");
  // The first visit computes the planets without asking.
  watchMenu();
  keys("D+\rP");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(catalog.planetsComputed, -1);
  EXPECT_EQ(seen.find("has changed"), std::string::npos);

  // The rows run in order on the same records, so each visit starts from what the one before left.
  // In "PC" the P raises the question and C picks the overhead view; in "PP" the second P keeps
  // the present centre.
  const struct {
    const char* name;
    const char* keys;
    int16_t action;
    bool asked, overhead;
  } cases[] = {
      {"nothing changed", "P", 2, false, false},
      {"options alone", "OC\x1BP", 2, false, false},
      {"a new date, plot where we were", "D+\rP\x1BP", 1, true, false},
      {"a new time, overhead view", "T+60\rPC", 1, true, true},
      {"a new zone", "ZEST\rPP", 1, true, false},
      {"a reload", "C\rPP", 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The text accumulates, so a question from an earlier row would otherwise count as asked in
    // this one.
    seen.clear();
    // Marker values: the overhead view replaces them and sets the field to 180, while a plot at
    // the old centre leaves them alone, which is why exact comparison works below.
    viewState.centreRA = 1.0f;
    viewState.centreDec = 0.5f;
    viewState.fieldWidth = 90;
    keys(c.keys);
    EXPECT_EQ(run(), c.action);
    // An unused key would be fed to the next row's visit.
    EXPECT_TRUE(host.steps.empty());
    EXPECT_EQ(seen.find("Your date, time or location has changed:") != std::string::npos, c.asked);
    EXPECT_EQ(viewState.fieldWidth == 180, c.overhead);
    EXPECT_EQ(viewState.centreRA == 1.0f, !c.overhead);
  }
}

TEST_F(StatusScreenTest, WithPlanetsOffAChangeMarksThemStale) {
  writeConfig("MST", " 0 ");
  keys("P");
  EXPECT_EQ(run(), 2);
  // Set by hand, as planets are off here; the date change must then reset it. The second P answers
  // the question, which comes up even without planets.
  catalog.planetsComputed = -1;
  keys("D+\rPP");
  EXPECT_EQ(run(), 2);
  EXPECT_EQ(catalog.planetsComputed, 0);
}

}  // namespace
}  // namespace vespra::testing
