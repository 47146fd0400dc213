// SPDX-License-Identifier: GPL-3.0-or-later
// The sky as the program shows it, end to end: at Rome in 44 B.C., Babylon in 1500 B.C.,
// the North Pole (as far north as the place entry goes) and Denver today, the date and time
// typed on the status screen, the overhead chart plotted, a bright star found by name and
// its panel opened. The star's symbol must sit within a pixel of where a rigorous alt/az
// projection (tests/vespra_chart/sky_reference.h, from ERFA) puts it, and the panel's
// altitude and azimuth within 2' of the reference's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "tests/vespra_chart/sky_reference.h"
#include "tests/vespra_e2e/vespra_run.h"
#include "vespra/astro/calendar.h"
#include "vespra/astro/clocktime.h"
#include "vespra/startup/designation.h"

namespace vespra_e2e {
namespace {

namespace fs = std::filesystem;

// The standard 16 colours of the VGA palette.
constexpr uint32_t kColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// A star of the shipped catalog files, found by its proper name.
struct Star {
  std::string name;
  skyref::Place j2000;
  double motionRA = 0, motionDec = 0;
  int magnitude = 0, colour = 0;
};

Star starNamed(const std::string& name) {
  const fs::path data = fs::path(STELLARO_SOURCE_DIR) / "data";
  const std::string db = readFile(data / "VESPRA.DB"), names = readFile(data / "NAMES.DB"),
                    motions = readFile(data / "MOTIONS.DB");
  for (size_t at = 0; at + 26 <= names.size(); at += 26) {
    if (names.compare(at, name.size(), name) != 0) continue;
    const int32_t code = vespra::parseDesignation(names.substr(at + 13, 8), names.substr(at + 21, 3)).code;
    for (size_t i = 0; (i + 1) * 14 <= db.size(); ++i) {
      int32_t c;
      std::memcpy(&c, db.data() + i * 14, 4);
      if (c != code) continue;
      float ra, sinDec, m[2];
      std::memcpy(&ra, db.data() + i * 14 + 6, 4);
      std::memcpy(&sinDec, db.data() + i * 14 + 10, 4);
      std::memcpy(m, motions.data() + i * 8, 8);
      return {name, {ra, std::asin(double(sinDec))}, m[0], m[1], int(uint8_t(db[i * 14 + 4])) - 60, int(uint8_t(db[i * 14 + 5]))};
    }
  }
  ADD_FAILURE() << "no star " << name;
  return {};
}

struct Chart {
  const char* name;
  const char* date;            // typed
  const char* time;
  float latitude, westLongitude, zone;
};

// Lines, deep-sky objects, tags and labels off, so that the stars' symbols stand alone.
std::string configFile(const char* latitude, const char* longitude, const char* zoneName, const char* zone) {
  return std::string("X\r\n") + latitude + "\r\n" + longitude + "\r\n" + zoneName + "\r\n" + zone +
         "\r\n 0 \r\n 0 \r\n-1 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n 8 \r\n";
}

// The shown "Alt    ###.##" or "Azm    ###.##" of a panel's text.
double panelValue(const std::string& text, const std::string& label) {
  const size_t at = text.find(label + "    ");
  if (at == std::string::npos) return NAN;
  return std::stod(text.substr(at + label.size() + 4, 6));
}

// Where on the chart (VGA, 640 x 480, the 180-degree overhead view) the centre of a bright
// star's 3 x 3 block of its colour is, searched around a pixel; (-1, -1) when none.
std::pair<int, int> blockNear(const pc::Frame& f, int x0, int y0, uint32_t rgb) {
  auto is = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < f.width && y < f.height && f.rgb[size_t(y) * size_t(f.width) + size_t(x)] == rgb;
  };
  for (int r = 0; r <= 3; ++r)
    for (int y = y0 - r; y <= y0 + r; ++y)
      for (int x = x0 - r; x <= x0 + r; ++x) {
        bool block = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) block = block && is(x + dx, y + dy);
        if (block) return {x, y};
      }
  return {-1, -1};
}

