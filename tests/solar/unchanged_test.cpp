// SPDX-License-Identifier: GPL-3.0-or-later
// Every number the solar-system routines give, at instants across the whole calendar and
// with the observer anywhere, against data/solar-bits.txt, written by the routines summing
// each series term by term with a library sine or cosine per term
// (STELLARO_WRITE_SOLAR_BITS=1 writes it anew). The series now take the sines and cosines
// of multiple angles by angle addition, which may differ from the library in the last bit
// of a term and so, now and then, by one unit in the last place of a single-precision sum;
// every result must stay within kBound of the reference, or one such unit. The smallest term of any series
// moves its result by far more than that, so a wrong coefficient, sign or multiple fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "solar_support.h"
#include "vespra/astro/ecliptic.h"
#include "vespra/astro/horizontal.h"
#include "vespra/astro/sidereal.h"
#include "vespra/solar/elements.h"
#include "vespra/solar/kepler.h"
#include "vespra/solar/moon.h"
#include "vespra/solar/nutation.h"
#include "vespra/solar/perturbations.h"
#include "vespra/solar/planets.h"
#include "vespra/solar/sun.h"

namespace vespra {
namespace {

const char* const kBitsFile = SOLAR_TEST_DATA "/solar-bits.txt";

// In each result's own unit (radians, degrees, AU, units of the series); a single-precision
// result may also be one unit in its last place away.
constexpr double kBound = 1e-9;

// One line per instant: the day number, then every result as the hex of its bits.
class Line {
 public:
  explicit Line(double n) { add(n); }
  void add(float v) { put(std::bit_cast<uint32_t>(v), 8); }
  void add(double v) { put(std::bit_cast<uint64_t>(v), 16); }
  const std::string& text() const { return text_; }

 private:
  void put(uint64_t bits, int digits) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%s%0*llx", text_.empty() ? "" : " ", digits,
                  static_cast<unsigned long long>(bits));
    text_ += buffer;
  }
  std::string text_;
};

struct Value {
  double x;
  bool single;
  bool operator==(const Value&) const = default;
};

std::vector<Value> valuesOf(const std::string& text) {
  std::vector<Value> out;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    const unsigned long long bits = std::stoull(word, nullptr, 16);
    if (word.size() == 8)
      out.push_back({std::bit_cast<float>(static_cast<uint32_t>(bits)), true});
    else
      out.push_back({std::bit_cast<double>(static_cast<uint64_t>(bits)), false});
  }
  return out;
}

std::string resultsAt(double n, float latitude, float westLongitude) {
  Line line(n);
  const SunPosition sun = sunPosition(n);
  line.add(sun.longitude);
  line.add(sun.distance);
  line.add(sun.meanAnomaly);
  nutationCache().valid = false;
  const Nutation nut = nutation(n);
  line.add(nut.longitude);
  line.add(nut.obliquity);
  const MoonPosition moon = moonPosition(n);
  line.add(moon.longitude);
  line.add(moon.latitude);
  line.add(moon.parallax);
  line.add(moon.moonMeanAnomaly);
  line.add(moon.sunMeanAnomaly);
  const Equatorial m = eclipticToEquatorial(-1, n, nut.obliquity, moon.longitude, moon.latitude);
  const float gst = greenwichSiderealTime(n, 1990.0f, 5.0f);
  const SiderealAndHourAngle h = localSiderealAndHourAngle(westLongitude, gst, m.rightAscension / 0.2618f);
  const TopocentricPlace topo =
      topocentricCorrection(latitude, moon.parallax, h.hourAngle, m.rightAscension, m.declination);
  line.add(topo.rightAscension);
  line.add(topo.declination);
  const OrbitElements orbit = elementsOfDate(n, test::planetElementValues());
  for (int p = 1; p <= kPlanetCount; ++p) {
    const PlanetPosition pos = planetPosition(p, sun.meanAnomaly, sun.longitude, sun.distance, orbit, n);
    line.add(pos.longitude);
    line.add(pos.latitude);
    line.add(pos.heliocentricLongitude);
    line.add(pos.heliocentricLatitude);
    line.add(pos.earthDistance);
    line.add(pos.radius);
  }
  const float t = static_cast<float>(n / 36525.0);
  for (int p = 4; p <= 7; ++p) {
    const OuterPerturbations o = outerPerturbations(p, t, orbit[p - 1].eccentricity);
    for (float v : {o.meanLongitude, o.meanAnomaly, o.eccentricity, o.semiMajorAxis, o.latitude,
                    o.longitude, o.radius})
      line.add(v);
  }
  return line.text();
}

