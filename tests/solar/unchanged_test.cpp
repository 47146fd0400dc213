// Every number the solar-system routines give, bit for bit, at instants across the whole
// calendar and with the observer anywhere: the faster ways of summing the series (sines and
// cosines of one angle together, angles shared between series) must leave each one exactly
// as the series as written give it. data/solar-bits.txt holds them as the routines gave them
// before; STELLARO_WRITE_SOLAR_BITS=1 writes it anew.
#include <gtest/gtest.h>

#include <bit>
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

TEST(SolarBits, EveryResultAsBefore) {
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
  int differing = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    if (now[i] == before[i]) continue;
    if (++differing <= 5) ADD_FAILURE() << "line " << i + 1 << "\nnow    " << now[i] << "\nbefore " << before[i];
  }
  EXPECT_EQ(differing, 0) << "instants whose results changed";
}

}  // namespace
}  // namespace vespra
