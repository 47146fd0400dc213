// SPDX-License-Identifier: GPL-3.0-or-later
// Charts drawn from the real catalog: the sweep, interruption by keys, the projection
// cache, the Moon's phases and whole charts in every display mode against golden pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "../pc_devices/temp_folder.h"
#include "sky_fixture.h"
#include "tests/support/scripted_host.h"
#include "tests/support/screen.h"
#include "vespra/main/chart/projection.h"
#include "vespra/main/chart/symbols.h"

namespace {

using skytest::Sky;
using namespace vespra;

// ---- what a set of catalog files must satisfy ------------------------------------------

std::vector<int16_t> indexWords(int lineCount, int endPoints, std::vector<int16_t> rest) {
  std::vector<int16_t> w = {int16_t(lineCount), int16_t(endPoints)};
  w.insert(w.end(), rest.begin(), rest.end());
  return w;
}

TEST(CatalogFiles, FaultsNameTheFile) {
  struct Case {
    const char* what;
    CatalogSizes sizes;
    std::vector<int16_t> words;
    std::string fault;
  };
  const std::vector<int16_t> good = indexWords(2, 2, {0, 1, 2});
  const Case cases[] = {
      {"readable", {3 * 14, 5 * 2, 26, 736}, good, ""},
      {"planets one short", {3 * 14, 5 * 2, 26, 735}, good, "PLANET.DAT"},
      {"planets one long", {3 * 14, 5 * 2, 26, 737}, good, "PLANET.DAT"},
      {"catalog not whole records", {3 * 14 + 1, 5 * 2, 26, 736}, good, "VESPRA.DB"},
      {"catalog empty", {0, 5 * 2, 26, 736}, good, "VESPRA.DB"},
      {"names not whole records", {3 * 14, 5 * 2, 27, 736}, good, "NAMES.DB"},
      {"index odd size", {3 * 14, 5 * 2 + 1, 26, 736}, good, "VESPRA.IDX"},
      {"index counts more words than it has", {3 * 14, 5 * 2, 26, 736}, indexWords(4, 2, {0, 1, 2}), "VESPRA.IDX"},
      {"odd line count", {3 * 14, 5 * 2, 26, 736}, indexWords(3, 2, {0, 1, 2}), "VESPRA.IDX"},
      {"line count below 2", {3 * 14, 5 * 2, 26, 736}, indexWords(0, 2, {0, 1, 2}), "VESPRA.IDX"},
      {"index beyond the catalog", {3 * 14, 5 * 2, 26, 736}, indexWords(2, 2, {0, 3, 2}), "VESPRA.IDX"},
      {"negative index", {3 * 14, 5 * 2, 26, 736}, indexWords(2, 2, {0, -1, 2}), "VESPRA.IDX"},
  };
  for (const Case& c : cases) EXPECT_EQ(catalogFault(c.sizes, c.words), c.fault) << c.what;
}

std::string floatBytes(float f) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &f, 4);
  return b;
}

// A machine whose data folder is `dir`, with the program's records fresh and the name
// tables loaded, ready to open and load the catalog files found there.
struct MachineOnFolder {
  explicit MachineOnFolder(const std::filesystem::path& dir) : machine(environment(dir)), platform(machine) {
    // Every wait is answered with Enter; what row 25 said last is kept.
    host.onIdle = [this](pc::Machine& m) {
      const std::vector<std::string> rows = testsupport::shownRows(m);
      if (rows.size() >= 25) lastRow25 = rows[24];
      if (!m.keyboard.available()) testsupport::keypad(pc::scan::Enter)(m);
    };
    machine.attach(&host);
    setPlatform(&platform);
    catalog = {};
    viewState = {};
    platform.textMode();
    loadNameTables();
  }
  static pc::Environment environment(const std::filesystem::path& dir) {
    pc::Environment env;
    env.data = dir.string();
    return env;
  }
  pc::Machine machine;
  testsupport::ScriptedHost host;
  std::string lastRow25;
  Platform platform;
};