TEST(VespraSky, TheTableOfCharts) {
  const Chart charts[] = {
      {"Rome, 44 B.C.", "03-15-44B", "21:00", 41.9f, -12.5f, 1},
      {"Babylon, 1500 B.C.", "06-21-1500B", "22:00", 32.54f, -44.42f, 3},
      {"North Pole", "12-22-2026", "12:00", 89.0f + 59.0f / 60 + 59.0f / 3600, 0.0f, 0},
      {"Denver, today", "12-22-2026", "21:30", 39.7392f, 104.9903f, -7},
  };
  // The place and zone as VESPRA.CFG holds them (packed degrees, west positive).
  const std::string files[] = {configFile(" 41.54 ", "-12.3 ", "GMT+1", " 1 "),
                               configFile(" 32.3224 ", "-44.2512 ", "GMT+3", " 3 "),
                               configFile(" 89.5959 ", " 0 ", "GMT", " 0 "),
                               configFile(" 39.4421 ", " 104.5925 ", "MST", "-7 ")};
  const char* const candidates[] = {"SIRIUS", "ARCTURUS", "VEGA", "CAPELLA", "RIGEL", "PROCYON",
                                    "BETELGEUSE", "ALTAIR", "ALDEBARAN", "ANTARES", "SPICA", "POLLUX",
                                    "DENEB", "REGULUS"};
  // The chart's scale, as the program works it for 180 degrees in 640 pixels.
  const double projScale = 640.0f / (1.28f * 180.0f * 0.01745329f);
  for (size_t k = 0; k < std::size(charts); ++k) {
    const Chart& c = charts[k];
    SCOPED_TRACE(c.name);
    const vespra::CalendarDate d = vespra::parseDate(c.date);
    double day = vespra::dayNumberFromDate(d.day, d.month, d.year);
    float ut = vespra::parseClockTime(std::string(c.time) + ":00");
    vespra::localToUniversal(ut, day, c.zone);
    day += ut / 24.0;
    const double lst = skyref::localSidereal(day, c.westLongitude, false);
    // The brightest of the candidates well up in the sky.
    Star star;
    skyref::AltAz at;
    for (const char* name : candidates) {
      const Star s = starNamed(name);
      const skyref::AltAz h = skyref::horizontal(skyref::starOfDate(s.j2000, s.motionRA, s.motionDec, day), lst, c.latitude);
      if (h.alt > 25 * ERFA_DD2R && h.alt < 80 * ERFA_DD2R && (star.name.empty() || s.magnitude < star.magnitude)) {
        star = s;
        at = h;
      }
    }
    ASSERT_FALSE(star.name.empty());

    VespraRun run;
    writeFile(run.home() / "VESPRA.CFG", files[k]);
    const RunResult r = run.start(std::string(" D") + c.date + "{ENTER}T" + c.time + "{ENTER}P{WAIT 1}{SHOT chart}F" + star.name +
                                  "{ENTER}{WAIT 2}{ENTER}{SHOT panel}");
    ASSERT_FALSE(r.timedOut);
    ASSERT_EQ(r.status, 0);

    const skyref::Pixel meant = skyref::zenithChartPixel(at, projScale, 320, 240, 1.0);
    const auto [x, y] = blockNear(run.picture("chart"), int(std::lround(meant.x)), int(std::lround(meant.y)),
                                  kColours[star.colour]);
    EXPECT_LE(std::fabs(x - meant.x), 1.0) << star.name << " at " << x << "," << y << " for " << meant.x << "," << meant.y;
    EXPECT_LE(std::fabs(y - meant.y), 1.0) << star.name;

    const std::string panel = run.text("panel");
    ASSERT_NE(panel.find(star.name), std::string::npos) << panel;
    EXPECT_NEAR(panelValue(panel, "Alt"), at.alt / ERFA_DD2R, 2.0 / 60) << star.name;
    EXPECT_NEAR(panelValue(panel, "Azm"), at.az / ERFA_DD2R, 2.0 / 60) << star.name;
    const std::string where = x < 0 ? std::string("no symbol within 3 px")
                                    : std::to_string(x - meant.x).substr(0, 5) + ", " + std::to_string(y - meant.y).substr(0, 5) + " px";
    std::printf("| %s | %s | %s | Alt %+.2f' Azm %+.2f' |\n", c.name, star.name.c_str(), where.c_str(),
                (panelValue(panel, "Alt") - at.alt / ERFA_DD2R) * 60, (panelValue(panel, "Azm") - at.az / ERFA_DD2R) * 60);
  }
}

}  // namespace
}  // namespace vespra_e2e
