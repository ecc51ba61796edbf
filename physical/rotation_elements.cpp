/*
 * Gives the pole direction, prime meridian angle, size and shape of a body at one instant. A
 * switch on the body fills in constants and expressions linear in time from J2000.0, while the
 * Moon's angles come from a helper that adds periodic terms. The polar radius is derived last,
 * from values the chosen case has set. Angles are returned in degrees, and nothing is kept between
 * calls.
 */
#include "physical/rotation_elements.h"

#include <cmath>

#include "math/astronomical_constants.h"
#include "physical/physical_constants.h"

namespace zenv87 {

namespace {

// Pole and meridian of the Moon, d days from J2000.0.
void moon_elements(double d, RotationElements& e) {
  // Only the arguments of the sines and cosines become radians; the amplitudes below are in
  // degrees, so the sums are too.
  const double degree = PhysicalConstants::degree;
  const double e1 = (125.045 - 0.052992 * d) * degree;
  const double e2 = (249.39 - 0.105984 * d) * degree;
  const double e3 = (196.694 + 13.012 * d) * degree;
  const double e4 = (176.63 + 13.340716 * d) * degree;
  const double e5 = (358.219 + 0.9856 * d) * degree;
  e.pole_ra = 270.0 + ((0.07 * std::sin(e3) - (3.878 * std::sin(e1) + 0.12 * std::sin(e2))) -
                       0.017 * std::sin(e4));
  e.pole_dec = 66.534 + (((1.543 * std::cos(e1) + 0.024 * std::cos(e2)) - 0.028 * std::cos(e3)) +
                         0.007 * std::cos(e4));
  // The angle is not reduced to one turn; physical_ephemeris_of_positions does that with fmod
  // after converting to radians.
  e.prime_meridian =
      38.314 +
      (((((13.1763581 * d + 3.558 * std::sin(e1)) + 0.121 * std::sin(e2)) - 0.064 * std::sin(e3)) +
        0.016 * std::sin(e4)) +
       0.025 * std::sin(e5));
}

}  // namespace

RotationElements rotation_elements(double t, Body body) {
  // Days drive the meridians and centuries the slow drift of the poles. The instant matters: at
  // 870.536° a day, Jupiter turns about 24.2° in 40 minutes, so the caller passes a t already
  // corrected for light-time.
  const double d = t - PhysicalConstants::j2000;
  const double T = d / kDaysPerCentury;
  RotationElements e;
  switch (body) {
    case Body::venus:
      e.pole_ra = 272.7791;
      e.pole_dec = 67.2135;
      e.prime_meridian = 159.9058 - 1.4814205 * d;
      e.equatorial_radius = 6051.0;
      e.flattening = 0.0;
      // The sign matches that of the daily rate above, and planetographic_longitude uses it to
      // choose the direction of counting.
      e.rotation_sense = -1.0;
      break;
    case Body::earth:  // the Earth takes the Mars row
    case Body::mars:
      e.pole_ra = 317.681 - 0.1075 * T;
      e.pole_dec = 52.8858 - 0.0615 * T;
      e.prime_meridian = 176.6505 + 350.891983 * d;
      e.equatorial_radius = 3393.4;
      e.flattening = 0.0051865;
      e.rotation_sense = 1.0;
      break;
    case Body::jupiter:
      e.pole_ra = 268.0536 - 0.0078 * T;
      e.pole_dec = 64.4919 + 0.003 * T;
      e.prime_meridian = 284.9461 + 870.536 * d;
      e.equatorial_radius = 71398.0;
      e.flattening = 0.0648088;
      e.rotation_sense = 1.0;
      break;
    case Body::saturn:
      e.pole_ra = 40.6609 - 0.0366 * T;
      e.pole_dec = 83.5225 - 0.004 * T;
      e.prime_meridian = 38.9016 + 810.7939023635 * d;
      e.equatorial_radius = 60000.0;
      e.flattening = 0.1076209;
      e.rotation_sense = 1.0;
      break;
    case Body::uranus:
      e.pole_ra = 257.4338;
      e.pole_dec = -15.1023;
      e.prime_meridian = 261.6185 - 554.913 * d;
      e.equatorial_radius = 25400.0;
      e.flattening = 0.03;
      e.rotation_sense = -1.0;
      break;
    case Body::neptune:
      e.pole_ra = 295.3348;
      e.pole_dec = 40.6482;
      e.prime_meridian = 107.2069 + 468.75 * d;
      e.equatorial_radius = 24300.0;
      e.flattening = 0.0259;
      e.rotation_sense = 1.0;
      break;
    case Body::pluto:
      e.pole_ra = 311.6257;
      e.pole_dec = 4.1838;
      e.prime_meridian = 252.6596 - 56.364 * d;
      e.equatorial_radius = 1500.0;
      e.flattening = 0.0;
      e.rotation_sense = -1.0;
      break;
    case Body::moon:
      moon_elements(d, e);
      e.equatorial_radius = 1738.0;
      e.flattening = 0.0;
      e.rotation_sense = 1.0;
      break;
    default:  // Mercury, and every other value
      e.pole_ra = 281.0225 - 0.0326 * T;
      e.pole_dec = 61.4505 - 0.0052 * T;
      e.prime_meridian = 329.7132 + 6.1385025 * d;
      e.equatorial_radius = 2439.0;
      e.flattening = 0.0;
      e.rotation_sense = 1.0;
      break;
  }
  // Must follow the switch, which sets both factors. For Saturn, (1 − 0.1076209) · 60000 gives
  // about 53542.7; zero flattening leaves the two radii equal.
  e.polar_radius = (1.0 - e.flattening) * e.equatorial_radius;
  return e;
}

}  // namespace zenv87