// Copies of the real data files, each spoilt in one way, end the program while it loads,
// with a message naming the file.
TEST(CatalogFiles, UnreadableFilesEndTheProgramNamingThem) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(STELLARO_SOURCE_DIR) / "data";
  struct Case {
    const char* what;
    const char* file;       // the file spoilt
    long offset;            // where its bytes are overwritten (-1: the file is replaced)
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      // A line count far beyond what the file holds.
      {"index counts too many lines", "VESPRA.IDX", -1, std::string("\x10\x27\x02\x00\x00\x00\x01\x00", 8),
       "VESPRA.IDX ERROR"},
      // Kinds 11-20 are the solar-system slots'; entry 0 with one would draw as a Moon.
      {"a Moon in entry 0", "VESPRA.DB", 1, "\x14", "VESPRA.DB ERROR"},
      {"a planet in entry 5", "VESPRA.DB", 5 * 14 + 1, "\x0B", "VESPRA.DB ERROR"},
      {"an unknown kind", "VESPRA.DB", 1, "\x09", "VESPRA.DB ERROR"},
      // Orbits that cannot be, for planet p and value d at byte ((p - 1) * 23 + d - 1) * 4.
      {"Mercury's eccentricity 1E10", "PLANETS.DAT", 8 * 4, floatBytes(1E10f), "PLANET.DAT ERROR"},
      {"Pluto's eccentricity 1", "PLANETS.DAT", (7 * 23 + 8) * 4, floatBytes(1.0f), "PLANET.DAT ERROR"},
      {"Mars's eccentricity falling below 0", "PLANETS.DAT", (2 * 23 + 9) * 4, floatBytes(-0.01f), "PLANET.DAT ERROR"},
      {"Jupiter's eccentricity past 1 by 3000", "PLANETS.DAT", (3 * 23 + 11) * 4, floatBytes(1E-3f), "PLANET.DAT ERROR"},
      {"Venus's mean longitude not a number", "PLANETS.DAT", 23 * 4, floatBytes(std::nanf("")), "PLANET.DAT ERROR"},
      {"Saturn's axis 0", "PLANETS.DAT", (4 * 23 + 20) * 4, floatBytes(0.0f), "PLANET.DAT ERROR"},
      // The motions go record for record with the catalog, and no star moves a radian a year.
      {"motions of one entry only", "MOTIONS.DB", -1, std::string(8, '\0'), "MOTIONS.DB ERROR"},
      {"a motion not a number", "MOTIONS.DB", 12, floatBytes(std::nanf("")), "MOTIONS.DB ERROR"},
      {"a motion of a radian a year", "MOTIONS.DB", 0, floatBytes(1.0f), "MOTIONS.DB ERROR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pctest::TempFolder dir;
    for (const char* f : {"VESPRA.DB", "MOTIONS.DB", "VESPRA.IDX", "NAMES.DB", "PLANETS.DAT"})
      fs::copy_file(data / f, dir / f);
    {
      std::fstream spoilt(dir / c.file, std::ios::binary | std::ios::in | std::ios::out |
                                            (c.offset < 0 ? std::ios::trunc : std::ios::openmode()));
      spoilt.seekp(std::max(c.offset, 0L));
      spoilt.write(c.bytes.data(), std::streamsize(c.bytes.size()));
    }
    MachineOnFolder m(dir.path());
    bool ended = false;
    try {
      openCatalogFiles("");
      loadCatalog();
    } catch (const pc::Shutdown&) {
      ended = true;
    }
    EXPECT_TRUE(ended);
    EXPECT_NE(m.lastRow25.find(c.message), std::string::npos) << m.lastRow25;
  }
}

// Without the motion file the program runs as before it had one: the stars keep their
// catalog places at any date.
TEST(CatalogFiles, WithoutTheMotionFileTheStarsStayPut) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(STELLARO_SOURCE_DIR) / "data";
  pctest::TempFolder dir;
  for (const char* f : {"VESPRA.DB", "VESPRA.IDX", "NAMES.DB", "PLANETS.DAT"}) fs::copy_file(data / f, dir / f);
  MachineOnFolder m(dir.path());
  openCatalogFiles("");
  loadCatalog();
  EXPECT_TRUE(catalog.motionRA.empty());
  const std::vector<float> ra = catalog.rightAscension, sinDec = catalog.sinDeclination;
  moveStarsTo(dayNumberFromDate(1, 1, -4000));
  EXPECT_EQ(catalog.rightAscension, ra);
  EXPECT_EQ(catalog.sinDeclination, sinDec);
}

