#include "astrometry/light_deflection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math/astronomical_constants.h"

namespace zenv87 {
namespace {

constexpr double kDegree = M_PI / 180.0;
// 2GM/(c² · 1 AU) in radians: the deflection scale seen from 1 AU.
const double kScale = 2.0 * 1.32712438e20 / (299792458.0 * 299792458.0 * 149597870000.0);

double length(const Vector3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The Earth 1 AU from the Sun on the −x axis (the Sun lies toward +x); a star in the x–y plane at
// `elongation` from the Sun, very far away.
struct Geometry {
  Vector3 earth{-1.0, 0.0, 0.0};
  Vector3 star;
  explicit Geometry(double elongation)
      : star{1e12 * std::cos(elongation), 1e12 * std::sin(elongation), 0.0} {}
};

TEST(LightDeflection, ReducedAccuracyPassesTheVectorThrough) {
  const Geometry g(0.5 * kDegree);
  Vector3 out{};
  apply_light_deflection(g.star, g.earth, Accuracy::reduced, out);
  EXPECT_EQ(out, g.star);
}

TEST(LightDeflection, TheSunItselfIsNotDeflected) {
  const Vector3 earth{-0.98, 0.17, 0.07};
  // Geocentric Sun: minus the Earth's heliocentric position, up to a few hundred metres.
  const Vector3 sun{0.98 + 1e-9, -0.17, -0.07 + 2e-9};
  Vector3 out{};
  apply_light_deflection(sun, earth, Accuracy::full, out);
  EXPECT_EQ(out, sun);
}

TEST(LightDeflection, StarExactlyBehindTheSunIsNotDeflected) {
  const Geometry g(0.0);
  Vector3 out{};
  apply_light_deflection(g.star, g.earth, Accuracy::full, out);
  EXPECT_EQ(out, g.star);
}

// A star at elongation E from the Sun moves away from it by 2GM/(c²r) · cot(E/2): 1.75″ at the
// limb, growing as the star approaches the Sun, along the great circle through the Sun.
TEST(LightDeflection, StarsAreDisplacedAwayFromTheSun) {
  for (const double elongation_degrees : {0.2666, 1.0, 10.0, 45.0, 90.0, 150.0}) {
    const Geometry g(elongation_degrees * kDegree);
    Vector3 out{};
    apply_light_deflection(g.star, g.earth, Accuracy::full, out);
    const double new_elongation = std::atan2(out[1], out[0]);
    const double expected = kScale / std::tan(elongation_degrees * kDegree / 2.0);
    EXPECT_NEAR((new_elongation - elongation_degrees * kDegree) * kArcsecondsPerRadian,
                expected * kArcsecondsPerRadian, 1e-5 * expected * kArcsecondsPerRadian)
        << elongation_degrees;
    EXPECT_EQ(out[2], 0.0) << "stays on the great circle through the Sun";
    EXPECT_NEAR(length(out) / length(g.star), 1.0, expected * expected + 1e-15)
        << "length kept to first order";
  }
  Vector3 limb{};
  const Geometry g(0.2666 * kDegree);
  apply_light_deflection(g.star, g.earth, Accuracy::full, limb);
  EXPECT_NEAR((std::atan2(limb[1], limb[0]) - 0.2666 * kDegree) * kArcsecondsPerRadian, 1.75, 0.01);
}

// The deflection falls off inversely with the Earth's distance from the Sun, and a nearby
// planet beside the Sun is deflected less than a star in the same direction.
TEST(LightDeflection, DependsOnEarthDistanceAndObjectDistance) {
  const double elongation = 5.0 * kDegree;
  auto displacement = [&](const Vector3& p, const Vector3& e) {
    Vector3 out{};
    apply_light_deflection(p, e, Accuracy::full, out);
    return std::atan2(out[1] * p[0] - out[0] * p[1], out[0] * p[0] + out[1] * p[1]);
  };
  const Vector3 star{1e12 * std::cos(elongation), 1e12 * std::sin(elongation), 0.0};
  const double at_1 = displacement(star, {-1.0, 0.0, 0.0});
  const double at_2 = displacement(star, {-2.0, 0.0, 0.0});
  EXPECT_NEAR(
      at_2 / at_1,
      0.5 * std::tan(elongation / 2.0) * (1.0 + std::cos(elongation)) / std::sin(elongation), 1e-9);
  const Vector3 planet{2.0 * std::cos(elongation), 2.0 * std::sin(elongation), 0.0};
  const double planet_shift = displacement(planet, {-1.0, 0.0, 0.0});
  EXPECT_GT(planet_shift, 0.0);
  EXPECT_LT(planet_shift, at_1);
}

}  // namespace
}  // namespace zenv87
