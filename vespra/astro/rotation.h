// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Directions as unit vectors and the rotations between frames of axes, in double
// precision: x towards the equinox, z towards the pole, y completing a right-handed set.
#include <cmath>

namespace vespra {

struct Vector3 {
  double x = 0.0, y = 0.0, z = 0.0;
};

inline double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vector3 cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline Vector3 normalised(const Vector3& v) {
  const double r = std::sqrt(dot(v, v));
  return r > 0.0 ? Vector3{v.x / r, v.y / r, v.z / r} : v;
}

// The direction of a longitude and latitude (or right ascension and declination), radians.
inline Vector3 directionOf(double longitude, double latitude) {
  const double c = std::cos(latitude);
  return {c * std::cos(longitude), c * std::sin(longitude), std::sin(latitude)};
}

// Longitude (0 ... 2 pi) and latitude of a direction; the pole itself has longitude 0.
struct Spherical {
  double longitude = 0.0, latitude = 0.0;
};
inline Spherical sphericalOf(const Vector3& v) {
  constexpr double twoPi = 6.283185307179586;
  double lon = (v.x == 0.0 && v.y == 0.0) ? 0.0 : std::atan2(v.y, v.x);
  if (lon < 0.0) lon += twoPi;
  return {lon, std::atan2(v.z, std::hypot(v.x, v.y))};
}

// A 3 x 3 rotation: apply() takes a vector's components in the first frame to its
// components in the second; the rows are the second frame's axes in the first.
struct Rotation {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  static Rotation fromRows(const Vector3& x, const Vector3& y, const Vector3& z) {
    return Rotation{{{x.x, x.y, x.z}, {y.x, y.y, y.z}, {z.x, z.y, z.z}}};
  }
  Vector3 row(int i) const { return {m[i][0], m[i][1], m[i][2]}; }

  Vector3 apply(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  // The reverse rotation.
  Rotation transpose() const {
    Rotation t;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) t.m[i][j] = m[j][i];
    return t;
  }
  // This rotation after `first`: (a.after(b)).apply(v) == a.apply(b.apply(v)).
  Rotation after(const Rotation& first) const {
    Rotation r;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        r.m[i][j] = m[i][0] * first.m[0][j] + m[i][1] * first.m[1][j] + m[i][2] * first.m[2][j];
    return r;
  }
};

}  // namespace vespra
