// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rigorous reference for the sky of an instant, from ERFA (liberfa, a test dependency):
// the stars' proper motions as uniform motion along a straight line (eraPmpx), the
// long-term precession (eraLtp), sidereal time of the IAU 2006 resolutions, the horizontal
// coordinates and the stereographic projection of an alt/az chart centred on the zenith.
// Instants are the program's day numbers (universal time); the precession, which wants
// terrestrial time, moves less than 0.2" for the difference anywhere in the calendar.
#include <erfa.h>
#include <erfam.h>

#include <cmath>

namespace skyref {

inline double julianDay(double dayNumber) { return dayNumber + 2415020.0; }
inline double julianEpoch(double dayNumber) { return 2000.0 + (julianDay(dayNumber) - ERFA_DJ00) / ERFA_DJY; }

struct Place {
  double ra = 0, dec = 0;   // radians
};

// A star's mean place of date from its J2000.0 place and motions (radians a year, the one
// in right ascension times the cosine of the declination).
inline Place starOfDate(Place j2000, double motionRA, double motionDec, double dayNumber) {
  const double epj = julianEpoch(dayNumber);
  double pob[3] = {0, 0, 0}, moved[3], p[3][3], dated[3];
  eraPmpx(j2000.ra, j2000.dec, motionRA / std::cos(j2000.dec), motionDec, 0, 0, epj - 2000.0, pob, moved);
  eraLtp(epj, p);
  eraRxp(p, moved, dated);
  Place out;
  eraC2s(dated, &out.ra, &out.dec);
  out.ra = eraAnp(out.ra);
  return out;
}

// A mean place of date to J2000.0, and back.
inline Place toJ2000(Place ofDate, double dayNumber) {
  double p[3][3], v[3], w[3];
  eraLtp(julianEpoch(dayNumber), p);
  eraS2c(ofDate.ra, ofDate.dec, v);
  eraTrxp(p, v, w);
  Place out;
  eraC2s(w, &out.ra, &out.dec);
  out.ra = eraAnp(out.ra);
  return out;
}

// The CIO locator of the long-term precession: minus the integral from J2000.0 of
// (X dY - Y dX) / (1 + Z) over the equator pole of eraLtpequ, by Simpson's rule with the
// rates taken from differences.
inline double cioLocator(double epj) {
  auto rate = [](double e) {
    constexpr double h = 1e-3;   // years
    double v[3], a[3], b[3];
    eraLtpequ(e, v);
    eraLtpequ(e + h, a);
    eraLtpequ(e - h, b);
    return -(v[0] * (a[1] - b[1]) - v[1] * (a[0] - b[0])) / (2 * h) / (1 + v[2]);
  };
  constexpr int steps = 400;
  const double h = (epj - 2000.0) / steps;
  double s = 0;
  for (int i = 0; i < steps; ++i) {
    const double a = 2000.0 + i * h;
    s += h / 6 * (rate(a) + 4 * rate(a + h / 2) + rate(a + h));
  }
  return s;
}

// Local sidereal time, radians: mean (for mean places) or apparent (for apparent places).
// Mean sidereal time is the Earth rotation angle less the equation of the origins of the
// long-term precession (the IAU 2006 polynomial of eraGmst06 drifts from it by 1.5 s at
// 4000 B.C. and 16 s at A.D. 9999); the apparent adds the equation of the equinoxes, the
// nutation in longitude (eraNut06a) times the cosine of the obliquity (eraEe06a's own
// polynomials drift by minutes far from the present).
inline double localSidereal(double dayNumber, double westLongitudeDegrees, bool apparent) {
  const double jd = julianDay(dayNumber), epj = julianEpoch(dayNumber);
  double p[3][3];
  eraLtp(epj, p);
  double g = eraEra00(jd, 0) - eraEors(p, cioLocator(epj));
  if (apparent) {
    double dpsi = 0, deps = 0, veq[3], vec[3];
    eraNut06a(jd, 0, &dpsi, &deps);
    eraLtpequ(epj, veq);
    eraLtpecl(epj, vec);
    g += dpsi * eraPdp(veq, vec);
  }
  return eraAnp(g - westLongitudeDegrees * ERFA_DD2R);
}

struct AltAz {
  double alt = 0, az = 0;   // radians; azimuth from north through east
};

inline AltAz horizontal(Place p, double lst, double latitudeDegrees) {
  AltAz h;
  eraHd2ae(lst - p.ra, p.dec, latitudeDegrees * ERFA_DD2R, &h.az, &h.alt);
  return h;
}

// The place of date of a direction on the sky of the observer.
inline Place placeOf(AltAz h, double lst, double latitudeDegrees) {
  double ha = 0, dec = 0;
  eraAe2hd(h.az, h.alt, latitudeDegrees * ERFA_DD2R, &ha, &dec);
  return {eraAnp(lst - ha), dec};
}

// The pixel of a direction on a chart centred on the zenith, north up and east to the left.
struct Pixel {
  double x = 0, y = 0;
};
inline Pixel zenithChartPixel(AltAz h, double projScale, double homeX, double homeY, double aspect) {
  const double r = 2 * projScale * std::tan((ERFA_DPI / 2 - h.alt) / 2);
  return {homeX - r * std::sin(h.az), homeY - r * std::cos(h.az) * aspect};
}

inline double separation(Place a, Place b) {
  double u[3], v[3];
  eraS2c(a.ra, a.dec, u);
  eraS2c(b.ra, b.dec, v);
  return eraSepp(u, v);
}

constexpr double kArcmin = ERFA_DAS2R * 60;

}  // namespace skyref