// Instants over the calendar (4000 B.C. to A.D. 9999) and densely over the present, with
// fractions of a day, each with an observer of its own.
std::vector<std::string> allResults() {
  std::vector<std::string> lines;
  const double first = -2154596.5, last = 2958463.5;
  for (int i = 0; i <= 250; ++i) {
    const double n = first + (last - first) * i / 250.0 + 0.137 * (i % 7);
    lines.push_back(resultsAt(n, float(-80 + (i * 37) % 161), float(-179 + (i * 53) % 359)));
  }
  for (int i = 0; i < 250; ++i) {
    const double n = 25000.0 + 97.31 * i + 0.0113 * i;
    lines.push_back(resultsAt(n, float(-60 + (i * 13) % 121), float(-170 + (i * 29) % 341)));
  }
  return lines;
}

TEST(SolarBits, EveryResultWithinTheBoundOfTheReference) {
  const std::vector<std::string> now = allResults();
  if (const char* w = std::getenv("STELLARO_WRITE_SOLAR_BITS"); w && std::string(w) == "1") {
    std::ofstream out(kBitsFile);
    for (const std::string& l : now) out << l << '\n';
    ASSERT_TRUE(out.good()) << kBitsFile;
    GTEST_SKIP() << "wrote " << kBitsFile;
  }
  std::ifstream in(kBitsFile);
  ASSERT_TRUE(in.good()) << kBitsFile;
  std::vector<std::string> before;
  for (std::string l; std::getline(in, l);) before.push_back(l);
  ASSERT_EQ(before.size(), now.size());
  double largest = 0.0;
  int failing = 0, differing = 0, results = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    const std::vector<Value> x = valuesOf(now[i]), y = valuesOf(before[i]);
    ASSERT_EQ(x.size(), y.size()) << "line " << i + 1;
    ASSERT_EQ(x[0], y[0]) << "line " << i + 1 << ": the instant";
    for (size_t k = 1; k < x.size(); ++k) {
      ++results;
      ASSERT_EQ(x[k].single, y[k].single) << "line " << i + 1 << ", result " << k;
      if (x[k] == y[k] || (std::isnan(x[k].x) && std::isnan(y[k].x))) continue;
      ++differing;
      const double difference = std::fabs(x[k].x - y[k].x);
      const bool oneUnit =
          y[k].single && static_cast<float>(x[k].x) ==
                             std::nextafter(static_cast<float>(y[k].x), static_cast<float>(x[k].x));
      // A NaN, here or in the reference, is never within the bound.
      if (!(difference <= kBound) && !oneUnit && ++failing <= 10)
        ADD_FAILURE() << "line " << i + 1 << ", result " << k << ": " << x[k].x << " now, "
                      << y[k].x << " before";
      if (difference > largest) largest = difference;
    }
  }
  EXPECT_EQ(failing, 0) << "results farther than " << kBound << " from the reference";
  std::printf("%d of %d results differ from the reference, by at most %.3g\n", differing,
              results, largest);
}

// The reader of the lines above: a float is 8 hex digits, a double 16.
TEST(SolarBits, ValuesOfALineReadBack) {
  Line line(25000.5);
  line.add(1.5f);
  line.add(-0.25);
  EXPECT_EQ(valuesOf(line.text()),
            (std::vector<Value>{{25000.5, false}, {1.5, true}, {-0.25, false}}));
}

}  // namespace
}  // namespace vespra
