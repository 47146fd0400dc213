// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chart/frame.h"

#include <algorithm>
#include <cmath>

#include "vespra/astro/constants.h"
#include "vespra/astro/ltp.h"
#include "vespra/astro/precession.h"
#include "vespra/astro/sidereal.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// Converts the view centre between the catalog epoch and the equinox of date, builds the chart's
// rotation from it and pans it. setViewCentreOfDate stores the centre in both forms in viewState.
// centreOfDate returns the stored place of date while its key matches, and precesses the given
// centre otherwise. Both pans read the centre of date, shift it and store it again through
// setViewCentreOfDate.
double now() { return currentInstant(observerSettings).dayNumber; }

}  // namespace

Spherical centreOfDate(float ra, float dec, double dayNumber) {
  const ViewState& v = viewState;
  // Exact equality is intended: a different centre or instant misses the kept place and is
  // precessed afresh.
  if (v.dateCentreKept && ra == v.dateCentreFromRA && dec == v.dateCentreFromDec &&
      dayNumber == v.dateCentreDay)
    return {v.dateCentreRA, v.dateCentreDec};
  const Rotation toDate = precessionBetween(observerSettings.catalogEpoch, dayNumber);
  return sphericalOf(toDate.apply(directionOf(ra, dec)));
}

Spherical viewCentreOfDate() { return centreOfDate(viewState.centreRA, viewState.centreDec, now()); }

void setViewCentreOfDate(double rightAscension, double declination) {
  ViewState& v = viewState;
  const double day = now();
  const Rotation toEpoch = precessionBetween(day, observerSettings.catalogEpoch);
  const Vector3 c = toEpoch.apply(directionOf(rightAscension, declination));
  v.centreRA = storedLongitude(c);
  v.centreDec = float(sphericalOf(c).latitude);
  v.dateCentreKept = -1;
  v.dateCentreRA = rightAscension;
  v.dateCentreDec = declination;
  v.dateCentreDay = day;
  // The key copies the centre as stored, after rounding, so the equality test in centreOfDate can
  // succeed.
  v.dateCentreFromRA = v.centreRA;
  v.dateCentreFromDec = v.centreDec;
}

Rotation chartFrame(float ra, float dec, double dayNumber) {
  const Spherical c = centreOfDate(ra, dec, dayNumber);
  const double sa = std::sin(c.longitude), ca = std::cos(c.longitude);
  const double sd = std::sin(c.latitude), cd = std::cos(c.latitude);
  // The rows point to the centre, east and north; a centre at (0, 0) gives the identity. The east
  // row needs only the right ascension, so it stays defined at a pole.
  const Rotation atCentre =
      Rotation::fromRows({cd * ca, cd * sa, sd}, {-sa, ca, 0.0}, {-sd * ca, -sd * sa, cd});
  return atCentre.after(precessionBetween(observerSettings.catalogEpoch, dayNumber));
}

void panViewEastWest(bool east) {
  const Spherical c = viewCentreOfDate();
  // The step is 0.4 of the field, taken in right ascension: a 90 degree field turns by 36 degrees
  // at any declination.
  const double step = double(viewState.fieldWidth * kPi / 180.0f / 2.5f);
  double ra = c.longitude + (east ? step : -step);
  if (ra > kTwoPi) ra -= kTwoPi;
  if (ra < 0) ra += kTwoPi;
  setViewCentreOfDate(ra, c.latitude);
}

bool panViewNorthSouth(bool north) {
  const Spherical c = viewCentreOfDate();
  const double step = double(viewState.fieldWidth * kPi / 180.0f / 3.0f);
  const double pole = kHalfPi;
  if (north ? c.latitude >= pole : c.latitude <= -pole) return false;
  // The clamp keeps the centre from passing over the pole: with a 90 degree field, 75 degrees plus
  // 30 stops at 90.
  setViewCentreOfDate(c.longitude, north ? std::min(c.latitude + step, pole) : std::max(c.latitude - step, -pole));
  return true;
}

}  // namespace vespra