// ---- loading ---------------------------------------------------------------------------

TEST_F(Sky, LoadsTheWholeCatalogAndLinksTheNames) {
  start(12);
  const CatalogTables& c = catalog;
  EXPECT_GT(c.lastCatalogIndex, 9000);
  EXPECT_EQ(c.lineListLast % 2, 1);
  EXPECT_GT(c.objectListLast, 0);
  int linked = 0;
  for (const NameRecord& n : c.names) linked += n.catalogIndex > 0;
  EXPECT_EQ(linked, c.lastNameIndex + 1) << "every name carries its entry";
  // The planets, the Sun and the Moon are in their slots.
  for (int body = 1; body <= 10; ++body)
    EXPECT_EQ(CatalogTables::kindOf(c.designation[size_t(c.slot(body))]), body + 10);
}

// ---- the sweep -------------------------------------------------------------------------

TEST(Sweep, StartsNearTheViewCentre) {
  EXPECT_EQ(sweepStart(329, 2, 0.0f), 0);
  EXPECT_EQ(sweepStart(1000, 1, 0.0f), 0);
  const float justBelow2Pi = std::nextafter(6.283184f, 0.0f);
  EXPECT_EQ(sweepStart(329, 2, justBelow2Pi), 329 * 2) << "the last pair of a list of 330 pairs";
  EXPECT_GE(sweepStart(1000, 1, justBelow2Pi), 999);
  EXPECT_EQ(sweepStart(1000, 1, 3.141592f), 500);
}

// The first key of a pass arrives right after its first visit; the entries projected by
// then are the ones that visit touched.
std::set<int> projectedEntries;
int keysSeen = 0;
int16_t answerWith = 0;

void recordFirstVisit(const std::string&, int16_t& action) {
  if (keysSeen++ == 0) {
    projectedEntries.clear();
    for (int i = 0; i <= catalog.lastCatalogIndex; ++i)
      if (plotCache.plotState[size_t(i)] != 0) projectedEntries.insert(i);
  }
  action = answerWith;
}

TEST_F(Sky, BothPassesStartAtTheCentreRightAscension) {
  start(12);
  displayOptions.magnitudeLimit = 200;   // every entry projects, so every visit shows
  struct Case {
    float ra;
    bool linePass;
    std::set<int> expected;
  };
  const CatalogTables& c = catalog;
  const int lastPair = c.lineListLast - 1;
  const float justBelow2Pi = std::nextafter(6.283184f, 0.0f);
  const Case cases[] = {
      {0.0f, true, {c.lineList[0], c.lineList[1]}},
      {justBelow2Pi, true, {c.lineList[size_t(lastPair)], c.lineList[size_t(lastPair) + 1]}},
      {0.0f, false, {c.objectList[0]}},
      {justBelow2Pi, false, {c.objectList[size_t(sweepStart(c.objectListLast, 1, justBelow2Pi))]}},
  };
  for (const Case& k : cases) {
    plotCache.resetProjections();
    viewState.centreRA = k.ra;
    setUpView(k.ra, 0.0f, newProjections);
    keysSeen = 0;
    answerWith = redrawCached;
    setPlotCommandHandler(recordFirstVisit);
    pushKey("K");
    int16_t action = keepDrawing;
    if (k.linePass)
      linePass(action);
    else
      objectPass(action);
    EXPECT_EQ(keysSeen, 1);
    EXPECT_EQ(projectedEntries, k.expected) << "ra " << k.ra << (k.linePass ? " lines" : " objects");
  }
  EXPECT_GE(sweepStart(c.objectListLast, 1, justBelow2Pi), c.objectListLast - 1) << "the object pass starts near the end";
}

