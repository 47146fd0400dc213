// SPDX-License-Identifier: GPL-3.0-or-later
// The routines over the whole calendar against two independent theories: a plain
// evaluation of every term of the VSOP87 series of kstars-data for the Sun and the planets,
// and ERFA's eraMoon98 for the Moon (data/*-reference.txt, written by make_reference.py).
// The references are at Terrestrial Time; the routines are handed the Universal Time that
// their own Delta T makes of it, so both sides see the same Delta T. Each table prints the
// largest difference per era.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "solar_support.h"
#include "vespra/solar/moon.h"
#include "vespra/solar/planets.h"
#include "vespra/solar/sun.h"

namespace vespra::test {
namespace {

double yearOf(double day) { return 1900.0 + (day - 0.5) / 365.25; }

std::vector<std::vector<double>> loadRows(const std::string& name, size_t columns) {
  std::vector<std::vector<double>> out;
  std::ifstream in(std::string(SOLAR_TEST_DATA) + "/" + name);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream w(line);
    std::vector<double> row(columns);
    for (double& v : row) w >> v;
    if (w) out.push_back(row);
  }
  return out;
}

// Angle between two ecliptic places, seconds of arc.
double separation(double lon1, double lat1, double lon2, double lat2) {
  return separationArcsec(Place{lon1, lat1}, Place{lon2, lat2});
}

struct Era {
  const char* name;
  double from, to;  // years
};
constexpr Era kEras[] = {{"before 0", -1e9, 0},   {"0-1900", 0, 1900},
                         {"1900-2100", 1900, 2100}, {"after 2100", 2100, 1e9}};

struct Limit {
  int body;
  double fromYear, toYear;
  double arcsec;
};

// Largest difference per body (rows) and era (columns); `differences[body]` holds
// (year, seconds of arc) pairs.
using Differences = std::vector<std::vector<std::pair<double, double>>>;

void printTable(const char* title, const std::vector<const char*>& names, const Differences& d) {
  std::cout << "  " << title << ": largest difference (\") per era\n  " << std::setw(10) << "";
  for (const Era& e : kEras) std::cout << std::setw(12) << e.name;
  std::cout << "\n";
  for (size_t b = 0; b < names.size(); ++b) {
    std::cout << "  " << std::setw(10) << names[b];
    for (const Era& e : kEras) {
      double worst = -1;
      for (const auto& [year, err] : d[b])
        if (year >= e.from && year < e.to) worst = std::max(worst, err);
      if (worst < 0)
        std::cout << std::setw(12) << "-";
      else
        std::cout << std::setw(12) << std::fixed << std::setprecision(1) << worst;
    }
    std::cout << "\n";
  }
}

void checkLimits(const std::vector<const char*>& names, const Differences& d,
                 const std::vector<Limit>& limits) {
  for (const Limit& l : limits) {
    double worst = 0, when = 0;
    int compared = 0;
    for (const auto& [year, err] : d[size_t(l.body)]) {
      if (year < l.fromYear || year > l.toYear) continue;
      ++compared;
      if (err > worst) worst = err, when = year;
    }
    EXPECT_GT(compared, 30) << names[size_t(l.body)];
    EXPECT_LT(worst, l.arcsec) << names[size_t(l.body)] << " " << l.fromYear << " ... "
                               << l.toYear << ": " << worst << "\" in " << when;
  }
}

TEST(LongRange, SunAndPlanetsAgreeWithTheFullVsop87Series) {
  // Sun, Mercury ... Neptune: longitude, latitude, distance each.
  const auto rows = loadRows("vsop87-reference.txt", 1 + 8 * 3);
  ASSERT_GE(rows.size(), 250u) << "data/vsop87-reference.txt missing or short";
  const std::vector<const char*> names = {"Sun",     "Mercury", "Venus",  "Mars",
                                          "Jupiter", "Saturn",  "Uranus", "Neptune"};
  Differences d(names.size());
  for (const auto& r : rows) {
    const double n = universalOf(r[0]);
    const double year = yearOf(r[0]);
    const SunPosition sun = sunPosition(n);
    d[0].push_back({year, separation(sun.longitude, 0.0, r[1], r[2])});
    const OrbitElements orbit = elementsOfDate(n, planetElementValues());
    for (int p = kMercury; p <= kNeptune; ++p) {
      const PlanetPosition pos =
          planetPosition(p, sun.meanAnomaly, sun.longitude, sun.distance, orbit, n);
      const size_t c = size_t(1 + 3 * p);
      d[size_t(p)].push_back({year, separation(pos.longitude, pos.latitude, r[c], r[c + 1])});
    }
  }
  printTable("against VSOP87", names, d);
  std::vector<Limit> limits;
  for (int b = 0; b < 8; ++b) {
    limits.push_back({b, -1000, 3000, 60});
    limits.push_back({b, -4000, 10000, 600});
  }
  checkLimits(names, d, limits);
}

TEST(LongRange, MoonAgreesWithEraMoon98) {
  const auto rows = loadRows("moon98-reference.txt", 4);
  ASSERT_GE(rows.size(), 200u) << "data/moon98-reference.txt missing or short";
  const std::vector<const char*> names = {"Moon", "parallax"};
  Differences d(names.size());
  for (const auto& r : rows) {
    const MoonPosition m = moonPosition(universalOf(r[0]));
    const double year = yearOf(r[0]);
    d[0].push_back({year, separation(m.longitude, m.latitude, r[1], r[2])});
    const double parallax = std::asin(6378.14 / r[3]);
    d[1].push_back({year, std::fabs(m.parallax - parallax) * 206264.806});
  }
  printTable("against eraMoon98", names, d);
  checkLimits(names, d, {{0, -1000, 3000, 120}, {1, -1000, 3000, 5}});
}

}  // namespace
}  // namespace vespra::test
