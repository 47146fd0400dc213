// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Delta T = TT - UT: how far the Earth's rotation lags behind uniform time.
//
// The solar-system series run on Terrestrial Time; the day numbers of the program (and the
// sidereal time taken from them) are Universal Time. The model is that of Espenak and Meeus
// (2006): polynomials fitted to the historical record from -500 to 2150, and outside them
// the parabola -20 + 32 u^2 seconds, u = (year - 1820) / 100, of the tidal slowing of the
// Earth. Its uncertainty (Morrison & Stephenson 2004) is about 0.8 u^2 seconds away from
// the telescopic record: ten minutes at 1000 B.C., three quarters of an hour at 4000 B.C.;
// after today it is a forecast, an hour and a half out at A.D. 9999.
namespace vespra {

// Delta T in seconds for a day number (Julian Day - 2415020, UT).
double deltaT(double dayNumber);

// The same instant as a Terrestrial Time day number: dayNumber + deltaT / 86400.
double terrestrialDayNumber(double dayNumber);

}  // namespace vespra
