#include "astrometry/obliquity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math/astronomical_constants.h"

namespace zenv87 {
namespace {

// The three summation orders are one polynomial: 84381.448" at J2000.0, about 23 26' 28" in
// 1987, and the same to rounding wherever they are used.
TEST(MeanObliquity, ThreeOrdersOfOnePolynomial) {
  EXPECT_EQ(mean_obliquity(0.0) * kArcsecondsPerRadian, 84381.448);
  EXPECT_NEAR(mean_obliquity_of_sidereal_time(0.0) * kArcsecondsPerRadian, 84381.448, 1e-10);
  EXPECT_NEAR(mean_obliquity_of_ecliptic_coordinates(0.0) * kArcsecondsPerRadian, 84381.448, 1e-9);
  for (double t = -1.0; t <= 1.0; t += 0.0137) {
    const double arcseconds = 84381.448 - 46.815 * t - 0.00059 * t * t + 0.001813 * t * t * t;
    EXPECT_NEAR(mean_obliquity(t) * kArcsecondsPerRadian, arcseconds, 1e-9) << t;
    EXPECT_NEAR(mean_obliquity_of_sidereal_time(t), mean_obliquity(t), 1e-15) << t;
    // π to 15 digits: 1e-15 of the angle apart.
    EXPECT_NEAR(mean_obliquity_of_ecliptic_coordinates(t), mean_obliquity(t), 2e-15) << t;
  }
  const double t1987 = (2446979.5 - kJ2000) / kDaysPerCentury;
  EXPECT_NEAR(mean_obliquity(t1987) * kArcsecondsPerRadian / 3600.0,
              23.0 + 26.0 / 60.0 + 28.0 / 3600.0, 1.0 / 3600.0);
}

// The equinox stays; the ecliptic pole becomes the pole; lengths are kept.
TEST(EquatorToEcliptic, TurnsAboutTheEquinox) {
  const double eps = mean_obliquity(0.0);
  EXPECT_EQ(equator_to_ecliptic({1.0, 0.0, 0.0}, eps), (Vector3{1.0, 0.0, 0.0}));
  const Vector3 pole = equator_to_ecliptic({0.0, -std::sin(eps), std::cos(eps)}, eps);
  EXPECT_NEAR(pole[0], 0.0, 1e-16);
  EXPECT_NEAR(pole[1], 0.0, 1e-16);
  EXPECT_NEAR(pole[2], 1.0, 1e-16);
  // The point of the equator at right ascension 6 h lies at ecliptic latitude −ε.
  const Vector3 v = equator_to_ecliptic({0.0, 1.0, 0.0}, eps);
  EXPECT_NEAR(std::asin(v[2]), -eps, 1e-15);
  EXPECT_NEAR(std::hypot(v[0], v[1], v[2]), 1.0, 1e-15);
}

}  // namespace
}  // namespace zenv87
