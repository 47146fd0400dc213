// SPDX-License-Identifier: GPL-3.0-or-later
// The routines against an independent modern ephemeris (PyEphem) at 1,200 instants from
// A.D. 1700 to 2300.
// make_reference.py regenerates data/ephem-reference.txt. The day numbers are UT; the
// reference includes Delta T, which the program's method does not (at 2300 that alone
// moves the Moon by a few minutes of arc).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "solar_support.h"

namespace vespra::test {
namespace {

struct Instant {
  double dayNumber;
  float latitude, westLongitude;
  std::array<Place, kBodies> place;
};

std::vector<Instant> loadReference() {
  std::vector<Instant> out;
  std::ifstream in(std::string(SOLAR_TEST_DATA) + "/ephem-reference.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream w(line);
    Instant i{};
    w >> i.dayNumber >> i.latitude >> i.westLongitude;
    for (auto& p : i.place) w >> p.rightAscension >> p.declination;
    if (w) out.push_back(i);
  }
  return out;
}

const char* const kNames[kBodies] = {"Sun",     "Moon",   "Moon (topocentric)",
                                     "Mercury", "Venus",  "Mars",
                                     "Jupiter", "Saturn", "Uranus",
                                     "Neptune", "Pluto"};

// Largest difference allowed, seconds of arc, over a span of years: what the method gives
// for the 1,200 instants of the reference (largest seen, and when, in brackets), with about
// a sixth more. The Sun's and the Moon's grow after 2100 with the Delta T the method leaves
// out; Pluto's mean elements hold for 1800-2050 and drift outside.
struct Limit {
  int body;
  int fromYear, toYear;
  double arcsec;
};
constexpr Limit kLimits[] = {
    {0, 1700, 2300, 80},     // Sun (69, 2222): single-precision mean arguments, five perturbations
    {1, 1700, 2300, 500},    // Moon (439, 2292; 140 up to 2100)
    {2, 1700, 2300, 500},    // Moon seen from the observer (437, 2292)
    {3, 1700, 2300, 110},    // Mercury (97, 2261)
    {4, 1700, 2300, 210},    // Venus (182, 2252)
    {5, 1700, 2300, 100},    // Mars (84, 2273)
    {6, 1700, 2300, 56},     // Jupiter (48, 2249)
    {7, 1700, 2300, 280},    // Saturn (242, 1766)
    {8, 1700, 2300, 54},     // Uranus (46, 2264)
    {9, 1700, 2300, 45},     // Neptune (38, 2241)
    {10, 1900, 2100, 120},   // Pluto (57)
    // The reference's own Pluto holds from 1750 and goes astray in 2247 (80 degrees off a
    // year later).
    {10, 1750, 2246, 1000},  // Pluto (841, 2240)
};

double dayNumberOfYear(int year) { return (year - 1900) * 365.25; }

TEST(Ephemeris, ApparentPlacesAgreeWithPyEphem) {
  const std::vector<Instant> reference = loadReference();
  ASSERT_GE(reference.size(), 1000u) << "data/ephem-reference.txt missing or short";
  for (const Limit& limit : kLimits) {
    const double first = dayNumberOfYear(limit.fromYear), last = dayNumberOfYear(limit.toYear + 1);
    double worst = 0, worstDay = 0;
    int compared = 0;
    for (const Instant& i : reference) {
      if (i.dayNumber < first || i.dayNumber >= last) continue;
      const auto ours = apparentPlaces(i.dayNumber, i.latitude, i.westLongitude);
      const double err = separationArcsec(ours[size_t(limit.body)], i.place[size_t(limit.body)]);
      ++compared;
      if (err > worst) {
        worst = err;
        worstDay = i.dayNumber;
      }
    }
    std::cout << "  " << kNames[limit.body] << " " << limit.fromYear << "-" << limit.toYear << ": largest difference "
              << worst << "\" (day " << worstDay << ", " << compared << " instants)\n";
    EXPECT_GT(compared, 200) << kNames[limit.body];
    EXPECT_LT(worst, limit.arcsec) << kNames[limit.body] << " " << limit.fromYear << "-" << limit.toYear;
  }
}

// The parallax correction must move the Moon by the amount the geometry gives: between
// the geocentric and the topocentric place the reference and the routines should agree
// on the size of the shift to a small fraction of it.
TEST(Ephemeris, TopocentricShiftOfTheMoon) {
  for (const Instant& i : loadReference()) {
    const auto ours = apparentPlaces(i.dayNumber, i.latitude, i.westLongitude);
    const double shiftOurs = separationArcsec(ours[1], ours[2]);
    const double shiftRef = separationArcsec(i.place[1], i.place[2]);
    EXPECT_NEAR(shiftOurs, shiftRef, 0.03 * shiftRef + 10) << i.dayNumber;
  }
}

}  // namespace
}  // namespace vespra::test
