#include "astrometry/aberration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zenv87 {
namespace {

constexpr double kC = 173.1446333;      // AU/day
constexpr double kEarthSpeed = 0.0172;  // AU/day, about 29.8 km/s

double direction_change(const Vector3& a, const Vector3& b) {
  const Vector3 c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  return std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]),
                    a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}

// The angle θ from the apex becomes θ' with cos θ' = (cos θ + β) / (1 + β cos θ): at right
// angles to the motion the displacement is arcsin(v/c), toward the direction of motion;
// straight ahead or behind there is none.
TEST(Aberration, DisplacementTowardTheApex) {
  const Vector3 v{0.0, kEarthSpeed, 0.0};
  const double beta = kEarthSpeed / kC;
  for (const double angle_degrees : {0.0, 30.0, 90.0, 135.0, 180.0}) {
    const double a = angle_degrees * M_PI / 180.0;
    // Object 5 AU away at `angle` from the apex (+y), in the x–y plane.
    const Vector3 p{5.0 * std::sin(a), 5.0 * std::cos(a), 0.0};
    Vector3 out{};
    apply_aberration(p, v, 5.0 / kC, out);
    const double new_angle = std::atan2(out[0], out[1]);
    const double expected = std::acos((std::cos(a) + beta) / (1.0 + beta * std::cos(a)));
    EXPECT_NEAR(new_angle, expected, 1e-12) << angle_degrees;
    EXPECT_NEAR(std::sqrt(out[0] * out[0] + out[1] * out[1]), 5.0, 5.0 * beta);
    EXPECT_EQ(out[2], 0.0);
  }
  Vector3 out{};
  apply_aberration({5.0, 0.0, 0.0}, v, 5.0 / kC, out);
  EXPECT_NEAR(direction_change({5.0, 0.0, 0.0}, out), std::asin(beta), 1e-15);
  EXPECT_GT(out[1], 0.0);
  EXPECT_NEAR(std::asin(beta) * 206264.8062470964, 20.49, 0.01);
}

TEST(Aberration, ZeroLightTimeMeansLengthOverC) {
  const Vector3 p{0.3, -1.2, 0.4};
  const Vector3 v{0.01, 0.012, -0.003};
  const double length = std::sqrt(0.09 + 1.44 + 0.16);
  Vector3 with_zero{}, with_tau{}, with_negative{};
  apply_aberration(p, v, 0.0, with_zero);
  apply_aberration(p, v, length / kC, with_tau);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(with_zero[i], with_tau[i], 1e-15);
  // Any other light-time, even a negative one, is used as given.
  apply_aberration(p, v, -length / kC, with_negative);
  EXPECT_GT(direction_change(with_negative, with_tau), 1e-4);
}

}  // namespace
}  // namespace zenv87
