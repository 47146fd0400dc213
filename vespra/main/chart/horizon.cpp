// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chart/horizon.h"

#include <cmath>

#include "vespra/astro/constants.h"
#include "vespra/astro/horizontal.h"
#include "vespra/astro/sidereal.h"
#include "vespra/main/chart/frame.h"
#include "vespra/platform/basictext.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// The observer's zenith for the current instant, a place of date.
Spherical zenithOfDate() {
  const ObserverSettings& o = observerSettings;
  const Instant now = currentInstant(o);
  const SiderealAndHourAngle s = localSiderealAndHourAngle(o.longitude, now.gst, 0.0f);
  // The zenith's right ascension is the local sidereal time and its declination the latitude; 6
  // hours becomes pi/2.
  return {s.localSidereal * kPi / 12.0f, o.latitude * kPi / 180.0f};
}

}  // namespace

void setOverheadView() {
  const Spherical z = zenithOfDate();
  setViewCentreOfDate(z.longitude, z.latitude);
  if (viewState.fieldWidth != 180) viewState.fieldWidth = 180;
  displayOptions.lineStyle = 0xAAAA;
}

void drawHorizon(int16_t& drawn) {
  int& radius = plotCache.horizonRadius;
  ViewState& v = viewState;
  Platform& p = platform();
  // A second call erases: the same circle is drawn in colour 0 with the radius kept in plotCache,
  // so the radius, centre and aspect must not change in between.
  if (drawn) {
    p.circle(v.homeX, v.homeY, radius, 0, v.aspect);
    drawn = 0;
    return;
  }
  // Centred on the zenith (within 0.001 radian, however the view was centred).
  const Spherical z = zenithOfDate(), c = viewCentreOfDate();
  // The dot product of two unit directions is the cosine of their separation, so larger means
  // closer. Comparing directions avoids trouble where right ascension wraps, or at a pole where it
  // hardly matters.
  if (dot(directionOf(z.longitude, z.latitude), directionOf(c.longitude, c.latitude)) > std::cos(0.001)) {
    const float f = v.fieldWidth;
    // Only these four widths give a radius; with homeX 320, a field of 210 gives 227.2, rounded to
    // 227.
    if (f == 180)
      radius = v.homeX - 2;
    else if (f == 210)
      radius = nearestInteger<int>(float(v.homeX) * 0.71f);
    else if (f == 240)
      radius = nearestInteger<int>(float(v.homeX) * 0.53f);
    else if (f == 270)
      radius = nearestInteger<int>(float(v.homeX) * 0.42f);
    else
      radius = 0;
    p.circle(v.homeX, v.homeY, radius, 1, v.aspect);
    drawn = -1;
  }
}

}  // namespace vespra
