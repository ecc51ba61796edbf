#include "astrometry/refraction.h"

#include <cmath>

#include "astrometry/single_precision.h"

namespace zenv87 {

namespace {

constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kRightAngleRadians = 1.5707964f;  // a right angle, radians

// Argument of Bennett's cotangent for an apparent altitude h (degrees), in radians.
float bennett_argument(float h) { return (7.31f / (h + 4.4f) + h) * kRadiansPerDegree; }

// The geometric altitude raised by r arcminutes, summed in double and kept in single precision.
float raised(double alt, float r) { return to_single(alt + static_cast<double>(r / 60.0f)); }

}  // namespace

double refraction(double alt) {
  float h = to_single(alt);
  float r = 0.0f;  // arcminutes

  // Low down, a linear first guess of the refraction gives the apparent altitude to use.
  if (h < 4.0f) {
    r = 32.5f - 6.5f * h;
    h = raised(alt, r);
  }
  // Below 16 degrees the cotangent is replaced by the reciprocal of its argument for a second
  // estimate of the apparent altitude.
  if (h < 16.0f) {
    r = 1.0f / bennett_argument(h);
    h = raised(alt, r);
  }
  if (h < 87.0f) {
    const float argument = bennett_argument(h);
    // Within a tenth of a degree of h = -4.4 the term 7.31 / (h + 4.4) grows without bound and
    // carries the argument past a right angle, where the cotangent runs through every value
    // (and at the pole itself is not a number). Bennett's formula gives 0 at the right angle
    // on either side, so 0 is kept throughout that band; the result stays continuous.
    if (std::fabs(h + 4.4f) < 0.1f && !(std::fabs(argument) < kRightAngleRadians)) {
      r = 0.0f;
    } else {
      r = 1.0f / std::tan(argument);
    }
  }
  return static_cast<double>(r / 60.0f);
}

}  // namespace zenv87
