// The angle between two vectors, for tests of the rotations and reductions.
#pragma once

#include <cmath>

#include "math/vector3.h"

namespace zenv87 {

// Radians; atan2(|a×b|, a·b) stays accurate for tiny angles.
inline double angle_between(const Vector3& a, const Vector3& b) {
  const Vector3 c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]),
                    a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}

}  // namespace zenv87
