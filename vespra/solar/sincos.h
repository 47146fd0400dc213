#pragma once
// The sine and cosine of one angle together: the very values std::sin and std::cos give,
// for little more than the time of one of them.
#include <cmath>

namespace vespra {

inline void sinAndCos(double x, double& s, double& c) {
#if defined(__GLIBC__)
  ::sincos(x, &s, &c);
#else
  s = std::sin(x);
  c = std::cos(x);
#endif
}

}  // namespace vespra
