// SPDX-License-Identifier: GPL-3.0-or-later
// The command menu and the single-key commands of the chart, played from the keyboard and
// the mouse through the headless presenter and read back from its snapshots.
#include <cmath>

#include "commands_fixture.h"
#include "vespra/main/commands/dialogues.h"
#include "vespra/main/commands/pickup.h"
#include "vespra/astro/precession.h"
#include "vespra/astro/constants.h"
#include "vespra/main/chart/frame.h"
#include "vespra/main/panel/panel.h"
#include "vespra/startup/designation.h"

namespace cmdtest {
namespace {

using namespace vespra;

// The latitude check in the pan test allows only 1e-9, so this short value matters there: a fuller
// pi would shift a third of a 180 degree field by about 2e-7 radians and miss the tolerance.
constexpr float kPi = 3.141592f;

// In menu order: entry i stands on text row 7 + i, so the fifteen items fill rows 7 to 21.
// Reordering them breaks the row numbers and the counts of Down keys used in the tests below.
const char* const kItems[] = {
    "F: Find new object", "R: Replot at object", "O: Overhead view",   "Z: Zoom field",
    "M: Magnitude filter", "C: Con Lines Off/On", "N: NGCs Off/On",     "P: Planets Off/On",
    "T: Con Tags Off/On", "L: Labels Off/On",     "V: View pictures",   "A: Animate planets",
    "H: Display Help",    "D: Draw printed map",  "S: Status screen",
};

// The text row whose column 9 holds the arrow, or 0 if none does, as when the menu is closed. The
// arrow takes three bytes in UTF-8, so the row is tested for beginning with the whole string.
int pointerRow(const Shot& s) {
  for (int r = 7; r <= 21; ++r)
    if (s.from(r, 9).rfind("\u25BA", 0) == 0) return r;
  return 0;
}

TEST_F(Commands, MenuOpensOverTheChartAndClosesWithoutATrace) {
  start();
  // One script covers the whole round, and each step starts where the last one left the pointer:
  // End puts it on row 21, Down wraps to 7, Up wraps back to 21. The space bar check further down
  // relies on that final 21.
  run("{SHOT chart}{ESC}{SHOT menu}{HOME}{SHOT home}{END}{SHOT end}{DOWN}{SHOT wrapped}{UP}{SHOT up}"
      "{ESC}{SHOT closed}{RCLICK}{SHOT right}{RCLICK}{SHOT rightClosed} {SHOT space} ");
  const Shot chart = shot("chart"), menu = shot("menu");
  EXPECT_EQ(menu.from(5, 9), "\u2550\u2550\u2550\u2550 Stellaro 3.0 \u2550\u2550\u2550\u2550");
  for (int i = 0; i < 15; ++i) EXPECT_EQ(menu.from(7 + i, 10).substr(0, 19), std::string(kItems[i]).substr(0, 19));
  EXPECT_EQ(menu.from(7, 9), std::string("\u25BA") + kItems[0]);
  EXPECT_EQ(menu.from(22, 13), "Enter Command: _");
  // Double frame in light blue, two pixels apart, around rows 5-22 and columns 10-29.
  EXPECT_TRUE(menu.is(56, 200, 9));
  EXPECT_TRUE(menu.is(58, 200, 9));
  EXPECT_TRUE(menu.is(248, 200, 9));
  EXPECT_TRUE(menu.is(100, 364, 9));

  EXPECT_EQ(pointerRow(shot("home")), 7);
  EXPECT_EQ(pointerRow(shot("end")), 21);
  EXPECT_EQ(pointerRow(shot("wrapped")), 7) << "Down on the last item wraps to the first";
  EXPECT_EQ(pointerRow(shot("up")), 21) << "Up on the first item wraps to the last";
  EXPECT_TRUE(shot("closed").samePicture(chart));
  EXPECT_EQ(shot("right").from(5, 9), menu.from(5, 9)) << "the right button opens the menu";
  EXPECT_TRUE(shot("rightClosed").samePicture(chart)) << "and closes it";
  EXPECT_EQ(pointerRow(shot("space")), 21) << "the space bar opens it on the row left last";
  for (const CommandRecord& r : commandLog()) EXPECT_EQ(r.action, 0) << "nothing redrew the chart";
}

// A menu choice and a typed letter must end in the same chart. The first run chooses C through the
// menu, the second types it, and the two pictures are compared pixel by pixel.
TEST_F(Commands, AMenuChoiceRunsLikeItsLetterTyped) {
  start();
  // Nothing lies under the cursor at home: "R" there is refused with a note, and the menu
  // stays with the letter echoed after its prompt.
  run("{SHOT withLines}{ESC}R{SHOT note}{ENTER}{SHOT back}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{SHOT viaMenu}");
  EXPECT_EQ(shot("note").from(22, 13), "Enter Command: R");
  EXPECT_TRUE(saw("No star or object"));
  EXPECT_TRUE(saw("inside the cursor."));
  EXPECT_EQ(shot("back").from(22, 13), "Enter Command: _");
  // The refused R must not move the pointer: the five Down keys that follow count from row 7 and
  // so land on row 12, entry 5 of the list, which is C.
  EXPECT_EQ(pointerRow(shot("back")), 7);
  EXPECT_EQ(displayOptions.showLines, 0) << "the fifth row down, C, was chosen";
  EXPECT_EQ(commandLog().back().action, 2);
  const Shot viaMenu = shot("viaMenu");
  EXPECT_EQ(viaMenu.from(5, 9), "") << "the redraw wiped the menu";
  // Colour 8 is not used for the lines alone (the cursor box has it too), so the count cannot be
  // expected to fall to zero. Less than half is enough to show that the lines went.
  EXPECT_LT(viaMenu.count(8), shot("withLines").count(8) / 2) << "constellation lines are gone";

  // The display options carry over from the first run, so the lines are off here: the first C
  // brings them back and the second removes them again.
  run("C{SHOT on}C{SHOT typed}", keepDrawing);
  EXPECT_GT(shot("on").count(8), viaMenu.count(8) * 2) << "the lines are back";
  EXPECT_TRUE(shot("typed").samePicture(viaMenu));
}

TEST_F(Commands, TheMouseMovesTheCursorPicksUpAndRunsTheMenu) {
  start();
  const int n = catalog.lastCatalogIndex;
  // The chart is drawn once before the script is written, because the mouse motion in it is worked
  // out from Jupiter's pixel, relative to the cursor's home at 320, 240.
  draw(newProjections);
  // The solar-system bodies follow the last catalog index, Jupiter being the fourth. A plot state
  // above zero is the body's place in the plotted lists, so it has to be checked before it is used
  // as an index.
  const int jupiter = plotCache.plotState[size_t(n + 4)];
  ASSERT_GT(jupiter, 0) << "Jupiter is on this chart";
  const int jx = plotCache.plottedX[size_t(jupiter)], jy = plotCache.plottedY[size_t(jupiter)];
  // In the menu, motion steps the pointer like the arrow keys and the left button chooses.
  run("{MOUSE " + std::to_string(jx - 320) + " " + std::to_string(jy - 240) + "}{SHOT moved}{LCLICK}{SHOT panel}{ESC}"
      "{RCLICK}{MOUSE 0 11}{SHOT pointer}{LCLICK}{SHOT replot}");
  EXPECT_EQ(viewState.cursorX, 320) << "the replot homes the cursor";
  // The panel was placed while the cursor stood on Jupiter, but the replot has since sent the
  // cursor home. The cursor is put back just long enough to ask for the placement, and the view is
  // then restored for the checks that follow.
  const PanelPlace at = [&] {
    ViewState saved = viewState;
    viewState.cursorX = int16_t(jx);
    viewState.cursorY = int16_t(jy);
    const PanelPlace p = panelPlacement(9, 13);
    viewState = saved;
    return p;
  }();
  const Shot panel = shot("panel");
  EXPECT_EQ(panel.from(at.top, at.left).substr(0, 7), "Jupiter");
  EXPECT_EQ(panel.from(at.top + 1, at.left).substr(0, 12), "Solar System");
  // Eleven units of downward motion make one step, from row 7 to row 8, which is R; the left click
  // then runs it.
  EXPECT_EQ(pointerRow(shot("pointer")), 8);
  // "R" replotted the chart at Jupiter: it is now at the centre.
  const Equatorial j{catalog.rightAscension[size_t(n + 4)], std::asin(catalog.sinDeclination[size_t(n + 4)])};
  // The catalog keeps the sine of the declination, so the angle has to be recovered with asin
  // before it can be compared with the centre of the view.
  EXPECT_NEAR(viewState.centreRA, j.rightAscension, 1e-6);
  EXPECT_NEAR(viewState.centreDec, j.declination, 1e-6);
  // The replot builds the plotted list anew, so Jupiter's place in it is read again instead of
  // reusing the earlier one.
  const int now = plotCache.plotState[size_t(n + 4)];
  ASSERT_GT(now, 0);
  EXPECT_EQ(plotCache.plottedX[size_t(now)], 320);
  EXPECT_EQ(plotCache.plottedY[size_t(now)], 240);
  const std::vector<CommandRecord>& log = commandLog();
  ASSERT_FALSE(log.empty());
  // A command chosen in the menu is logged under the key that opened the menu, with the action of
  // the choice: here Esc with the 1 of R. Looking for R with actionsOf would not find it.
  EXPECT_EQ(log.back().key, "\x1B") << "the right button is Esc";
  EXPECT_EQ(log.back().action, 1);
}

TEST_F(Commands, EveryDisplayModeShowsTheMenuPanelAndQuestions) {
  struct Mode {
    int mode;
    const char* adapter;
  } const modes[] = {{12, "vga"}, {9, "ega"}, {8, "ega64"}, {2, "cga"}, {3, "herc"}};
  // Each pass uses the same snapshot names, so its pictures have to be read before the next mode
  // starts.
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.adapter);
    start(m.mode, m.adapter);
    // The animation moves the bodies in the catalog itself. The last twelve designations and the
    // Moon's right ascension are kept here and compared exactly after quitting, so a value that is
    // only nearly restored fails.
    const std::vector<int32_t> before(catalog.designation.end() - 12, catalog.designation.end());
    const float moonRA = catalog.rightAscension[size_t(catalog.slot(10))];
    run("{ESC}{SHOT menu}{ESC}FSIRIUS{ENTER}{WAIT 2}{ENTER}{SHOT panel}{ESC}A{ENTER}YY{WAIT 1}x{SHOT quit}Y");
    const Shot menu = shot("menu");
    // Column 14 skips the four frame characters and the blank that start at column 9.
    EXPECT_EQ(menu.from(5, 14).substr(0, 12), "Stellaro 3.0");
    EXPECT_EQ(menu.from(21, 9).substr(0, 17), " S: Status screen");
    EXPECT_EQ(menu.from(22, 13), "Enter Command: _");
    bool sirius = false;
    const Shot panel = shot("panel");
    // Where the panel lands depends on the mode and the cursor, so every row up to 25 is searched.
    // Asking for a row the screen does not have gives an empty string.
    for (int r = 1; r <= 25; ++r) sirius |= panel.row(r).find("SIRIUS") != std::string::npos;
    EXPECT_TRUE(sirius) << "the panel's proper name";
    EXPECT_EQ(shot("quit").from(23, 4), "Quit animation? _");
    EXPECT_EQ(std::vector<int32_t>(catalog.designation.end() - 12, catalog.designation.end()), before);
    EXPECT_EQ(catalog.rightAscension[size_t(catalog.slot(10))], moonRA);
  }
}

