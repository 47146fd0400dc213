// SPDX-License-Identifier: GPL-3.0-or-later
// The long-term precession against ERFA's own (liberfa), over the whole calendar and a
// little beyond: the two poles, both matrices and the obliquity they imply.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "vespra/astro/ltp.h"

namespace vespra {
namespace {

constexpr double kArcsec = 4.84813681109536e-6;

double largestDifference(const Rotation& r, const double e[3][3]) {
  double d = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) d = std::max(d, std::fabs(r.m[i][j] - e[i][j]));
  return d;
}

// Julian epochs from 4500 B.C. to A.D. 10500, a little over two a century.
std::vector<double> epochs() {
  std::vector<double> out;
  for (double e = -4500.0; e <= 10500.0; e += 43.7) out.push_back(e);
  out.push_back(2000.0);
  return out;
}

TEST(LongTermPrecession, MatricesAsErfaHasThem) {
  double rb[3][3], rp[3][3], rbp[3][3], rbt[3][3];
  eraBp06(ERFA_DJ00, 0.0, rb, rp, rbp);   // ERFA's ecliptic matrix includes the frame bias
  eraTr(rb, rbt);
  for (double epj : epochs()) {
    SCOPED_TRACE(epj);
    double p[3][3], ecm[3][3], e[3][3];
    eraLtp(epj, p);
    EXPECT_LT(largestDifference(ltpEquatorialMatrix(epj), p), 1e-14);
    eraLtecm(epj, ecm);
    eraRxr(ecm, rbt, e);
    // The two statements of the bias agree to some microseconds of arc.
    EXPECT_LT(largestDifference(ltpEclipticMatrix(epj), e), 1e-11);
    double veq[3], vec[3];
    eraLtpequ(epj, veq);
    eraLtpecl(epj, vec);
    const Vector3 q = ltpEquatorPole(epj), c = ltpEclipticPole(epj);
    EXPECT_NEAR(q.x, veq[0], 1e-15);
    EXPECT_NEAR(q.y, veq[1], 1e-15);
    EXPECT_NEAR(q.z, veq[2], 1e-15);
    EXPECT_NEAR(c.x, vec[0], 1e-15);
    EXPECT_NEAR(c.y, vec[1], 1e-15);
    EXPECT_NEAR(c.z, vec[2], 1e-15);
    EXPECT_NEAR(ltpMeanObliquity(epj), std::acos(eraPdp(veq, vec)), 1e-12);
  }
}

TEST(LongTermPrecession, ObliquityAndTheIau2006Precession) {
  // At J2000.0 the obliquity is the IAU 2006 value; over 1800-2200 the model stays within
  // a few milliseconds of arc of the IAU 2006 polynomials, matrix and obliquity alike.
  EXPECT_NEAR(ltpMeanObliquity(2000.0) / kArcsec, 84381.406, 1e-3);
  for (double epj = 1800.0; epj <= 2200.0; epj += 25.0) {
    SCOPED_TRACE(epj);
    const double jd = ERFA_DJ00 + (epj - 2000.0) * ERFA_DJY;
    EXPECT_NEAR(ltpMeanObliquity(epj), eraObl06(jd, 0.0), 0.005 * kArcsec);
    double rb[3][3], rp[3][3], rbp[3][3];
    eraBp06(jd, 0.0, rb, rp, rbp);
    EXPECT_LT(largestDifference(ltpEquatorialMatrix(epj), rp), 0.005 * kArcsec);
  }
}

TEST(LongTermPrecession, BetweenTwoDays) {
  // The catalog epoch to a date and back is no motion; from one date to another is the same
  // as by way of J2000.0.
  const double a = -1200000.5, b = 1500000.25;
  const Rotation there = precessionBetween(a, b), back = precessionBetween(b, a);
  const Rotation round = back.after(there);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(round.m[i][j], i == j ? 1.0 : 0.0, 1e-15);
  double pa[3][3], pb[3][3], pat[3][3], e[3][3];
  eraLtp(julianEpochOfDay(a), pa);
  eraLtp(julianEpochOfDay(b), pb);
  eraTr(pa, pat);
  eraRxr(pb, pat, e);
  EXPECT_LT(largestDifference(there, e), 1e-14);
  EXPECT_EQ(julianEpochOfDay(36525.0), 2000.0);
  EXPECT_EQ(julianEpochOfDay(36525.0 + 365.25 * 100), 2100.0);
}

}  // namespace
}  // namespace vespra
