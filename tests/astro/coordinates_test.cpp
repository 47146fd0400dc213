// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "vespra/astro/constants.h"
#include "vespra/astro/ecliptic.h"
#include "vespra/astro/horizontal.h"
#include "vespra/astro/precession.h"
#include "vespra/astro/riseset.h"

namespace vespra {
namespace {

constexpr double kArcsec = 4.84813681109536E-6;

TEST(LocalSiderealAndHourAngle, WestPositiveLongitude) {
  struct Case {
    float longitude, gst, ra;
    float lst, ha;
  };
  const Case cases[] = {
      {75.0f, 2.0f, 23.0f, 21.0f, 22.0f},  // lst wraps below 0, hour angle below 0
      {-30.0f, 23.5f, 0.0f, 1.5f, 1.5f},   // east longitude carries past 24
      {0.0f, 12.0f, 6.0f, 12.0f, 6.0f},
      {-15.0f, 23.0f, 0.0f, 24.0f, 24.0f},  // exactly 24 stays 24
  };
  for (const auto& c : cases) {
    const SiderealAndHourAngle s = localSiderealAndHourAngle(c.longitude, c.gst, c.ra);
    EXPECT_FLOAT_EQ(s.localSidereal, c.lst) << c.longitude << " " << c.gst;
    EXPECT_FLOAT_EQ(s.hourAngle, c.ha) << c.longitude << " " << c.gst;
  }
}

TEST(EquatorialToHorizontal, MeridianAndQuadrants) {
  const float deg = kRadiansPerDegree;
  // On the meridian south of the zenith: azimuth pi, altitude 90 - 40 + 10.
  Horizontal h = equatorialToHorizontal(40.0f, 0.0f, 10.0f * deg);
  EXPECT_NEAR(h.azimuth, kPi, 1E-3);
  EXPECT_NEAR(h.altitude, 60.0f * deg, 1E-5);
  // A little past the meridian it is west of south.
  h = equatorialToHorizontal(40.0f, 0.01f, 10.0f * deg);
  EXPECT_GT(h.azimuth, kPi);
  EXPECT_LT(h.azimuth, kPi + 0.05f);
  // Six hours east of the meridian on the equator: rising due east.
  h = equatorialToHorizontal(40.0f, -6.0f * kRadiansPerHour, 0.0f);
  EXPECT_NEAR(h.azimuth, 90.0f * deg, 1E-4);
  EXPECT_NEAR(h.altitude, 0.0f, 1E-5);
  // North of the zenith on the meridian: azimuth 0.
  h = equatorialToHorizontal(40.0f, 0.0f, 70.0f * deg);
  EXPECT_NEAR(h.azimuth, 0.0f, 2E-3);
  EXPECT_NEAR(h.altitude, 60.0f * deg, 1E-5);
  // At the zenith the guard keeps the azimuth a number.
  h = equatorialToHorizontal(40.0f, 0.0f, 40.0f * deg);
  EXPECT_FALSE(std::isnan(h.azimuth));
  EXPECT_NEAR(h.altitude, kHalfPi, 1E-3);
}

TEST(RiseSetSiderealTimes, MarkersAndTimes) {
  const float deg = kRadiansPerDegree;
  RiseSet r = riseSetSiderealTimes(0.0f, 60.0f * deg, 40.0f, 0.0f);
  EXPECT_EQ(r.rising, -1.0f);
  EXPECT_EQ(r.setting, 0.0f);
  r = riseSetSiderealTimes(0.0f, -60.0f * deg, 40.0f, 0.0f);
  EXPECT_EQ(r.rising, 0.0f);
  EXPECT_EQ(r.setting, -1.0f);
  r = riseSetSiderealTimes(0.0f, 60.0f * deg, -40.0f, 0.0f);  // southern sky
  EXPECT_EQ(r.setting, -1.0f);
  // On the equator of the sky an object is up for twelve hours; a rising at exactly
  // 24 h is not brought back to 0.
  r = riseSetSiderealTimes(6.0f * kRadiansPerHour, 0.0f, 40.0f, 0.0f);
  EXPECT_NEAR(r.rising, 24.0f, 1E-4);
  EXPECT_NEAR(r.setting, 12.0f, 1E-4);
  r = riseSetSiderealTimes(2.0f * kRadiansPerHour, 20.0f * deg, 40.0f, 0.0f);
  // cos H = -tan 20 tan 40: H = 107.78 degrees = 7.185 h
  EXPECT_NEAR(r.rising, 2.0f - 7.1854f + 24.0f, 2E-3);
  EXPECT_NEAR(r.setting, 2.0f + 7.1854f, 2E-3);
}

TEST(Precession, PublishedStarAndIdentity) {
  // theta Persei from J2000.0 to 2028 Nov 13.19 (proper motion removed from the
  // published result): 2h46m10.34s, +49 20' 57.1".
  const double from = 36524.0, to = 36524.0 + 10543.69;
  const float ra = static_cast<float>((2.0 + 44.0 / 60 + 11.986 / 3600) * 15 * M_PI / 180);
  const float dec = static_cast<float>((49.0 + 13.0 / 60 + 42.48 / 3600) * M_PI / 180);
  const Equatorial p = precessEquatorial(from, to, ra, dec);
  const double raExpected = (2.0 + 46.0 / 60 + 10.34 / 3600) * 15 * M_PI / 180;
  const double decExpected = (49.0 + 20.0 / 60 + 57.1 / 3600) * M_PI / 180;
  EXPECT_NEAR(p.rightAscension, raExpected, 5 * kArcsec / std::cos(decExpected));
  EXPECT_NEAR(p.declination, decExpected, 5 * kArcsec);

  const Equatorial same = precessEquatorial(from, from, ra, dec);
  EXPECT_EQ(same.rightAscension, ra);
  EXPECT_EQ(same.declination, dec);
}

TEST(Precession, PastTheSouthPoleComesBackSouth) {
  const float deg = kRadiansPerDegree;
  for (float ra : {0.0f, 1.0f, 3.141592f, 5.0f}) {
    for (double centuries : {3.0, 6.0, 20.0, -6.0}) {
      const Equatorial p =
          precessEquatorial(36524.0, 36524.0 + centuries * 36525.0, ra, -89.99f * deg);
      EXPECT_GE(p.declination, -kHalfPi) << ra << " " << centuries;
      EXPECT_LT(p.declination, 0.0f) << ra << " " << centuries;
      EXPECT_GE(p.rightAscension, 0.0f);
      EXPECT_LE(p.rightAscension, kTwoPi);
    }
  }
}

// The long-term obliquity: Newcomb's values near 1900 and the IAU's of J2000.0; far out,
// the figures of the long-term precession (24.0994 degrees on the first day of the calendar,
// 1 January 4000 B.C., 22.6575 on its last, 31 December 9999).
TEST(MeanObliquity, Values) {
  EXPECT_NEAR(meanObliquity(0.0), 23.45229444f, 1E-5);
  EXPECT_NEAR(meanObliquity(36525.0), 84381.406 / 3600, 1E-6);
  EXPECT_NEAR(meanObliquity(-36525.0), 23.45229444 + 46.845 / 3600, 1E-4);
  EXPECT_NEAR(meanObliquity(-2154596.5), 24.0994, 1E-4);
  EXPECT_NEAR(meanObliquity(2958463.5), 22.6575, 1E-4);
}

TEST(EclipticToEquatorial, RotationBothWays) {
  const float deg = kRadiansPerDegree;
  const float eps = meanObliquity(36524.0) * deg;
  Equatorial e = eclipticToEquatorial(-1, 36524.0, 0.0f, 90.0f * deg, 0.0f);
  EXPECT_NEAR(e.rightAscension, 90.0f * deg, 1E-5);
  EXPECT_NEAR(e.declination, eps, 1E-6);
  e = eclipticToEquatorial(-1, 36524.0, 0.0f, 270.0f * deg, 0.0f);
  EXPECT_NEAR(e.rightAscension, 270.0f * deg, 1E-5);
  EXPECT_NEAR(e.declination, -eps, 1E-6);
  // The ecliptic pole lies at 18h, +66.56 degrees.
  e = eclipticToEquatorial(-1, 36524.0, 0.0f, 0.0f, kHalfPi);
  EXPECT_NEAR(e.declination, kHalfPi - eps, 1E-4);
  // Out and back again (the six-decimal pi costs about 1.3E-6 on each turn through it).
  for (float lon : {0.3f, 1.7f, 3.3f, 4.9f, 6.1f}) {
    for (float lat : {-1.0f, -0.1f, 0.0f, 0.4f, 1.2f}) {
      const Equatorial q = eclipticToEquatorial(-1, 20000.0, 0.002f, lon, lat);
      const Equatorial back =
          eclipticToEquatorial(1, 20000.0, 0.002f, q.rightAscension, q.declination);
      EXPECT_NEAR(back.rightAscension, lon, 5E-6) << lon << " " << lat;
      EXPECT_NEAR(back.declination, lat, 2E-6) << lon << " " << lat;
    }
  }
  // The obliquity correction in degrees tilts the equator further.
  const Equatorial tilted = eclipticToEquatorial(-1, 36524.0, 0.01f, 90.0f * deg, 0.0f);
  EXPECT_NEAR(tilted.declination - eps, 0.01f * deg, 1E-6);
}

}  // namespace
}  // namespace vespra
