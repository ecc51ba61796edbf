#include "astrometry/sun_relative.h"

#include <cmath>

#include "astrometry/obliquity.h"
#include "math/astronomical_constants.h"

namespace zenv87 {

namespace {

// The obliquity of the ecliptic at J2000.0 (IAU 1976), a fixed value: the phase angle it serves
// is only shown as a name.
constexpr double kObliquity = kDailyObliquityDegrees * kDegreesToRadians;

}  // namespace

SunRelativePosition position_relative_to_sun(double right_ascension, double declination,
                                             double sun_right_ascension, double sun_declination,
                                             bool moon) {
  const double sin_dec = std::sin(declination);
  const double cos_dec = std::cos(declination);
  const double sin_dec_sun = std::sin(sun_declination);
  const double cos_dec_sun = std::cos(sun_declination);

  const double delta_dec = sun_declination - declination;
  double delta_ra = sun_right_ascension - right_ascension;
  if (delta_ra > kPi) delta_ra -= kTwoPi;
  if (delta_ra < -kPi) delta_ra += kTwoPi;

  double cos_e = sin_dec * sin_dec_sun + std::cos(delta_ra) * cos_dec * cos_dec_sun;
  // An object at the Sun's own place can give a cosine a rounding beyond 1.
  if (cos_e > 1.0) cos_e = 1.0;
  if (cos_e < -1.0) cos_e = -1.0;
  SunRelativePosition result;
  result.elongation = std::acos(cos_e) * kRadiansToDegrees;
  result.direction = delta_ra < 0.0 ? 'E' : 'W';
  if (result.elongation < 10.0 && std::fabs(delta_dec) > std::fabs(delta_ra) * cos_dec_sun) {
    result.direction = delta_dec < 0.0 ? 'N' : 'S';
  }
  if (delta_ra < 0.0) result.elongation = -result.elongation;
  result.hour_angle_difference = delta_ra * kRadiansToDegrees / 15.0;

  if (moon) {
    // The Moon's ecliptic latitude beta; cos E / cos beta is the cosine of the difference of
    // ecliptic longitude between the Sun and the Moon.
    const double sin_beta =
        sin_dec * std::cos(kObliquity) - cos_dec * std::sin(right_ascension) * std::sin(kObliquity);
    const double cos_beta = std::sqrt(1.0 - sin_beta * sin_beta);
    double x = cos_e / cos_beta;
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    result.phase_angle = std::acos(x) * kRadiansToDegrees;
    if (delta_ra < 0.0) result.phase_angle = -result.phase_angle;
  }
  return result;
}

}  // namespace zenv87
