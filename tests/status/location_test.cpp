// SPDX-License-Identifier: GPL-3.0-or-later
// The place: city lookup in CITIES.DB, the location dialogue and the latitude/longitude
// entry.
#include <cmath>

#include "tests/status/status_fixture.h"
#include "vespra/settings/cities.h"
#include "vespra/settings/location.h"
#include "vespra/startup/datafiles.h"

namespace vespra::testing {
namespace {

// Checks how a place reaches the observer's settings, by city name or by typed coordinates. The
// fixture swaps in a small city file and a made-up old place, so that a test can tell a taken city
// from an untouched setting. lookupCity() searches the file and shows a menu when nothing matches;
// chooseLocation() asks for a name first and the zone afterwards, and enterLatLong() asks for
// coordinates. Keys are queued before the call, because the routine reads them as it runs.
std::string rightAligned(const std::string& s, size_t width) { return std::string(width - s.size(), ' ') + s; }

// A record is 33 + 6 + 1 + 7 + 1 + 7 = 55 characters and a line end, 57 bytes. Coordinates are
// degrees.minutes, so 40.45N is 40 degrees 45 minutes, or 40.75. lat must fit 6 characters and lon
// 7, as rightAligned() subtracts the length from the width in unsigned arithmetic.
std::string cityRecord(const std::string& name, const std::string& lat, const std::string& lon,
                       const std::string& zone) {
  return padded(name, 33) + rightAligned(lat, 6) + " " + rightAligned(lon, 7) + " " + padded(zone, 7) + "\r\n";
}

// A small city file whose names share beginnings, sorted as the real one is.
std::string cityFile() {
  // The signature line is padded to the length of a record, so record n starts at byte 57 * n.
  std::string f = padded(std::string(kCitySignature), 55) + "\r\n";
  f += cityRecord("AAA, TEST", "1.00N", "1.00W", "GMT");
  f += cityRecord("DELHI, INDIA", "28.40N", "77.13E", "GMT+5.5");
  f += cityRecord("DENHAM, AUSTRALIA", "25.55S", "113.32E", "GMT+8");
  f += cityRecord("DENMARK, WI", "44.21N", "87.50W", "CST");
  // A blank sorts before a comma, which puts this ahead of DENVER, CO: "denver" finds this record,
  // and the comma must be typed to get to the other.
  f += cityRecord("DENVER CITY, TX", "32.58N", "102.50W", "CST");
  // Sixth of eleven records, the middle one. Keep it there when adding records, since the "den"
  // lookup counts on the search meeting it first and walking back.
  f += cityRecord("DENVER, CO", "39.45N", "104.59W", "MST");
  f += cityRecord("HILO, HI", "19.43N", "155.05W", "HST");
  f += cityRecord("NEW YORK, NY", "40.45N", "74.00W", "EST");
  f += cityRecord("NOWHERE, XX", "10.00N", "10.00W", "XYZ");
  f += cityRecord("SUVA, FIJI", "18.08S", "180.00E", "GMT+12");
  f += cityRecord("ZZZ, DATELINE", "0.00N", "180.00W", "GMT-12");
  return f;
}

class LocationTest : public StatusTest {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    std::filesystem::remove(root / "data" / "CITIES.DB");
    writeFile(root / "data" / "CITIES.DB", cityFile());
    oldPlace();
  }
  // None of these values occurs in the city file, so a setting that was overwritten shows. The
  // daylight switch is not reset here.
  void oldPlace() {
    ObserverSettings& o = observerSettings;
    o.city = padded("OLD PLACE", 33);
    o.latitude = 12.5f;
    // West counts positive and east negative: 104.59W in the file becomes +104.983, 113.32E
    // becomes -113.533.
    o.longitude = -45.25f;
    o.zoneName = "GMT+3";
    o.zoneOffset = 3;
  }
  float degrees(int d, int m) const { return float(d) + float(m) / 60.0f; }
  void expectOldPlace() {
    const ObserverSettings& o = observerSettings;
    EXPECT_EQ(o.city, padded("OLD PLACE", 33));
    EXPECT_EQ(o.latitude, 12.5f);
    EXPECT_EQ(o.longitude, -45.25f);
    EXPECT_EQ(o.zoneName, "GMT+3");
    EXPECT_EQ(o.zoneOffset, 3);
  }
};

TEST_F(LocationTest, LookupTakesTheFirstMatchInFileOrder) {
  const struct {
    const char* typed;
    // -1 turns daylight time on: EST at -5 comes out as EDT at -4, while HST and GMT+5.5 stay as
    // the file has them.
    int16_t daylight;
    const char* city;
    float latitude, longitude;
    const char* zone;
    float offset;
  } cases[] = {
      // The search lands on DENVER, CO first and walks back to DENHAM.
      {"den", 0, "DENHAM, AUSTRALIA", -degrees(25, 55), -degrees(113, 32), "GMT+8", 8},
      {"denver", 0, "DENVER CITY, TX", degrees(32, 58), degrees(102, 50), "CST", -6},
      {"denver,", 0, "DENVER, CO", degrees(39, 45), degrees(104, 59), "MST", -7},
      {"New York", 0, "NEW YORK, NY", degrees(40, 45), 74, "EST", -5},
      {"new york", -1, "NEW YORK, NY", degrees(40, 45), 74, "EDT", -4},
      {"hilo", -1, "HILO, HI", degrees(19, 43), degrees(155, 5), "HST", -10},
      {"delhi", -1, "DELHI, INDIA", degrees(28, 40), -degrees(77, 13), "GMT+5.5", 5.5f},
      {"nowhere", 0, "NOWHERE, XX", 10, 10, "GMT", 0},
      {"suva", 0, "SUVA, FIJI", -degrees(18, 8), -179.999f, "GMT+12", 12},
      {"zzz", 0, "ZZZ, DATELINE", 0, 179.999f, "GMT-12", -12},
      {"a", 0, "AAA, TEST", 1, 1, "GMT", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    forget();
    observerSettings.daylightTime = c.daylight;
    std::string typed = c.typed;
    // typed carries the name in and the outcome back: empty for a found city, kTryAgain or kLeave
    // for those menu keys, and the text itself after Esc.
    lookupCity("", typed, observerSettings);
    const ObserverSettings& o = observerSettings;
    EXPECT_EQ(typed, "");
    EXPECT_EQ(o.city, padded(c.city, 33));
    EXPECT_NEAR(o.latitude, c.latitude, 1e-4);
    // 180 degrees is pulled in to 179.999 on its own side of the date line; with a margin of
    // 0.0001 a plain 180 would fail.
    EXPECT_NEAR(o.longitude, c.longitude, 1e-4);
    EXPECT_EQ(o.zoneName, c.zone);
    EXPECT_EQ(o.zoneOffset, c.offset);
  }
}

TEST_F(LocationTest, NotFoundMenu) {
  // DENN sorts after DENMARK and before DENVER CITY, which share no more than DEN with it. The 34
  // letters are one more than the name field holds.
  const struct {
    const char* name;
    std::string typed;
    const char* keys;
    std::string after;
  } cases[] = {
      {"try again", "QQQ", "T", kTryAgain},
      {"leave", "QQQ", "L", kLeave},
      {"Esc keeps what was typed", "QQQ", "\x1B", "QQQ"},
      {"a name longer than the field never matches", std::string(34, 'A'), "L", kLeave},
      {"between two names", "DENN", "L", kLeave},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    keys(c.keys);
    std::string typed = c.typed;
    lookupCity("", typed, observerSettings);
    EXPECT_EQ(typed, c.after);
    EXPECT_EQ(textAt(17, 34, 22), "  ** City not found **");
    expectOldPlace();
  }
}

TEST_F(LocationTest, ChooseLocationPaths) {
  const struct {
    const char* name;
    // The first Enter sends the name and the next accepts the zone. Esc at the zone undoes the
    // city already taken and goes back to the name, so a second Esc is needed to leave; L in the
    // menu leaves at once.
    const char* keys;
    bool oldPlace;
    int16_t changed;
  } cases[] = {
      {"a city and its zone", "new york\r\r", false, -1},
      {"Esc in the zone restores and asks again", "new york\r\x1B\x1B", true, 0},
      {"try again, then Esc", "qqq\rT\x1B", true, 0},
      {"Esc in the menu asks again", "qqq\r\x1B\x1B", true, 0},
      {"leave the city unchanged", "qqq\rL", true, 0},
      {"Esc at the prompt", "\x1B", true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    keys(c.keys);
    int16_t changed = 0;
    chooseLocation("", observerSettings, changed);
    EXPECT_TRUE(host.steps.empty());
    EXPECT_EQ(changed, c.changed);
    if (c.oldPlace) {
      expectOldPlace();
    } else {
      EXPECT_EQ(observerSettings.city, padded("NEW YORK, NY", 33));
      EXPECT_EQ(observerSettings.zoneName, "EST");
    }
    // The first row does take NEW YORK; without this reset the next row would start from there and
    // fail expectOldPlace().
    oldPlace();
  }
}

TEST_F(LocationTest, TypedLatitudeAndLongitudeUnderTheTypedName) {
  // E in the menu asks for coordinates as DD.MMSS: 40.4521 is 40 + 45/60 + 21/3600 = 40.75583, and
  // 73.5830 is 73.975. The last Enter keeps the zone.
  keys("qqq\rE40.4521\r-73.5830\r\r");
  int16_t changed = 0;
  chooseLocation("", observerSettings, changed);
  const ObserverSettings& o = observerSettings;
  EXPECT_EQ(changed, -1);
  EXPECT_EQ(o.city, padded("QQQ", 33));
  EXPECT_NEAR(o.latitude, 40 + 45 / 60.0 + 21 / 3600.0, 1e-5);
  EXPECT_NEAR(o.longitude, -(73 + 58 / 60.0 + 30 / 3600.0), 1e-5);
  EXPECT_EQ(o.zoneName, "GMT+3");
}

TEST_F(LocationTest, DefaultCityFromTheConfiguration) {
  writeFile(cwd() / "VESPRA.CFG",
            padded("NEW YORK, NY", 33) + "\r\n 40.45 \r\n 74 \r\nEST\r\n-5 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n 0 \r\n 2 \r\n 3 \r\n");
  observerSettings.daylightTime = -1;
  // 5 is not among the values in the file, so one that leaked into the live options would show.
  displayOptions.lineColour = 5;
  keys("\r\r");
  int16_t changed = 0;
  chooseLocation("", observerSettings, changed);
  const ObserverSettings& o = observerSettings;
  EXPECT_EQ(o.city, padded("NEW YORK, NY", 33));
  EXPECT_EQ(o.zoneName, "EDT");
  EXPECT_EQ(o.zoneOffset, -4);
  EXPECT_EQ(changed, -1);
  // The file's other values are read and thrown away.
  EXPECT_EQ(displayOptions.lineColour, 5);
  EXPECT_EQ(o.daylightTime, -1);
}

TEST_F(LocationTest, MissingCityFileChangesNothing) {
  std::filesystem::remove(root / "data" / "CITIES.DB");
  keys("new york\r \x1B");
  int16_t changed = 0;
  chooseLocation("", observerSettings, changed);
  EXPECT_EQ(beeps(), 1u);
  expectOldPlace();
  EXPECT_EQ(changed, 0);
}

TEST_F(LocationTest, ForeignCityFileEndsTheProgramNamingIt) {
  writeFile(root / "data" / "CITIES.DB", "not a city file\r\n" + cityRecord("NEW YORK, NY", "40.45N", "74.00W", "EST"));
  std::string shown;
  // The message is caught while the program waits for a key, as lookupCity() throws instead of
  // returning; the first sighting is kept.
  host.onIdle = [&](pc::Machine&) {
    if (shown.empty() && rowText(25).find("CITIES.DB ERROR") != std::string::npos) shown = rowText(25);
  };
  keys(" ");
  std::string typed = "NEW";
  EXPECT_THROW(lookupCity("", typed, observerSettings), pc::Shutdown);
  EXPECT_NE(shown, "");
}

TEST_F(LocationTest, LatitudeAndLongitudeEntry) {
  const struct {
    const char* name;
    // Esc at the longitude returns to the latitude, so leaving takes two. Both values then come
    // back as they were, even when a latitude of 0 or 10 had been accepted.
    const char* keys;
    int16_t done;
    float latitude, longitude;
    size_t beeps;
  } cases[] = {
      {"both typed", "40.4521\r-73.5830\r", -1, float(40 + 45 / 60.0 + 21 / 3600.0),
       float(-(73 + 58 / 60.0 + 30 / 3600.0)), 0},
      {"Enter keeps both", "\r\r", -1, 12.5f, -45.25f, 0},
      {"south and east", "-33.52\r151.1230\r", -1, float(-(33 + 52 / 60.0)), float(151 + 12 / 60.0 + 30 / 3600.0), 0},
      {"beyond the pole is refused", "90\r\x1B", 0, 12.5f, -45.25f, 1},
      {"beyond 180 degrees is refused", "0\r180\r\x1B\x1B", 0, 12.5f, -45.25f, 1},
      {"Esc at the longitude goes back", "10\r\x1B\x1B", 0, 12.5f, -45.25f, 0},
      {"Esc at the longitude, then both", "10\r\x1B" "20\r30\r", -1, 20, 30, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    forget();
    keys(c.keys);
    float latitude = 12.5f, longitude = -45.25f;
    int16_t done = 7;
    enterLatLong(latitude, longitude, done);
    EXPECT_EQ(done, c.done);
    EXPECT_NEAR(latitude, c.latitude, 1e-5);
    EXPECT_NEAR(longitude, c.longitude, 1e-5);
    EXPECT_EQ(beeps(), c.beeps);
    EXPECT_TRUE(host.steps.empty());
  }
}

TEST_F(LocationTest, FormatDiagramsPointAtTheirDigits) {
  std::string longitudeRow;
  // The keys go back from the longitude to the latitude before leaving, so the longitude diagram
  // has to be copied while that question is on the screen.
  host.onIdle = [&](pc::Machine&) {
    if (longitudeRow.empty() && textAt(15, 34, 10) == "Longitude:") longitudeRow = rowText(18).substr(37, 30);
  };
  keys("\r\x1B\x1B");
  float latitude = 12.5f, longitude = 0;
  int16_t done = 0;
  enterLatLong(latitude, longitude, done);
  EXPECT_EQ(rowText(17).substr(33, 18), "  Format: +DD.MMSS");
  EXPECT_EQ(rowText(15).substr(53, 11), "(+12\xF8" "30'00)");
  // Each pointer stands under the last character of its part.
  EXPECT_EQ(uint8_t(rowText(18)[43]), 179);   // the sign
  EXPECT_EQ(uint8_t(rowText(18)[45]), 179);   // the degrees
  EXPECT_EQ(uint8_t(rowText(18)[48]), 179);   // the minutes
  EXPECT_EQ(uint8_t(rowText(18)[50]), 192);   // the seconds
  EXPECT_EQ(rowText(18).substr(53, 8), " Seconds");
  EXPECT_EQ(rowText(21).substr(44, 24), std::string(9, char(196)) + " +North, -South");
  const std::string b(1, char(179)), c(1, char(192)), d(1, char(196));
  EXPECT_EQ(longitudeRow, std::string(8, ' ') + b + " " + b + "  " + b + "  " + c + d + d + " Seconds" + "   ");
}

TEST_F(LocationTest, StatusLines) {
  ObserverSettings& o = observerSettings;
  o.zoneName = "EST";
  o.zoneOffset = -5;
  o.latitude = -33.5f;
  o.longitude = -151.25f;
  showLocation(o);
  EXPECT_EQ(textAt(6, 9, 11), " -5 (EST)  ");
  EXPECT_EQ(textAt(9, 15, 33), padded("OLD PLACE", 33));
  EXPECT_EQ(textAt(10, 15, 17), "-33\xF8" "30'00   South");
  EXPECT_EQ(textAt(11, 15, 16), "-151\xF8" "15'00  East");
  // The offset is still -5 but is not shown, as a GMT name already holds its own number. The
  // trailing blanks wipe the bracket left by the line before.
  o.zoneName = "GMT+10.5";
  showLocation(o);
  EXPECT_EQ(textAt(6, 9, 11), "GMT+10.5   ");
}

}  // namespace
}  // namespace vespra::testing
