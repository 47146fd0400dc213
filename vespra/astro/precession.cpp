#include "vespra/astro/precession.h"

#include "vespra/astro/constants.h"
#include "vespra/astro/ltp.h"

namespace vespra {

Equatorial precessEquatorial(double fromDay, double toDay, float rightAscension,
                             float declination) {
  if (fromDay == toDay) return Equatorial{rightAscension, declination};
  const Spherical s =
      sphericalOf(precessionBetween(fromDay, toDay).apply(directionOf(rightAscension, declination)));
  float ra = static_cast<float>(s.longitude);
  // The program's turn is a little short of the true one.
  if (ra >= kTwoPi) ra = ra - kTwoPi;
  return Equatorial{ra, static_cast<float>(s.latitude)};
}

}  // namespace vespra
