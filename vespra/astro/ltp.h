// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Long-term precession of the equator and of the ecliptic: the model of Vondrak, Capitaine
// and Wallace (2011, with its 2012 corrigendum), valid for many thousand years on either
// side of J2000.0, which the program's whole calendar (4000 B.C. to A.D. 9999) needs.
// Within the 20th and 21st centuries it agrees with the IAU 2006 precession to 0.1 mas;
// across the calendar to a few seconds of arc.
#include "vespra/astro/rotation.h"

namespace vespra {

// The Julian epoch (2000.0 at J2000.0, Julian years of 365.25 days) of a day number.
double julianEpochOfDay(double dayNumber);

// The pole of the mean equator of date and the pole of the ecliptic of date, as unit
// vectors on the J2000.0 mean equator and equinox.
Vector3 ltpEquatorPole(double julianEpochTT);
Vector3 ltpEclipticPole(double julianEpochTT);

// J2000.0 mean equator and equinox -> mean equator and equinox of date.
Rotation ltpEquatorialMatrix(double julianEpochTT);
// J2000.0 mean equator and equinox -> ecliptic and equinox of date.
Rotation ltpEclipticMatrix(double julianEpochTT);
// The mean obliquity of the ecliptic of date, radians: the angle between the two poles.
double ltpMeanObliquity(double julianEpochTT);

// The equation of the origins of the long-term precession, radians: the right ascension of
// the celestial intermediate origin, the point of the equator of date that does not turn
// with the precession, counted from the mean equinox of date (negative: the equinox runs
// ahead of it). Mean sidereal time is the Earth rotation angle less this.
double ltpEquationOfOrigins(double julianEpochTT);

// Mean equator and equinox of one day number -> those of another.
Rotation precessionBetween(double fromDay, double toDay);

}  // namespace vespra