TEST_F(Sky, AKeyDuringTheLinePassRunsAtOnce) {
  start(12);
  struct Case {
    int16_t answer;
    bool passCompletes;
  };
  for (const Case k : {Case{keepDrawing, true}, Case{redrawCached, false}, Case{newProjections, false}}) {
    plotCache.resetProjections();
    setUpView(viewState.centreRA, viewState.centreDec, newProjections);
    keysSeen = 0;
    answerWith = k.answer;
    setPlotCommandHandler(recordFirstVisit);
    pushKey("K");
    int16_t action = keepDrawing;
    linePass(action);
    EXPECT_EQ(keysSeen, 1);
    EXPECT_LE(projectedEntries.size(), 2u) << "the command ran right after the first visit";
    EXPECT_EQ(action, k.answer);
    // With lines on, every end star is projected once the pass has gone all the way.
    bool allProjected = true;
    for (int16_t e : catalog.lineList) allProjected = allProjected && plotCache.plotState[size_t(e)] != 0;
    EXPECT_EQ(allProjected, k.passCompletes) << "answer " << k.answer;
  }
}

TEST_F(Sky, ARedrawFromTheCacheRepeatsNoProjection) {
  start(12);
  // Tags go beside the first of Gamma, Beta, Alpha already projected, which after a cached
  // redraw can be a star the first chart reached only later; everything else must repeat.
  displayOptions.showTags = 0;
  draw(newProjections);
  const pc::Frame first = frame();
  const int16_t plotted = plotCache.plottedCount;
  // Move every star: a redraw from the cache must not notice, a new projection must.
  for (float& ra : catalog.rightAscension) ra += 0.3f;
  draw(redrawCached);
  EXPECT_EQ(plotCache.plottedCount, plotted);
  const pc::Frame second = frame();
  size_t differing = 0, firstDiff = 0;
  for (size_t i = 0; i < first.rgb.size(); ++i)
    if (first.rgb[i] != second.rgb[i] && differing++ == 0) firstDiff = i;
  EXPECT_EQ(differing, 0u) << "first difference at x " << firstDiff % size_t(first.width) << " y "
                           << firstDiff / size_t(first.width);
  draw(newProjections);
  EXPECT_NE(frame().rgb, first.rgb);
}

// A line to an end star off the screen goes to that star's projected position, even when
// something else (Find, the object under the cursor) projected the star first and left it
// cached off the screen without a kept position.
TEST_F(Sky, ALineEndProjectedEarlierStillGetsItsPosition) {
  start(12);
  const CatalogTables& c = catalog;
  auto freshView = [&](int16_t action) {
    if (action == newProjections) plotCache.resetProjections();
    setUpView(viewState.centreRA, viewState.centreDec, action);
  };
  // The reference: one line pass from nothing.
  freshView(newProjections);
  int16_t action = keepDrawing;
  linePass(action);
  const pc::Frame reference = frame();
  // The off-screen ends of lines that reach the screen, with their kept positions.
  struct End {
    int index;
    float x, y;
  };
  std::vector<End> ends;
  for (int pos = 0; pos + 1 <= c.lineListLast; pos += 2) {
    const int a = c.lineList[size_t(pos)], b = c.lineList[size_t(pos) + 1];
    const int16_t sa = plotCache.plotState[size_t(a)], sb = plotCache.plotState[size_t(b)];
    if (sa < -1 && sb > 0) ends.push_back({a, plotCache.offscreenX[size_t(-sa)], plotCache.offscreenY[size_t(-sa)]});
    if (sb < -1 && sa > 0) ends.push_back({b, plotCache.offscreenX[size_t(-sb)], plotCache.offscreenY[size_t(-sb)]});
  }
  ASSERT_GT(ends.size(), 3u);

  struct Case {
    const char* what;
    bool firstPassWithoutLines;   // then a cached redraw with the lines on
  };
  for (const Case k : {Case{"lines on", false}, Case{"lines off, then on from the cache", true}}) {
    SCOPED_TRACE(k.what);
    freshView(newProjections);
    // Another caller projects the ends first: they are cached as off the screen.
    for (const End& e : ends) {
      float x = 0, y = 0;
      ASSERT_EQ(projectObject(e.index, true, x, y), -1);
    }
    action = keepDrawing;
    if (k.firstPassWithoutLines) {
      displayOptions.showLines = 0;
      linePass(action);
      displayOptions.showLines = -1;
      freshView(redrawCached);
    }
    linePass(action);
    for (const End& e : ends) {
      const int16_t s = plotCache.plotState[size_t(e.index)];
      ASSERT_LT(s, -1) << e.index;
      EXPECT_EQ(plotCache.offscreenX[size_t(-s)], e.x) << e.index;
      EXPECT_EQ(plotCache.offscreenY[size_t(-s)], e.y) << e.index;
    }
    EXPECT_EQ(frame().rgb, reference.rgb) << "the lines go to the same end points";
  }
}

