// SPDX-License-Identifier: GPL-3.0-or-later
// A first start's place from the host's time zone: the zone's city in CITIES.DB, a U.S.
// zone by its name with the daylight-time switch, any other as GMT+x at the instant.
#include <cstdlib>

#include "tests/status/status_fixture.h"
#include "vespra/settings/firststart.h"

namespace vespra::testing {
namespace {

// Seconds since 1970 of a day at noon, universal time.
int64_t noon(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  return int64_t(timegm(&t));
}

using FirstStartTest = StatusTest;

TEST_F(FirstStartTest, TheZonesCityAndTheZoneInForce) {
  const struct {
    const char* zone;
    int64_t at;
    const char* city;   // "" : the shipped place stays
    const char* zoneName;
    float offset;
    int16_t daylight;
    float latitude, longitude;
  } cases[] = {
      {"America/Denver", noon(2027, 1, 3), "DENVER, CO", "MST", -7, -1, 39.75f, 104.9833f},
      {"America/Denver", noon(2026, 7, 4), "DENVER, CO", "MDT", -6, -1, 39.75f, 104.9833f},
      {"US/Mountain", noon(2027, 1, 3), "DENVER, CO", "MST", -7, -1, 39.75f, 104.9833f},
      {"America/New_York", noon(2026, 12, 1), "NEW YORK, NY", "EST", -5, -1, 40.75f, 74.0f},
      {"America/Phoenix", noon(2026, 7, 4), "PHOENIX, AZ", "MST", -7, 0, 33.45f, 112.0667f},
      {"Pacific/Honolulu", noon(2026, 7, 4), "HONOLULU, HI", "HST", -10, 0, 21.3f, 157.8667f},
      {"America/Anchorage", noon(2026, 12, 1), "ANCHORAGE, AK", "GMT-9", -9, 0, 61.1667f, 149.9833f},
      {"Europe/Berlin", noon(2027, 1, 3), "BERLIN, GERMANY", "GMT+1", 1, 0, 52.5167f, -13.3333f},
      {"Europe/Berlin", noon(2026, 7, 4), "BERLIN, GERMANY", "GMT+2", 2, 0, 52.5167f, -13.3333f},
      {"Australia/Sydney", noon(2026, 12, 15), "SYDNEY, AUSTRALIA", "GMT+11", 11, 0, -33.9167f, -151.2833f},
      {"Australia/Sydney", noon(2026, 6, 15), "SYDNEY, AUSTRALIA", "GMT+10", 10, 0, -33.9167f, -151.2833f},
      {"Asia/Kolkata", noon(2026, 6, 15), "KOLKATA, INDIA", "GMT+5.5", 5.5f, 0, 22.5333f, -88.3667f},
      {"America/St_Johns", noon(2026, 12, 15), "ST JOHNS, CANADA", "GMT-3.5", -3.5f, 0, 47.5667f, 52.7167f},
      // London, not the London of Canada that comes first in the file.
      {"Europe/London", noon(2027, 1, 3), "LONDON, UNITED KINGDOM", "GMT", 0, 0, 51.5f, 0.1167f},
      // A city the file lacks: the tables' own place and name.
      {"Asia/Ust-Nera", noon(2026, 6, 15), "UST-NERA, RUSSIA", "GMT+10", 10, 0, 64.5603f, -143.2267f},
      // Universal time, unknown zones and names that are no zone at all keep the shipped place.
      {"UTC", noon(2026, 6, 15), "", "", 0, 0, 0, 0},
      {"Etc/UTC", noon(2026, 6, 15), "", "", 0, 0, 0, 0},
      {"Etc/GMT+5", noon(2026, 6, 15), "", "", 0, 0, 0, 0},
      {"", noon(2026, 6, 15), "", "", 0, 0, 0, 0},
      {"Nowhere/Land", noon(2026, 6, 15), "", "", 0, 0, 0, 0},
      {"../../../etc/passwd", noon(2026, 6, 15), "", "", 0, 0, 0, 0},
      {"EST5EDT", noon(2026, 6, 15), "", "", 0, 0, 0, 0},
      // Beyond the twelve hours a zone entry takes: it could not be saved and read back.
      {"Pacific/Kiritimati", noon(2026, 6, 15), "", "", 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    const FirstStartPlace p = firstStartPlace(c.zone, c.at);
    if (!*c.city) {
      EXPECT_FALSE(p.found);
      continue;
    }
    ASSERT_TRUE(p.found);
    EXPECT_EQ(p.city, padded(c.city, 33));
    EXPECT_EQ(p.zoneName, c.zoneName);
    EXPECT_FLOAT_EQ(p.zoneOffset, c.offset);
    EXPECT_EQ(p.daylightTime, c.daylight);
    if (c.latitude != 0 || c.longitude != 0) {
      EXPECT_NEAR(p.latitude, c.latitude, 2e-4);
      EXPECT_NEAR(p.longitude, c.longitude, 2e-4);
    }
  }
}

// The host's zone: TZ in either of its forms for a zone of the database, else the zone
// /etc/localtime links to.
TEST_F(FirstStartTest, TheHostsZone) {
  const struct {
    const char* tz;
    const char* zone;
  } cases[] = {{"America/Denver", "America/Denver"},
               {":America/New_York", "America/New_York"},
               {":/usr/share/zoneinfo/Europe/Berlin", "Europe/Berlin"},
               {"/usr/share/zoneinfo/Australia/Sydney", "Australia/Sydney"}};
  for (const auto& c : cases) {
    setenv("TZ", c.tz, 1);
    EXPECT_EQ(plat->hostZoneName(), c.zone) << c.tz;
  }
  unsetenv("TZ");
  std::error_code ec;
  const auto linked = std::filesystem::read_symlink("/etc/localtime", ec).string();
  if (!ec && linked.find("zoneinfo/") != std::string::npos) {
    EXPECT_EQ(plat->hostZoneName(), linked.substr(linked.find("zoneinfo/") + 9));
  }
  setenv("TZ", "UTC", 1);
}

// The clock's local time is read in the zone: half past midnight local on the morning
// daylight time starts in Berlin is still winter time, half past three already summer.
TEST_F(FirstStartTest, TheClocksInstantInTheZone) {
  ASSERT_TRUE(machine->clock.startAt("2026-03-29 00:30:00"));
  EXPECT_EQ(clockInstant("Europe/Berlin"), noon(2026, 3, 28) + 11 * 3600 + 30 * 60);
  ASSERT_TRUE(machine->clock.startAt("2026-03-29 03:30:00"));
  EXPECT_EQ(clockInstant("Europe/Berlin"), noon(2026, 3, 29) - 11 * 3600 + 30 * 60);
  ASSERT_TRUE(machine->clock.startAt("2026-06-15 21:30:00"));
  EXPECT_EQ(clockInstant("UTC"), noon(2026, 6, 15) + 9 * 3600 + 30 * 60);
}

}  // namespace
}  // namespace vespra::testing
