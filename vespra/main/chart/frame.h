// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart's frame. The catalog's places are for its own equinox; the chart shows the sky
// of the date, so its projection turns them by the precession to the date and then about
// the view centre, so that north on the chart is the north of date. The view centre is
// kept for the catalog epoch (centreRA, centreDec); where it was set as a place of date
// (the overhead view, a pan) that place is kept with it, so a view centred on a pole of
// date keeps the orientation its right ascension of date gives.
#include "vespra/astro/rotation.h"

namespace vespra {

// The view centre (ra, dec at the catalog epoch) as a place of date at the day number.
Spherical centreOfDate(float ra, float dec, double dayNumber);
// The current view centre as a place of date at the current instant.
Spherical viewCentreOfDate();
// Centres the view on a place of date (radians) at the current instant.
void setViewCentreOfDate(double rightAscension, double declination);
// The rotation from the catalog's axes to the chart's (towards the centre, the east and the
// north of date there) for a view centred at (ra, dec) of the catalog epoch.
Rotation chartFrame(float ra, float dec, double dayNumber);

// Pans of date by a fraction of the field: east (west if negative) along the equator of
// date, north (south) towards the pole of date, stopping there; false, changing nothing,
// when the view is at that pole already.
void panViewEastWest(bool east);
bool panViewNorthSouth(bool north);

}  // namespace vespra