// ---- projection ------------------------------------------------------------------------

TEST_F(Sky, ProjectionAroundTheCentre) {
  start(12);
  // A view centred on a star (the first named one) puts it on the home point exactly.
  const FoundEntry star = findByDesignation(catalog.designation[size_t(catalog.names[0].catalogIndex)], catalog.lastCatalogIndex);
  ASSERT_TRUE(star.found);
  viewState.fieldWidth = 30;
  setUpView(star.ra, star.dec, newProjections);
  plotCache.resetProjections();
  float x = 0, y = 0;
  EXPECT_GT(projectObject(star.index, true, x, y), 0);
  EXPECT_EQ(x, viewState.homeX);
  EXPECT_EQ(y, viewState.homeY);
  // A field width without a factor of its own keeps the one in force.
  struct Case {
    float field, factor;
  };
  for (const Case c : {Case{180, 1.28f}, Case{100, 1.28f}, Case{90, 1.0f}, Case{100, 1.0f}, Case{270, 2.05f}}) {
    viewState.fieldWidth = c.field;
    setUpView(star.ra, star.dec, redrawCached);
    EXPECT_EQ(viewState.scaleFactor, c.factor) << c.field;
  }
}

// ---- the Moon ----------------------------------------------------------------------------

TEST_F(Sky, MoonPhasesWaxingAndWaning) {
  start(12);
  platform->clearScreen();
  const int phases[] = {0, 3, 25, 50, 75, 97, 100};
  for (int w = 0; w < 2; ++w)
    for (int i = 0; i < 7; ++i) drawMoon(60 + i * 85, 120 + w * 200, 30, phases[i], w == 1, 0);
  expectGolden("moon-phases");
}

// ---- whole charts ------------------------------------------------------------------------

TEST_F(Sky, ChartsInEveryMode) {
  struct Case {
    const char* name;
    int mode;
    const char* adapter;
    float field;        // degrees
    bool onMoon;        // centred on the Moon (near the Pleiades that evening), else the zenith
    bool planets, deepSky;
    bool rome = false;  // the overhead view at Rome on 15 March 44 B.C., 21:00, instead
  };
  const Case cases[] = {
      {"zenith-180-vga", 12, "vga", 180, false, true, true},
      {"field-30-vga", 12, "vga", 30, true, true, true},
      {"field-30-vga-no-planets-no-deepsky", 12, "vga", 30, true, false, false},
      {"zenith-180-ega", 9, "ega", 180, false, true, true},
      {"zenith-180-ega64", 8, "ega64", 180, false, true, true},
      {"zenith-180-cga", 2, "cga", 180, false, true, true},
      {"zenith-180-herc", 3, "herc", 180, false, true, true},
      {"zenith-180-vga-rome-44bc", 12, "vga", 180, false, true, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    start(k.mode, k.adapter);
    if (k.rome) {
      ObserverSettings& o = observerSettings;
      o.date = "03-15-0044B";
      o.localTime = 21.0f;
      o.zoneOffset = 1;
      o.latitude = 41.9f;
      o.longitude = -12.5f;
      const Instant now = currentInstant(o);
      int16_t mode = 0;
      computeSolarSystem(now.dayNumber, now.gst, mode);
      setOverheadView();
    }
    viewState.fieldWidth = k.field;
    if (k.onMoon) {
      const size_t moon = size_t(catalog.slot(10));
      viewState.centreRA = catalog.rightAscension[moon];
      viewState.centreDec = std::asin(catalog.sinDeclination[moon]);
    }
    if (k.field < 150) displayOptions.lineStyle = 0x8888;
    displayOptions.showPlanets = k.planets ? -1 : 0;
    displayOptions.showDeepSky = k.deepSky ? -1 : 0;
    draw(newProjections);
    expectGolden(k.name);
  }
}

}  // namespace
