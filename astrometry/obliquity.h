// The mean obliquity of the ecliptic (IAU 1976, Lieske et al. 1977) and the rotation from the
// equator to the ecliptic.
//
//   ε0 = 84381.448″ − 46.815″ T − 0.00059″ T² + 0.001813″ T³,
//
// T in Julian centuries of 36525 days from J2000.0. Three computations sum this polynomial in
// different orders, and their printed results depend on the order to the last bit; each order
// has its function here. How to use: call the one named for your computation, or mean_obliquity
// for a new one; rotate with equator_to_ecliptic.
#pragma once

#include "math/vector3.h"

namespace zenv87 {

// ε0 in radians, summed from the constant term on: the rotation from the mean to the true
// equator and equinox of date.
double mean_obliquity(double t);

// ε0 in radians, the cubic term less the linear and square terms, then the constant: the true
// obliquity of the equation of the equinoxes in sidereal time.
double mean_obliquity_of_sidereal_time(double t);

// ε0 in radians by Horner's rule, in degrees times π/180 (π to 15 digits): the heliocentric
// ecliptic coordinates of the Position command.
double mean_obliquity_of_ecliptic_coordinates(double t);

// ε0 at J2000.0 to 8 decimals, the fixed obliquity of Daily configuration, degrees.
inline constexpr double kDailyObliquityDegrees = 23.43929111;

// v, referred to an equator and its equinox, rotated about the x axis (the equinox) through the
// obliquity (radians) to the ecliptic of the same equinox.
Vector3 equator_to_ecliptic(const Vector3& v, double obliquity);

}  // namespace zenv87
