// SPDX-License-Identifier: GPL-3.0-or-later
// The planet animation: its interval entry, the steps and trails over the chart, fast
// mode, stopping, and the chart as it was afterwards.
#include <cstring>

#include "commands_fixture.h"
#include "vespra/main/animation/animation.h"

namespace cmdtest {
namespace {

using namespace vespra;

TEST(AnimationInterval, DecodedFromDaysHoursMinutes) {
  struct Case {
    double typed;
    double days;
    const char* text;
  } const cases[] = {
      {1.0f, 1, "Interval: 1 day"},
      {1.023f, 1 + 2 / 24.0 + 30 / 1440.0, "Interval: 1 day 2 hrs 30 mins"},
      {2, 2, "Interval: 2 days"},
      {0.01f, 1 / 24.0, "Interval: 1 hr"},
      {0.0001f, 1 / 1440.0, "Interval: 1 min"},
      {0.48f, 2, "Interval: 48 hrs"},   // hours beyond 23 count as they come
      {9999, 9999, "Interval: 9999 days"},
      {0.1215f, 12 / 24.0 + 15 / 1440.0, "Interval: 12 hrs 15 mins"},
  };
  for (const Case& c : cases) {
    const AnimationInterval i = decodeInterval(c.typed);
    EXPECT_NEAR(i.days, c.days, 1e-9) << c.typed;
    EXPECT_EQ(intervalText(i), c.text) << c.typed;
  }
}

// The ten solar-system slots, their plot states and the values of date, to compare.
struct Bodies {
  std::vector<int32_t> designation;
  std::vector<int> magnitude, state;
  std::vector<float> ra, sinDec, raOfDate, decOfDate;
  float sun = 0, moon = 0;
  bool operator==(const Bodies&) const = default;
};

Bodies bodies() {
  Bodies b;
  for (int i = 1; i <= 10; ++i) {
    const size_t s = size_t(catalog.slot(i));
    b.designation.push_back(catalog.designation[s]);
    b.magnitude.push_back(catalog.magnitudeCode[s]);
    b.state.push_back(plotCache.plotState[s]);
    b.ra.push_back(catalog.rightAscension[s]);
    b.sinDec.push_back(catalog.sinDeclination[s]);
    b.raOfDate.push_back(catalog.raOfDate[i]);
    b.decOfDate.push_back(catalog.decOfDate[i]);
  }
  b.sun = catalog.sunSemiDiameter;
  b.moon = catalog.moonSemiDiameter;
  return b;
}

class Animation : public Commands {
 protected:
  void SetUp() override {
    Commands::SetUp();
    start();
  }
  // The Moon's place on the chart and how many of its pixels are lit.
  int moonX() const { return plotCache.plottedX[size_t(plotCache.plotState[size_t(catalog.slot(10))])]; }
  int moonY() const { return plotCache.plottedY[size_t(plotCache.plotState[size_t(catalog.slot(10))])]; }
  int lit(const Shot& s, int x, int y) const {
    int n = 0;
    for (int yy = y - 5; yy <= y + 5; ++yy)
      for (int xx = x - 5; xx <= x + 5; ++xx) n += s.is(xx, yy, 15);
    return n;
  }
};

TEST_F(Animation, StepsLeaveTrailsAndTheChartComesBackAsItWas) {
  // Two redraws from the cached projections first, so that the chart before the animation
  // is drawn as the one after it will be.
  run("CC{SHOT before}", newProjections);
  const Bodies saved = bodies();
  const int16_t plotted = plotCache.plottedCount;
  const int mx = moonX(), my = moonY();
  const ObserverSettings observer = observerSettings;
  ASSERT_GT(lit(shot("before"), mx, my), 40);

  run("A{SHOT ask}{ENTER}NY{WAIT 4.5}{SHOT steps}x{SHOT quit}Y{WAIT 1}{SHOT after}", keepDrawing);
  const Shot ask = shot("ask");
  EXPECT_EQ(ask.from(12, 12), "Interval in days, hours, minutes (DDDD.HHMM): _________");
  const Shot steps = shot("steps");
  EXPECT_EQ(steps.from(2, 2).substr(0, 20), "12-27-2026  21:30:00") << "five steps of a day";
  EXPECT_EQ(steps.from(2, 45), "Interval: 1 day");
  // The Moon has moved on, leaving its old disc as a dark trail ring.
  EXPECT_EQ(lit(steps, mx, my), 0);
  EXPECT_GT(steps.count(8), shot("before").count(8));
  EXPECT_EQ(shot("quit").from(23, 4), "Quit animation? _");
  EXPECT_TRUE(saw("Fast animation? _"));
  EXPECT_TRUE(saw("Animate the Moon? _"));

  EXPECT_EQ(actionsOf('A'), std::vector<int16_t>{2});
  EXPECT_EQ(bodies(), saved) << "the bodies are back at the observer's instant";
  EXPECT_EQ(plotCache.plottedCount, plotted) << "the plotted list did not grow";
  EXPECT_EQ(observerSettings.date, observer.date);
  EXPECT_EQ(observerSettings.localTime, observer.localTime);
  EXPECT_TRUE(shot("after").samePicture(shot("before")));
}

TEST_F(Animation, NoGoesOnYesStopsAndTheMoonStaysUnlessAnimated) {
  const int16_t plotted = (draw(newProjections), plotCache.plottedCount);
  const int mx = moonX(), my = moonY();
  const Bodies saved = bodies();
  // Without the Moon its disc becomes a trail mark at once, and stays so.
  run("A{ENTER}NN{SHOT first}x{SHOT quit}N{WAIT 2.5}{SHOT goingOn}xY", redrawCached);
  EXPECT_EQ(lit(shot("first"), mx, my), 0);
  EXPECT_TRUE(shot("first").is(mx, my - 7, 8) || shot("first").is(mx, my + 7, 8)) << "the grey ring of the trail";
  const Shot goingOn = shot("goingOn");
  EXPECT_EQ(goingOn.row(23).find("Quit"), std::string::npos) << "the question has gone";
  EXPECT_GE(goingOn.from(2, 2).substr(0, 10), "12-24-2026");
  EXPECT_EQ(lit(goingOn, mx, my), 0);
  EXPECT_EQ(bodies(), saved);
  EXPECT_EQ(plotCache.plottedCount, plotted);
}

TEST_F(Animation, FastStepsOnlyWhenOffered) {
  draw(newProjections);
  run("A{ENTER}YN{WAIT 1}{SHOT fast}xY", redrawCached);
  const std::string fast = shot("fast").from(2, 2).substr(0, 10);
  EXPECT_GE(fast, "01-05-2027") << "a step a clock tick";
  EXPECT_LE(fast, "01-10-2027");

  // In a field of 5 degrees or less the steps last a second and nothing is asked.
  viewState.fieldWidth = 5;
  run("A{ENTER}N{WAIT 1.5}{SHOT slow}xY", newProjections);
  EXPECT_FALSE(saw("Fast animation?"));
  EXPECT_EQ(shot("slow").from(2, 2).substr(0, 10), "12-24-2026") << "two steps";
}

TEST_F(Animation, CancelledOffOrPastTheLastYear) {
  run("{SHOT chart}A{ESC}{SHOT cancelled}", newProjections);
  EXPECT_TRUE(shot("cancelled").samePicture(shot("chart")));
  EXPECT_EQ(actionsOf('A'), std::vector<int16_t>{0});

  displayOptions.showPlanets = 0;
  run("A{ENTER}", newProjections);
  EXPECT_TRUE(saw("Planets not displayed."));
  EXPECT_TRUE(saw("Use the 'P' command."));
  EXPECT_EQ(actionsOf('A'), (std::vector<int16_t>{0, 0}));

  // Refused intervals are asked again; a step past the year 9999 ends it quietly.
  displayOptions.showPlanets = -1;
  observerSettings.date = "12-25-9999 ";
  const Bodies saved = bodies();
  run("A0.00001{ENTER}10000{ENTER}9999{ENTER}NN{WAIT 1}{SHOT end}", redrawCached);
  EXPECT_EQ(beeps(), 2u);
  EXPECT_EQ(actionsOf('A'), (std::vector<int16_t>{0, 0, 2}));
  EXPECT_EQ(bodies().ra, saved.ra);
  EXPECT_EQ(shot("end").from(2, 45), "") << "the chart was drawn again";
}

}  // namespace
}  // namespace cmdtest