TEST_F(Commands, QuestionMarkAndUnknownKeys) {
  start();
  run("?{SHOT about}{ENTER}X{SHOT after}");
  EXPECT_TRUE(saw("Stellaro    Version 3.0"));
  EXPECT_EQ(beeps(), 1u) << "X is no command";
  EXPECT_EQ(actionsOf('X'), std::vector<int16_t>{0});
}

// ---- the field ---------------------------------------------------------------------------

TEST(Zoom, WidthsStayOnTheLadder) {
  std::vector<float> down, up;
  // The new width is assigned inside the call, so the list holds every width reached but not the
  // starting one. The loops end only if zoomStep really gets to 1 and to 270; a step that stuck in
  // between would hang the test.
  for (float f = 90; f > 1;) down.push_back(f = zoomStep(f, false));
  for (float f = 1; f < 270;) up.push_back(f = zoomStep(f, true));
  EXPECT_EQ(down, (std::vector<float>{75, 60, 45, 30, 25, 20, 15, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(up, (std::vector<float>{2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 45, 60, 75, 90, 120, 150, 180,
                                    210, 240, 270}));
  // At either end of the ladder a further step gives the same width back.
  EXPECT_EQ(zoomStep(1, false), 1);
  EXPECT_EQ(zoomStep(270, true), 270);
}

TEST_F(Commands, ZoomShowsTheNewFieldBeforeDrawingIt) {
  start();
  // Two steps left go from 180 through 150 to 120. The first Enter accepts the width and shows the
  // outline on the old chart; the second draws the new one.
  run("Z{LEFT}{SHOT box}{LEFT}{ENTER}{SHOT preview}{ENTER}{SHOT zoomed}");
  const Shot box = shot("box");
  EXPECT_EQ(box.from(9, 8), "Current field is 180 \u00B0  \u25C4\u2550\u2550\u2550\u2550\u2550\u25BA");
  EXPECT_EQ(box.from(10, 8), "New field:       150 \u00B0");
  EXPECT_EQ(box.from(11, 8), "Use arrow keys, press Enter");
  // 120 of 180 degrees at the wide-field factor 1.28: a red outline 2 x 167 by 2 x 125.
  const Shot preview = shot("preview");
  // Half the screen's width, 320, times 120/180 and divided by 1.28 gives 166.7, rounded to 167;
  // half its height, 240, gives 125 in the same way.
  EXPECT_TRUE(preview.is(320 - 167, 240, 4));
  EXPECT_TRUE(preview.is(320 + 167, 240, 4));
  EXPECT_TRUE(preview.is(320, 240 - 125, 4));
  EXPECT_TRUE(preview.is(320, 240 + 125, 4));
  EXPECT_EQ(preview.from(24, 30), "New field - press Enter");
  EXPECT_EQ(viewState.fieldWidth, 120);
  // The line style follows the field: 0x8888 sets one bit in four at 120 degrees, where 0xAAAA
  // sets every other bit at 180.
  EXPECT_EQ(displayOptions.lineStyle, 0x8888);
  EXPECT_EQ(actionsOf('Z'), std::vector<int16_t>{1});
  EXPECT_FALSE(shot("zoomed").is(320 - 167, 240, 4));
}

TEST_F(Commands, ZoomCancelledOrUnchangedKeepsTheChart) {
  start();
  // The second Z goes up to 210 and back to 180 before Enter. Accepting the width already in use
  // counts as no change: there is no preview and the action is 0, as after Esc.
  run("{SHOT chart}Z{LEFT}{LEFT}{ESC}{SHOT cancelled}Z{RIGHT}{LEFT}{ENTER}{SHOT same}");
  EXPECT_TRUE(shot("cancelled").samePicture(shot("chart")));
  EXPECT_TRUE(shot("same").samePicture(shot("chart")));
  EXPECT_EQ(viewState.fieldWidth, 180);
  EXPECT_EQ(displayOptions.lineStyle, 0xAAAA);
  EXPECT_EQ(actionsOf('Z'), (std::vector<int16_t>{0, 0}));
}

TEST_F(Commands, ZoomByMuchOrAtTheCursorHasNoPreview) {
  start();
  // 270 down to 5 is a factor of 54: straight to the new chart.
  run("Z{PGUP}{ENTER}Z{PGDN}{ENTER}{SHOT five}");
  EXPECT_EQ(viewState.fieldWidth, 5);
  EXPECT_EQ(shot("five").from(24, 30), "");
  EXPECT_EQ(actionsOf('Z'), (std::vector<int16_t>{1, 1}));
  // This has to be asked before the next run, which clears the collected box lines.
  EXPECT_FALSE(saw("Zoom in at cursor location?")) << "never asked at home";

  // On a star, away from home, the zoom offers to centre on it.
  run("Z{HOME}{ENTER}FSIRIUS{ENTER}Z{LEFT}{ENTER}{SHOT ask}Y{SHOT atSirius}");
  const FoundEntry sirius = findByDesignation(parseDesignation("Alpha", "CMA").code, catalog.lastCatalogIndex);
  ASSERT_TRUE(sirius.found);
  EXPECT_EQ(shot("ask").from(11, 8), "Zoom in at cursor location? _");
  // One step down from the 180 that Home chose. After Y the chart is drawn at once, without the
  // outline and its second Enter.
  EXPECT_EQ(viewState.fieldWidth, 150);
  EXPECT_EQ(viewState.centreRA, sirius.ra);
  EXPECT_NEAR(viewState.centreDec, sirius.dec, 1e-6);
  const int s = plotCache.plotState[size_t(sirius.index)];
  ASSERT_GT(s, 0);
  EXPECT_EQ(plotCache.plottedX[size_t(s)], 320);
  EXPECT_EQ(plotCache.plottedY[size_t(s)], 240);
}

// ---- magnitude, overhead view -------------------------------------------------------------

TEST_F(Commands, MagnitudeFilter) {
  // The limit is kept in tenths of a magnitude, so typing 3 stores 30. Of the four M commands only
  // the last changes it: an empty entry, Esc and the 5.5 already in force all give action 0.
  start();
  run("{SHOT chart}M{SHOT box}{ENTER}{SHOT kept}M{ESC}M5.5{ENTER}M25{ENTER}{SHOT refused}3{ENTER}{SHOT bright}");
  const Shot box = shot("box");
  EXPECT_EQ(box.from(9, 8), "Current magnitude limit is 5.5");
  EXPECT_EQ(box.from(10, 8), " Bright \u25C4 0,1,..,19,20 \u25BA Dim");
  EXPECT_EQ(box.from(11, 8), "Enter new magnitude limit: ___");
  EXPECT_TRUE(shot("kept").samePicture(shot("chart")));
  EXPECT_EQ(beeps(), 1u) << "25 is beyond 20";
  EXPECT_EQ(shot("refused").from(11, 8), "Enter new magnitude limit: ___");
  EXPECT_EQ(displayOptions.magnitudeLimit, 30);
  EXPECT_EQ(actionsOf('M'), (std::vector<int16_t>{0, 0, 0, 2}));
  EXPECT_LT(shot("bright").count(15) + shot("bright").count(7), shot("chart").count(15) + shot("chart").count(7));

  // Every limit the filter can hold survives an empty entry (5.7 is 57 tenths).
  for (int16_t limit = 0; limit <= 200; ++limit) {
    displayOptions.magnitudeLimit = limit;
    // Starts at a value the filter is not expected to return, so that a script running out before
    // the filter is done fails the check instead of passing as 0.
    int16_t action = -1;
    runWith("{ENTER}", [&] { action = magnitudeFilter(); });
    ASSERT_EQ(action, 0) << limit;
    ASSERT_EQ(displayOptions.magnitudeLimit, limit);
  }
}

TEST_F(Commands, OverheadViewReturnsToTheZenith) {
  start();
  // The centre at the start is the zenith for the observer's instant. The script then changes the
  // field, the centre and the magnitude limit, so that O has all three to put back; answering N to
  // the clock keeps the instant, and so the exact same centre.
  const float ra = viewState.centreRA, dec = viewState.centreDec;
  run("Z{LEFT}{ENTER}{ENTER}FSIRIUS{ENTER}R{WAIT 1}{SHOT sirius}M3{ENTER}O{SHOT ask}N{SHOT ask2}Y{SHOT overhead}");
  EXPECT_EQ(shot("ask").from(12, 16), "Change to current DOS date and time? _");
  EXPECT_EQ(shot("ask2").from(12, 16), "Change to current DOS date and time? N");
  EXPECT_EQ(shot("ask2").from(13, 16), "Change magnitude limit to 5.5 ? _");
  EXPECT_EQ(viewState.centreRA, ra);
  EXPECT_EQ(viewState.centreDec, dec);
  EXPECT_EQ(viewState.fieldWidth, 180);
  EXPECT_EQ(displayOptions.magnitudeLimit, 55);
  EXPECT_EQ(displayOptions.lineStyle, 0xAAAA);
  EXPECT_EQ(actionsOf('O'), std::vector<int16_t>{1});
  EXPECT_EQ(observerSettings.date, "12-22-2026 ");

  // The DOS date and time of the machine.
  clock = "2027-03-01 04:15:30";
  run("OYN");
  EXPECT_EQ(observerSettings.date, "03-01-2027 ");
  // The time is held in hours: 04:15:30 is 4 + 15.5 / 60, about 4.258, and one second either way
  // is allowed.
  EXPECT_NEAR(observerSettings.localTime, 4 + 15.5 / 60, 1.0 / 3600);
  EXPECT_EQ(catalog.planetsComputed, -1);
}

// ---- display toggles --------------------------------------------------------------------

TEST_F(Commands, LabelsAndTagsAreAddedToTheChartAndRemovedByARedraw) {
  start();
  // Both start switched off, so that the first L and the first T add to the chart in place with
  // action 0. Switching off cannot be done by drawing over, hence the redraw, action 2, on the
  // second press.
  displayOptions.showLabels = 0;
  displayOptions.showTags = 0;
  run("{SHOT bare}L{SHOT labels}T{SHOT tags}L{SHOT noLabels}T{SHOT again}");
  const Shot bare = shot("bare"), labels = shot("labels"), tags = shot("tags");
  EXPECT_EQ(actionsOf('L'), (std::vector<int16_t>{0, 2}));
  EXPECT_EQ(actionsOf('T'), (std::vector<int16_t>{0, 2}));
  // Switched on, only label (cyan) and tag (line colour) pixels are added to the chart.
  size_t added = 0, addedTags = 0;
  // The snapshots are compared in the order they were taken: labels against the bare chart, then
  // tags against the chart with labels. Any changed pixel in another colour means that something
  // already drawn was damaged.
  for (size_t i = 0; i < bare.frame.rgb.size(); ++i) {
    if (labels.frame.rgb[i] != bare.frame.rgb[i]) {
      ++added;
      EXPECT_EQ(labels.frame.rgb[i], kColours[3]) << i;
    }
    if (tags.frame.rgb[i] != labels.frame.rgb[i]) {
      ++addedTags;
      EXPECT_EQ(tags.frame.rgb[i], kColours[8]) << i;
    }
  }
  // Without these lower bounds the loop would also pass if nothing had been drawn at all.
  EXPECT_GT(added, 500u);
  EXPECT_GT(addedTags, 300u);
  EXPECT_TRUE(shot("again").samePicture(bare)) << "both off: the chart as it was";
}

TEST_F(Commands, LinesDeepSkyAndPlanetsToggleByRedraw) {
  start();
  const int n = catalog.lastCatalogIndex;
  // Planets are off and marked as not computed, and the Moon is given a false right ascension. P
  // therefore has to compute the positions before it draws, or the Moon would turn up in the wrong
  // place.
  displayOptions.showPlanets = 0;
  catalog.planetsComputed = 0;
  catalog.rightAscension[size_t(n + 10)] = 0;   // stale until the planets are computed
  run("{SHOT chart}N{SHOT noDeepSky}P{SHOT planets}C{SHOT noLines}");
  EXPECT_EQ(actionsOf('N'), std::vector<int16_t>{2});
  EXPECT_EQ(actionsOf('P'), std::vector<int16_t>{2});
  EXPECT_EQ(actionsOf('C'), std::vector<int16_t>{2});
  EXPECT_EQ(displayOptions.showDeepSky, 0);
  EXPECT_EQ(displayOptions.showPlanets, -1);
  EXPECT_EQ(displayOptions.showLines, 0);
  EXPECT_EQ(catalog.planetsComputed, -1) << "P computed the planets first";
  // Messier objects are filled in light magenta; none are left.
  EXPECT_GT(shot("chart").count(13), 0u);
  EXPECT_EQ(shot("noDeepSky").count(13), 0u);
  // The Moon, lit white, is back where the observer's instant puts it.
  const int moon = plotCache.plotState[size_t(n + 10)];
  ASSERT_GT(moon, 0);
  const int mx = plotCache.plottedX[size_t(moon)], my = plotCache.plottedY[size_t(moon)];
  // Counts white pixels in the 11 by 11 square around the Moon's place. That place comes from the
  // last chart but holds for the earlier snapshots too, since the toggles do not move the view.
  auto litPixels = [&](const Shot& s) {
    int lit = 0;
    for (int y = my - 5; y <= my + 5; ++y)
      for (int x = mx - 5; x <= mx + 5; ++x) lit += s.is(x, y, 15);
    return lit;
  };
  EXPECT_GT(litPixels(shot("planets")), 40) << "the Moon, near full";
  EXPECT_EQ(litPixels(shot("noDeepSky")), 0);
  EXPECT_LT(shot("noLines").count(8), shot("planets").count(8) / 2);
}

// ---- panning ----------------------------------------------------------------------------

// Pans go along the equator of date and towards the pole of date.
TEST_F(Commands, CtrlArrowsPanWhateverTheLocks) {
  start();
  const Spherical c = viewCentreOfDate();
  // A pan sideways is the field divided by 2.5, a pan up or down a third of it: 72 and 60 degrees
  // for the field of 180.
  const double east = 180 * kPi / 180 / 2.5f, north = 180 * kPi / 180 / 3;
  run("{CTRL+LEFT}");
  EXPECT_NEAR(viewCentreOfDate().longitude, c.longitude + east, 1e-6);
  EXPECT_NEAR(viewCentreOfDate().latitude, c.latitude, 1e-9);
  // The view stands one step east of the start, so two steps back leave it one step west.
  // Longitudes run from 0 to a full turn, so a negative expectation is wrapped.
  run("{CTRL+RIGHT}{CTRL+RIGHT}");
  double expected = c.longitude - east;
  if (expected < 0) expected += kTwoPi;
  EXPECT_NEAR(viewCentreOfDate().longitude, expected, 1e-5);
  // Num Lock on: Ctrl and the keypad arrows still pan, and so do Ctrl and the grey ones.
  run("{NUMLOCK}{CTRL+KPDOWN}");
  EXPECT_NEAR(viewCentreOfDate().latitude, c.latitude - north, 1e-9);
  // From one step below the start, the first pan returns to the starting latitude and the second
  // would pass 90 degrees, about 40 + 60 at Denver. It is cut short at the pole but still counts
  // as a move, so nothing beeps.
  run("{CTRL+UP}{CTRL+KPUP}");
  EXPECT_EQ(viewCentreOfDate().latitude, double(kHalfPi)) << "stopped at the pole";
  EXPECT_EQ(beeps(), 0u);
  // Already at the pole, the pan has nowhere to go and beeps. The second Num Lock turns the lock
  // off again.
  run("{CTRL+KPUP}{NUMLOCK}");
  EXPECT_EQ(beeps(), 1u) << "no further north";
  EXPECT_EQ(viewCentreOfDate().latitude, double(kHalfPi));
}

TEST_F(Commands, EnterOnACompassLetterPansTowardsItAndKeepsTheCursor) {
  start();
  const double ra = viewCentreOfDate().longitude;
  // Eleven big steps left bring the cursor to the left edge, onto the E.
  run("44444444444{ENTER}{WAIT 1}{SHOT east}");
  // Unlike a replot with R, which homes the cursor, this pan leaves it on the letter, so that
  // Enter can be pressed again to go on in the same direction.
  EXPECT_EQ(viewState.cursorX, 4);
  EXPECT_EQ(viewState.cursorY, 240);
  double expected = ra + 180 * kPi / 180 / 2.5f;
  if (expected > kTwoPi) expected -= kTwoPi;
  EXPECT_NEAR(viewCentreOfDate().longitude, expected, 1e-6);
  // The new chart's cursor box is drawn there, at the letter.
  EXPECT_TRUE(shot("east").is(1, 240, 8));
  // The sides of the cursor box stand three pixels from its centre: 4 - 3 = 1 and 4 + 3 = 7.
  EXPECT_TRUE(shot("east").is(7, 240, 8));
  // Keypad 5 brings the cursor home; at the N, Enter pans north.
  run("{KP5}888888888888{ENTER}{WAIT 1}");
  EXPECT_EQ(viewState.cursorX, 320);
  EXPECT_EQ(viewState.cursorY, 4);
  EXPECT_GT(viewState.centreDec, 0.0f);
}

// ---- the object under the cursor --------------------------------------------------------

TEST_F(Commands, EnterShowsTheObjectUnderTheCursorAndPutsTheChartBack) {
  start();
  run("FSIRIUS{ENTER}{WAIT 2}{SHOT found}{ENTER}{SHOT panel}{ESC}{SHOT closed}");
  // Taken between the two runs, while the cursor is still on Sirius; the next script sends it home
  // and the placement would no longer match the snapshot.
  const PanelPlace at = panelPlacement(9, 13);
  run("{KP5}{ENTER}{SHOT nothing}{ENTER}", keepDrawing);
  const Shot panel = shot("panel");
  EXPECT_EQ(panel.from(at.top, at.left).substr(0, 13), "Alpha     CMa");
  EXPECT_EQ(panel.from(at.top + 1, at.left).substr(0, 6), "SIRIUS");
  EXPECT_EQ(panel.from(at.top + 2, at.left).substr(0, 13), "Mag      -1.5");
  EXPECT_EQ(panel.from(at.top + 3, at.left).substr(0, 5), "RA   ");
  EXPECT_EQ(panel.from(at.top + 7, at.left).substr(0, 7), "Rises  ");
  EXPECT_TRUE(shot("closed").samePicture(shot("found")));
  EXPECT_TRUE(saw("No star or object")) << "nothing at home";
  for (const CommandRecord& r : commandLog()) EXPECT_EQ(r.action, 0) << "nothing redrew the chart";
}

TEST_F(Commands, PickUpPrefersTheObjectFoundLastThenThePlottingOrder) {
  start();
  draw(newProjections);
  PlotCache& pc = plotCache;
  // Three plotted objects crowd a point that nothing else is near; the cursor sits
  // three pixels beside it.
  const int x = 10, y = 470;
  // Makes sure that no object from the fourth on is within eight pixels of the point in both
  // directions, so that only the three moved there can be picked up. The plotted lists count from
  // 1.
  for (int e = 4; e <= pc.plottedCount; ++e)
    ASSERT_FALSE(std::abs(pc.plottedX[size_t(e)] - x) < 8 && std::abs(pc.plottedY[size_t(e)] - y) < 8);
  for (int e = 1; e <= 3; ++e) {
    pc.plottedX[size_t(e)] = x;
    pc.plottedY[size_t(e)] = y;
  }
  auto nameOf = [](int index) {
    ObjectData o;
    EXPECT_TRUE(objectData(index, true, o));
    return o.name;
  };
  viewState.cursorX = x + 3;
  viewState.cursorY = y - 3;
  ObjectData o;
  // start() has cleared the command state, so no earlier find takes precedence yet and the
  // plotting order decides.
  ASSERT_TRUE(objectAtCursor(o));
  EXPECT_EQ(o.name, nameOf(pc.plottedIndex[1])) << "the first plotted";
  commandState.lastFound = pc.plottedIndex[3];
  ASSERT_TRUE(objectAtCursor(o));
  EXPECT_EQ(o.name, nameOf(pc.plottedIndex[3])) << "the one Find found last";
  // Only the horizontal distance grows, from three pixels to four; the vertical one stays at
  // three. One direction out of reach is enough to miss, even for the object found last.
  viewState.cursorX = x + 4;
  EXPECT_FALSE(objectAtCursor(o)) << "four pixels is too far";
}

}  // namespace
}  // namespace cmdtest
