// SPDX-License-Identifier: GPL-3.0-or-later
// One full set of solar-system positions, as the plot needs for each instant: the Sun,
// nutation, the Moon with the observer's parallax, the elements of date and the eight
// planets. The day number moves on each time so that no cache answers.
#include <benchmark/benchmark.h>

#include <array>

#include "vespra/astro/ecliptic.h"
#include "vespra/astro/horizontal.h"
#include "vespra/astro/sidereal.h"
#include "vespra/solar/elements.h"
#include "vespra/solar/moon.h"
#include "vespra/solar/nutation.h"
#include "vespra/solar/planets.h"
#include "vespra/solar/sun.h"

namespace {

// The published mean elements of the planet file (values 1 ... 23 per planet).
constexpr std::array<float, vespra::kPlanetFileValues> kPlanetElements{
    // Mercury
    178.179078f, 415.2057519f, 3.011E-4f, 0.0f, 75.899697f, 1.5554889f, 2.947E-4f, 0.0f, 0.20561421f, 2.046E-5f, -3E-8f, 0.0f, 7.002881f, 1.8608E-3f, -1.83E-5f, 0.0f, 47.145944f, 1.1852083f, 1.739E-4f, 0.0f, 0.3870986f, 6.74f, -0.42f,
    // Venus
    342.767053f, 162.5533664f, 3.097E-4f, 0.0f, 130.163833f, 1.4080361f, -9.764E-4f, 0.0f, 6.82069E-3f, -4.774E-5f, 9.1E-8f, 0.0f, 3.393631f, 1.0058E-3f, -1E-6f, 0.0f, 75.779647f, 0.89985f, 4.1E-4f, 0.0f, 0.7233316f, 16.92f, -4.4f,
    // Mars
    293.737334f, 53.17137642f, 3.107E-4f, 0.0f, 334.218203f, 1.8407584f, 1.299E-4f, -1.19E-6f, 0.0933129f, 9.2064E-5f, -7.7E-8f, 0.0f, 1.850333f, -6.75E-4f, 1.26E-5f, 0.0f, 48.786442f, 0.7709917f, -1.4E-6f, -5.33E-6f, 1.5236883f, 9.36f, -1.52f,
    // Jupiter
    238.049257f, 8.434172183f, 3.347E-4f, -1.65E-6f, 12.720972f, 1.6099617f, 1.05627E-3f, -3.43E-6f, 0.04833475f, 1.6418E-4f, -4.676E-7f, -1.7E-9f, 1.308736f, -5.6961E-3f, 3.9E-6f, 0.0f, 99.443414f, 1.01053f, 3.5222E-4f, -8.51E-6f, 5.202561f, 196.74f, -9.4f,
    // Saturn
    266.564377f, 3.398638567f, 3.245E-4f, -5.8E-6f, 91.098214f, 1.9584158f, 8.2636E-4f, 4.61E-6f, 0.05589232f, -3.455E-4f, -7.28E-7f, 7.4E-10f, 2.492519f, -3.9189E-3f, -1.549E-5f, 4E-8f, 112.790414f, 0.8731951f, -1.5218E-4f, -5.31E-6f, 9.554747f, 165.6f, -8.88f,
    // Uranus
    244.19747f, 1.194065406f, 3.16E-4f, -6E-7f, 171.548692f, 1.4844328f, 2.372E-4f, -6.1E-7f, 0.0463444f, -2.658E-5f, 7.7E-8f, 0.0f, 0.772464f, 6.253E-4f, 3.95E-5f, 0.0f, 73.477111f, 0.4986678f, 1.3117E-3f, 0.0f, 19.21814f, 65.8f, -7.19f,
    // Neptune
    84.457994f, 0.6107942056f, 3.205E-4f, -6E-7f, 46.727364f, 1.4245744f, 3.9082E-4f, -6.05E-7f, 8.99704E-3f, 6.33E-6f, -2E-9f, 0.0f, 1.779242f, -9.5436E-3f, -9.1E-6f, 0.0f, 130.681389f, 1.098935f, 2.4987E-4f, -4.718E-6f, 30.10957f, 62.2f, -6.87f,
    // Pluto
    95.3113544f, 0.3980332167f, 0.0f, 0.0f, 224.017f, 0.0f, 0.0f, 0.0f, 0.25515f, 0.0f, 0.0f, 0.0f, 17.1329f, 0.0f, 0.0f, 0.0f, 110.191f, 0.0f, 0.0f, 0.0f, 39.8151f, 8.2f, -1.0f,
};

// Each result feeds the next, so the calls cannot be reordered freely: the obliquity from
// nutation() turns the Moon's ecliptic place into an equatorial one, its right ascension gives the
// hour angle, and the hour angle gives the parallax correction. The Sun's place is kept for the
// planet loop.
void FullSetOfPositions(benchmark::State& state) {
  using namespace vespra;
  double n = 33000.1;
  for (auto _ : state) {
    // The step is not a whole number, so the time of day changes along with the date: 33000.1 is
    // followed by 33000.47, 33000.84 and 33001.21.
    n += 0.37;
    const SunPosition sun = sunPosition(n);
    const Nutation nut = nutation(n);
    const MoonPosition moon = moonPosition(n);
    const Equatorial m = eclipticToEquatorial(-1, n, nut.obliquity, moon.longitude, moon.latitude);
    const float gst = greenwichSiderealTime(n, 1990.0f, 5.0f);
    // The right ascension is divided by 0.2618, the radians in 15 degrees, to give hours: 1.5708
    // becomes 6.0. The next call takes the same right ascension undivided.
    const SiderealAndHourAngle h = localSiderealAndHourAngle(74.0f, gst, m.rightAscension / 0.2618f);
    const TopocentricPlace topo =
        topocentricCorrection(40.7f, moon.parallax, h.hourAngle, m.rightAscension, m.declination);
    // Nothing later reads topo, so without this the compiler could drop the whole Moon calculation
    // and the time would be too short.
    benchmark::DoNotOptimize(topo);
    // The elements depend on the instant and not on the planet, so they are worked out once here
    // and shared by every pass of the loop below.
    const OrbitElements orbit = elementsOfDate(n, kPlanetElements);
    // Planet numbers start at 1 and include kPlanetCount itself.
    for (int p = 1; p <= kPlanetCount; ++p) {
      const PlanetPosition pos =
          planetPosition(p, sun.meanAnomaly, sun.longitude, sun.distance, orbit, n);
      // The result is consumed inside the loop so that the work for each planet has to be done,
      // not just that for the last one.
      benchmark::DoNotOptimize(pos);
    }
  }
}
BENCHMARK(FullSetOfPositions)->Unit(benchmark::kMicrosecond);

}  // namespace
