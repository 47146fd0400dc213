// SPDX-License-Identifier: GPL-3.0-or-later
// Absurd numbers in the settings or the planet file end in a chart, never in a hang or an
// undefined conversion. Each case runs in a child process under a watchdog; this suite is
// built with float-to-integer and integer overflow checks that trap, so an undefined
// conversion ends the child with a signal as a hang does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cmath>
#include <string>

#include "tests/support/sky.h"
#include "vespra/astro/angles.h"
#include "vespra/astro/clocktime.h"
#include "vespra/platform/basictext.h"

namespace {

using namespace vespra;

constexpr float huge = 1E12f;
const float infinite = float(1E39);   // what a typed 1E39 becomes as a single
const float nan = std::nanf("");

struct Case {
  const char* what;
  void (*spoil)(ObserverSettings&, CatalogTables&);
};

// planet p, value d of the planet file
float& element(CatalogTables& c, int p, int d) { return c.planetElements[size_t((p - 1) * 23 + d - 1)]; }

const Case cases[] = {
    {"longitude 1E12", [](ObserverSettings& o, CatalogTables&) { o.longitude = huge; }},
    {"longitude -1E12", [](ObserverSettings& o, CatalogTables&) { o.longitude = -huge; }},
    {"longitude 1E39", [](ObserverSettings& o, CatalogTables&) { o.longitude = infinite; }},
    {"latitude 1E12", [](ObserverSettings& o, CatalogTables&) { o.latitude = huge; }},
    {"latitude 1E39", [](ObserverSettings& o, CatalogTables&) { o.latitude = infinite; }},
    {"latitude -1E39", [](ObserverSettings& o, CatalogTables&) { o.latitude = -infinite; }},
    {"latitude not a number", [](ObserverSettings& o, CatalogTables&) { o.latitude = nan; }},
    {"zone 1E12", [](ObserverSettings& o, CatalogTables&) { o.zoneOffset = huge; }},
    {"zone -1E12", [](ObserverSettings& o, CatalogTables&) { o.zoneOffset = -huge; }},
    {"zone 1E39", [](ObserverSettings& o, CatalogTables&) { o.zoneOffset = infinite; }},
    {"zone not a number", [](ObserverSettings& o, CatalogTables&) { o.zoneOffset = nan; }},
    {"clock time 1E12", [](ObserverSettings& o, CatalogTables&) { o.localTime = huge; }},
    {"clock time 1E39", [](ObserverSettings& o, CatalogTables&) { o.localTime = infinite; }},
    {"date 99-99-9999", [](ObserverSettings& o, CatalogTables&) { o.date = "99-99-9999 "; }},
    {"date 00-00-0000B", [](ObserverSettings& o, CatalogTables&) { o.date = "00-00-0000B"; }},
    {"all of them at once",
     [](ObserverSettings& o, CatalogTables&) { o.latitude = o.longitude = o.zoneOffset = o.localTime = infinite; }},
    // What the loader lets through: a finite angle, however far out.
    {"Mars's mean longitude 1E30", [](ObserverSettings&, CatalogTables& c) { element(c, 4, 1) = 1E30f; }},
    {"Pluto's mean motion 1E30", [](ObserverSettings&, CatalogTables& c) { element(c, 8, 2) = 1E30f; }},
    // What it refuses, should a caller put it there anyway.
    {"Jupiter's eccentricity 1E10", [](ObserverSettings&, CatalogTables& c) { element(c, 5, 9) = 1E10f; }},
    {"Venus's eccentricity not a number", [](ObserverSettings&, CatalogTables& c) { element(c, 2, 9) = nan; }},
};

// The child: the real catalog, the spoilt numbers, the solar system, a whole chart, and the
// settings as the status screen shows them. Exits 0 when the chart has its border.
[[noreturn]] void chartFor(const Case& c) {
  alarm(10);   // a hang ends the child by a signal
  skytest::SkySession s;
  if (!s.start(12)) _exit(2);
  ObserverSettings& o = observerSettings;
  c.spoil(o, catalog);
  const Instant now = currentInstant(o);
  int16_t mode = 0;
  computeSolarSystem(now.dayNumber, now.gst, mode);
  setOverheadView();
  s.draw(newProjections);
  const std::string shown = formatAngle(o.latitude, 2) + formatAngle(o.longitude, 3) +
                            formatClockTime(o.localTime) + localDateTimeText(now.dayNumber, o.zoneOffset) +
                            numberText(o.zoneOffset);
  Platform& p = platform();
  const bool bordered = p.point(0, 0) == 1 && p.point(viewState.W - 1, viewState.H - 1) == 1;
  _exit(bordered && !shown.empty() ? 0 : 1);
}

class AbsurdNumbers : public ::testing::TestWithParam<Case> {};

TEST_P(AbsurdNumbers, EndInAChart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(chartFor(GetParam()), ::testing::ExitedWithCode(0), "") << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Settings, AbsurdNumbers, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c) name += std::isalnum(uint8_t(*c)) ? *c : '_';
                           return name;
                         });

// The conversion every such number goes through.
TEST(IntegerOf, GivesTheNearestLimitAndZeroForNaN) {
  EXPECT_EQ(integerOf<int>(-3.0), -3);
  EXPECT_EQ(integerOf<int>(2147483647.0), 2147483647);
  EXPECT_EQ(integerOf<int>(1E12), 2147483647);
  EXPECT_EQ(integerOf<int>(-double(infinite)), -2147483647 - 1);
  EXPECT_EQ(integerOf<int16_t>(40000.0), 32767);
  EXPECT_EQ(integerOf<int16_t>(-40000.0), -32768);
  EXPECT_EQ(integerOf<int>(nan), 0);
  EXPECT_EQ(integerOf<int64_t>(1E300), INT64_MAX);
}

}  // namespace
