// SPDX-License-Identifier: GPL-3.0-or-later
// The routines against an independent modern ephemeris (PyEphem) at 1,200 instants from
// A.D. 1700 to 2300.
// make_reference.py regenerates data/ephem-reference.txt. The day numbers are UT; the
// reference was taken at the TT the routines' own Delta T gives for them.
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

// Largest difference allowed, seconds of arc, over a span of years. The reference's own
// Pluto, another fit to JPL's ephemerides than ours, holds from 1750 and goes astray in 2247
// (80 degrees off a year later); it strays from ours by 2" about 1950 and more towards both
// ends, and already in 2012 JPL's DE405 puts it 6.5" off and ours within 1" (planets_test.cpp).
struct Limit {
  int body;
  int fromYear, toYear;
  double arcsec;
};
constexpr Limit kLimits[] = {
    {0, 1800, 2200, 60},  {1, 1800, 2200, 60},  {2, 1800, 2200, 60},  {3, 1800, 2200, 60},
    {4, 1800, 2200, 60},  {5, 1800, 2200, 60},  {6, 1800, 2200, 60},  {7, 1800, 2200, 60},
    {8, 1800, 2200, 60},  {9, 1800, 2200, 60},  {0, 1700, 2300, 60},  {1, 1700, 2300, 60},
    {3, 1700, 2300, 60},  {4, 1700, 2300, 60},  {5, 1700, 2300, 60},  {6, 1700, 2300, 60},
    {7, 1700, 2300, 60},  {8, 1700, 2300, 60},  {9, 1700, 2300, 60},
    {10, 1800, 2200, 60}, {10, 1750, 2246, 90},
};

double dayNumberOfYear(int year) { return (year - 1900) * 365.25; }

TEST(Ephemeris, ApparentPlacesAgreeWithPyEphem) {
  const std::vector<Instant> reference = loadReference();
  ASSERT_GE(reference.size(), 1000u) << "data/ephem-reference.txt missing or short";
  // Largest difference per body in 1700-1800, 1800-1900, 1900-2100, 2100-2200 and 2200-2300.
  constexpr int kEraYears[] = {1700, 1800, 1900, 2100, 2200, 2301};
  constexpr size_t kEras = std::size(kEraYears) - 1;
  std::array<std::array<double, kEras>, kBodies> table{};
  std::vector<std::array<double, kBodies>> errors;
  for (const Instant& i : reference) {
    const auto ours = apparentPlaces(i.dayNumber, i.latitude, i.westLongitude);
    std::array<double, kBodies> e{};
    for (int b = 0; b < kBodies; ++b) e[size_t(b)] = separationArcsec(ours[size_t(b)], i.place[size_t(b)]);
    errors.push_back(e);
    for (size_t k = 0; k < kEras; ++k)
      if (i.dayNumber >= dayNumberOfYear(kEraYears[k]) && i.dayNumber < dayNumberOfYear(kEraYears[k + 1]))
        for (size_t b = 0; b < size_t(kBodies); ++b) table[b][k] = std::max(table[b][k], e[b]);
  }
  std::cout << "  against PyEphem: largest difference (\") in 1700-1800, 1800-1900, 1900-2100, "
               "2100-2200, 2200-2300\n";
  for (int b = 0; b < kBodies; ++b) {
    std::cout << "  " << kNames[b] << ":";
    for (const double worst : table[size_t(b)]) std::cout << " " << worst;
    std::cout << "\n";
  }
  for (const Limit& limit : kLimits) {
    const double first = dayNumberOfYear(limit.fromYear), last = dayNumberOfYear(limit.toYear + 1);
    double worst = 0, worstDay = 0;
    int compared = 0;
    for (size_t k = 0; k < reference.size(); ++k) {
      const Instant& i = reference[k];
      if (i.dayNumber < first || i.dayNumber >= last) continue;
      const double err = errors[k][size_t(limit.body)];
      ++compared;
      if (err > worst) {
        worst = err;
        worstDay = i.dayNumber;
      }
    }
    EXPECT_GT(compared, 200) << kNames[limit.body];
    EXPECT_LT(worst, limit.arcsec) << kNames[limit.body] << " " << limit.fromYear << "-"
                                   << limit.toYear << ": " << worst << "\" on day " << worstDay;
  }
}

// Pluto against a second source: JPL's DE405 as python3-skyfield's tests have it from NOVAS
// (test_against_novas.py, the Pluto barycentre, apparent place of the true equator and
// equinox of date) at four instants of Terrestrial Time.
TEST(Ephemeris, PlutoAgreesWithJplDe405) {
  const struct {
    double julianDay, rightAscensionHours, declinationDegrees;
  } cases[] = {{2440423.345833333, 11.989232654068259, 16.792242650891875},
               {2448031.5, 15.208581663980876, -1.3022394883151638},
               {2451545.0, 16.761277438459963, -11.39428873441123},
               {2456164.5, 18.501338273669152, -19.541227909743732}};
  for (const auto& c : cases) {
    const auto ours = apparentPlaces(universalOf(c.julianDay - 2415020.0), 0.0f, 0.0f);
    const Place jpl{c.rightAscensionHours * M_PI / 12, c.declinationDegrees * M_PI / 180};
    EXPECT_LT(separationArcsec(ours[10], jpl), 2.0) << "JD " << c.julianDay;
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
