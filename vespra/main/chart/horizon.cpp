// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/main/chart/horizon.h"

#include <cmath>

#include "vespra/astro/constants.h"
#include "vespra/astro/horizontal.h"
#include "vespra/astro/precession.h"
#include "vespra/astro/sidereal.h"
#include "vespra/platform/basictext.h"
#include "vespra/state/state.h"

namespace vespra {

namespace {

// The observer's zenith for the current instant, at the catalog epoch.
Equatorial zenithAtEpoch() {
  const ObserverSettings& o = observerSettings;
  const Instant now = currentInstant(o);
  const SiderealAndHourAngle s = localSiderealAndHourAngle(o.longitude, now.gst, 0.0f);
  const float ra = s.localSidereal * kPi / 12.0f;
  const float dec = o.latitude * kPi / 180.0f;
  return precessEquatorial(now.dayNumber, o.catalogEpoch, ra, dec);
}

}  // namespace

void setOverheadView() {
  const Equatorial z = zenithAtEpoch();
  viewState.centreRA = z.rightAscension;
  viewState.centreDec = z.declination;
  if (viewState.fieldWidth != 180) viewState.fieldWidth = 180;
  displayOptions.lineStyle = 0xAAAA;
}

void drawHorizon(int16_t& drawn) {
  int& radius = plotCache.horizonRadius;
  ViewState& v = viewState;
  Platform& p = platform();
  if (drawn) {
    p.circle(v.homeX, v.homeY, radius, 0, v.aspect);
    drawn = 0;
    return;
  }
  const Equatorial z = zenithAtEpoch();
  if (std::fabs(v.centreRA - z.rightAscension) < 0.001f && std::fabs(v.centreDec - z.declination) < 0.001f) {
    const float f = v.fieldWidth;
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
