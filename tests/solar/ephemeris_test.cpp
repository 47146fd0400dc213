// The routines against an independent modern ephemeris (PyEphem), A.D. 1700 to 2300.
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

// Largest difference allowed, seconds of arc: what the method gives over these six
// centuries (largest seen in brackets), with room. The Moon's and the Sun's grow after
// 2100 with the Delta T the method leaves out.
constexpr double kToleranceArcsec[kBodies] = {
    60,     // Sun (41): single-precision mean arguments, five perturbation terms
    450,    // Moon (339 in 2279; under 100 from 1700 to 2100)
    450,    // Moon seen from the observer (342)
    100,    // Mercury (62)
    160,    // Venus (109)
    80,     // Mars (44)
    60,     // Jupiter (35)
    220,    // Saturn (148)
    70,     // Uranus (43)
    60,     // Neptune (37)
    54000,  // Pluto (42467): one osculating ellipse of 1984 without time terms
};

// The reference's Pluto theory holds from 1750 to 2250 only.
bool referenceHolds(int body, double dayNumber) {
  return body != 10 || (dayNumber > -54787.0 && dayNumber < 127841.0);
}

TEST(Ephemeris, ApparentPlacesAgreeWithPyEphem) {
  const std::vector<Instant> reference = loadReference();
  ASSERT_GE(reference.size(), 30u) << "data/ephem-reference.txt missing or short";
  std::array<double, kBodies> worst{};
  std::array<double, kBodies> worstDay{};
  for (const Instant& i : reference) {
    const auto ours = apparentPlaces(i.dayNumber, i.latitude, i.westLongitude);
    for (int b = 0; b < kBodies; ++b) {
      if (!referenceHolds(b, i.dayNumber)) continue;
      const double err = separationArcsec(ours[b], i.place[b]);
      if (err > worst[b]) {
        worst[b] = err;
        worstDay[b] = i.dayNumber;
      }
    }
  }
  for (int b = 0; b < kBodies; ++b) {
    std::cout << "  " << kNames[b] << ": largest difference " << worst[b] << "\" (day "
              << worstDay[b] << ")\n";
    EXPECT_LT(worst[b], kToleranceArcsec[b]) << kNames[b];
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
