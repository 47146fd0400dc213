// SPDX-License-Identifier: GPL-3.0-or-later
// Find: every way of naming an object, the questions asked on the way, and the notes when
// the object is hidden or off the chart (a December evening at Denver, the whole sky).
#include "commands_fixture.h"
#include "vespra/console/names.h"
#include "vespra/main/find/find.h"
#include "vespra/startup/designation.h"

namespace cmdtest {
namespace {

using namespace vespra;

struct Options {
  int16_t deepSky = -1, planets = -1, limit = 55;
  bool operator==(const Options&) const = default;
};

struct FindCase {
  const char* what;
  const char* keys;
  const char* found;         // designation and constellation, or a body's name; "" for none
  bool constellationAsked;
  bool moveAsked;            // "Not on screen. Move there?"
  const char* note;          // the lines of the note shown, "" for none
  const char* note2;
  Options before;
  Options after;
  size_t beeps = 0;
};

constexpr Options kAll{}, kNoDeepSky{0, -1, 55}, kNoPlanets{-1, 0, 55};

const FindCase kCases[] = {
    // The Sun, the Moon and the planets by two letters or more.
    {"Moon on the chart", "MO{ENTER}", "Moon", false, false, "", "", kAll, kAll},
    {"Jupiter on the chart", "JU{ENTER}", "Jupiter", false, false, "", "", kAll, kAll},
    {"Mars below the horizon", "MA{ENTER}Y", "Mars", false, true, "", "", kAll, kAll},
    {"the Sun by night", "SU{ENTER}Y", "Sun", false, true, "", "", kAll, kAll},
    {"Mercury, not moved to", "ME{ENTER}N", "", false, true, "", "", kAll, kAll},
    {"one letter is a Latin letter", "M{ENTER}{ESC}", "", true, false, "", "", kAll, kAll},
    // Catalog numbers, Messier and NGC numbers and the Clouds name one object: no
    // constellation is asked.
    {"Messier number", "M31{ENTER}", "M31 And", false, false, "", "", kAll, kAll},
    {"bright star number", "YBS1215{ENTER}", "YBS1215 Per", false, false, "", "", kAll, kAll},
    {"the Large Cloud", "LMC{ENTER}Y", "LMC Dor", false, true, "", "", kAll, kAll},
    // Greek letters and Flamsteed numbers take the constellation asked for next.
    {"Enter alone is Alpha", "{ENTER}ORI{ENTER}", "Alpha Ori", true, false, "", "", kAll, kAll},
    {"Greek letter", "BETA{ENTER}ORI{ENTER}", "Beta Ori", true, false, "", "", kAll, kAll},
    {"Flamsteed number", "50{ENTER}PER{ENTER}", "50 Per", true, false, "", "", kAll, kAll},
    {"unknown abbreviation beeps", "ALPHA{ENTER}XYZ{ENTER}ORI{ENTER}", "Alpha Ori", true, false, "", "", kAll,
     kAll, 1},
    {"short abbreviation asked again", "BETA{ENTER}OR{ENTER}ORI{ENTER}", "Beta Ori", true, false, "", "", kAll,
     kAll, 0},
    {"Esc at the constellation", "ALPHA{ENTER}{ESC}", "", true, false, "", "", kAll, kAll},
    {"Esc at the name", "{ESC}", "", false, false, "", "", kAll, kAll},
    {"not in the catalog", "ZZZZZ{ENTER}ORI{ENTER}{ENTER}", "", true, false, "Object not on file.", "", kAll,
     kAll},
    // Proper names, on the letters typed, three at least.
    {"proper name", "SIR{ENTER}", "Alpha CMa", false, false, "", "", kAll, kAll},
    {"two letters are no proper name", "SI{ENTER}{ESC}", "", true, false, "", "", kAll, kAll},
    {"deep-sky proper name", "ANDROMEDA{ENTER}", "M31 And", false, false, "", "", kAll, kAll},
    // The two clusters with star names, bright enough for the usual limit (4.1 and 3.7).
    {"47 Tucanae", "47{ENTER}TUC{ENTER}Y{ENTER}", "NGC104 Tuc", true, true, "", "", kAll, kAll},
    {"Omega Centauri", "OMEGA{ENTER}CEN{ENTER}Y{ENTER}", "NGC5139 Cen", true, true, "", "", kAll, kAll},
    {"OME for Omega", "OME{ENTER}CEN{ENTER}N", "", true, true, "", "", kAll, kAll},
    // Hidden on the chart: a note, the options stay.
    {"NGCs off", "M42{ENTER}{ENTER}", "M42 Ori", false, false, "Note: NGCs not displayed.", "", kNoDeepSky,
     kNoDeepSky},
    {"planets off", "JU{ENTER}{ENTER}", "Jupiter", false, false, "Note: Planets not displayed.", "", kNoPlanets,
     kNoPlanets},
    {"too dim", "50{ENTER}PER{ENTER}{ENTER}", "50 Per", true, false, "Note: Object too dim to display.", "",
     {-1, -1, 30}, {-1, -1, 30}},
    {"dim planet", "UR{ENTER}{ENTER}", "Uranus", false, false, "Note: Object too dim to display.", "", kAll, kAll},
    {"NGCs off and too dim", "M42{ENTER}{ENTER}", "M42 Ori", false, false, "Note: NGCs not displayed.",
     "Note: Object too dim to display.", {0, -1, 30}, {0, -1, 30}},
    {"planets off and too dim", "UR{ENTER}{ENTER}", "Uranus", false, false, "Note: Planets not displayed.",
     "Note: Object too dim to display.", kNoPlanets, kNoPlanets},
    // Off the chart and moved to: the options are set so that it shows.
    {"NGCs set on", "M7{ENTER}Y{ENTER}", "M7 Sco", false, true, "Note: NGCs set ON.", "", kNoDeepSky, kAll},
    {"planets set on", "MA{ENTER}Y{ENTER}", "Mars", false, true, "Note: Planets set ON.", "", kNoPlanets, kAll},
    {"NGCs set on, limit raised", "NGC2808{ENTER}Y{ENTER}", "NGC2808 Car", false, true, "Note: NGCs set ON.",
     "Note: Magnitude limit increased.", kNoDeepSky, {-1, -1, 62}},
    {"planets set on, limit raised", "PL{ENTER}Y{ENTER}", "Pluto", false, true, "Note: Planets set ON.",
     "Note: Magnitude limit increased.", kNoPlanets, {-1, -1, 146}},
};

std::string identity(const FoundObject& f) {
  const int n = catalog.lastCatalogIndex;
  if (f.index > n) return nameTables().bodyNames[size_t(f.index - n)];
  const DesignationText t = formatDesignation(catalog, f.index);
  return t.text + " " + t.constellation;
}

TEST_F(Commands, FindNamesEveryKindOfObject) {
  start();
  draw(newProjections);
  for (const FindCase& c : kCases) {
    SCOPED_TRACE(c.what);
    displayOptions.showDeepSky = c.before.deepSky;
    displayOptions.showPlanets = c.before.planets;
    displayOptions.magnitudeLimit = c.before.limit;
    FoundObject f;
    bool returned = false;
    runWith(c.keys, [&] {
      f = findObject();
      returned = true;
    });
    ASSERT_TRUE(returned) << "Find wanted more keys";
    EXPECT_EQ(machine->keyboard.buffered(), 0u) << "Find left keys unread";
    EXPECT_EQ(f.found ? identity(f) : "", c.found);
    if (f.found) {
      const float ra = catalog.rightAscension[size_t(f.index)];
      EXPECT_EQ(f.ra, ra);
      EXPECT_EQ(f.plotState > 0, !c.moveAsked) << "on the chart unless it asked to move";
    }
    EXPECT_EQ(saw("Constellation:"), c.constellationAsked);
    EXPECT_EQ(saw("Not on screen. Move there?"), c.moveAsked);
    EXPECT_TRUE(!*c.note || saw(c.note)) << c.note;
    EXPECT_TRUE(!*c.note2 || saw(c.note2)) << c.note2;
    EXPECT_TRUE(*c.note || !(saw("Note:") || saw("Object not on file."))) << "no note";
    EXPECT_EQ((Options{displayOptions.showDeepSky, displayOptions.showPlanets, displayOptions.magnitudeLimit}),
              c.after);
    EXPECT_EQ(beeps(), c.beeps);
  }
  // What was typed shows in the field, replaced by the name found.
  runWith("{ENTER}ORI{ENTER}", [&] { findObject(); });
  EXPECT_TRUE(saw("Object name: Alpha________"));
  EXPECT_TRUE(saw("Constellation: ORI"));
  runWith("MA{ENTER}N", [&] { findObject(); });
  EXPECT_TRUE(saw("Object name: Mars_________"));
}

TEST_F(Commands, FindPutsTheCursorOnTheObjectOrCentresTheNextChart) {
  start();
  const int n = catalog.lastCatalogIndex;
  run("FJU{ENTER}{WAIT 2}{SHOT jupiter}");
  const int jupiter = plotCache.plotState[size_t(n + 4)];
  ASSERT_GT(jupiter, 0);
  EXPECT_EQ(viewState.cursorX, plotCache.plottedX[size_t(jupiter)]);
  EXPECT_EQ(viewState.cursorY, plotCache.plottedY[size_t(jupiter)]);
  EXPECT_EQ(commandState.lastFound, n + 4);
  EXPECT_EQ(actionsOf('F'), std::vector<int16_t>{0});

  run("FMA{ENTER}Y{WAIT 1}{SHOT mars}", keepDrawing);
  EXPECT_EQ(actionsOf('F'), (std::vector<int16_t>{0, 1}));
  EXPECT_EQ(commandState.lastFound, n + 3);
  const int mars = plotCache.plotState[size_t(n + 3)];
  ASSERT_GT(mars, 0) << "the next chart is centred on Mars";
  EXPECT_EQ(plotCache.plottedX[size_t(mars)], 320);
  EXPECT_EQ(plotCache.plottedY[size_t(mars)], 240);
  EXPECT_EQ(viewState.cursorX, 320);

  // Esc at the constellation leaves the chart as it was.
  run("{SHOT before}FALPHA{ENTER}{ESC}{SHOT after}", keepDrawing);
  EXPECT_TRUE(shot("after").samePicture(shot("before")));
  EXPECT_EQ(actionsOf('F'), (std::vector<int16_t>{0, 1, 0}));
}

}  // namespace
}  // namespace cmdtest
