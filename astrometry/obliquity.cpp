/*
 * Sums one cubic in three orders and uses an obliquity to turn a vector's y and z components.
 */
#include "astrometry/obliquity.h"

#include <cmath>

#include "math/astronomical_constants.h"

namespace zenv87 {

double mean_obliquity(double t) {
  return (84381.448 - 46.815 * t - 0.00059 * t * t + 0.001813 * t * t * t) / kArcsecondsPerRadian;
}

double mean_obliquity_of_sidereal_time(double t) {
  const double t2 = t * t;
  const double t3 = t * t2;
  return (0.001813 * t3 - (46.815 * t + 0.00059 * t2) + 84381.448) / kArcsecondsPerRadian;
}

double mean_obliquity_of_ecliptic_coordinates(double t) {
  const double degrees_to_radians = 3.14159265358979 / 180.0;
  return (((0.001813 * t - 0.00059) * t - 46.815) * t + 84381.448) / 3600.0 * degrees_to_radians;
}

Vector3 equator_to_ecliptic(const Vector3& v, double obliquity) {
  const double c = std::cos(obliquity);
  const double s = std::sin(obliquity);
  // x lies on the axis and passes unchanged. The ecliptic pole, (0, -s, c) on input, comes out as
  // (0, 0, 1).
  return {v[0], c * v[1] + s * v[2], c * v[2] - s * v[1]};
}

}  // namespace zenv87
