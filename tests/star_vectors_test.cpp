/*
 * Checks the path from a catalog place to space and back. star_vectors turns hours, degrees,
 * centennial motions, parallax and radial velocity into a position in AU and a motion in AU per
 * day; propagate_space_motion carries that position along a straight line between two Julian
 * dates; vector_to_ra_dec returns to hours and degrees. Expected values come from geometry worked
 * out in the tests, and the last test feeds the output of star_vectors back through
 * vector_to_ra_dec.
 */
#include "astrometry/star_vectors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math/astronomical_constants.h"
#include "tests/vector_angles.h"

namespace zenv87 {
namespace {

TEST(StarVectors, NonPositiveParallaxIsTheSmallestParallax) {
  Vector3 p_ref{}, m_ref{};
  // The reference uses the floor itself, 1e-7 arcseconds, about 2.06e12 AU away, so the 1e3 AU
  // tolerance is a relative error near 5e-10.
  star_vectors(6.75, -16.7, -3.8, -120.8, 1e-7, -7.6, p_ref, m_ref);
  EXPECT_NEAR(std::sqrt(p_ref[0] * p_ref[0] + p_ref[1] * p_ref[1] + p_ref[2] * p_ref[2]),
              kArcsecondsPerRadian / 1e-7, 1e3);
  for (const double parallax : {0.0, -0.5}) {
    Vector3 p{}, m{};
    star_vectors(6.75, -16.7, -3.8, -120.8, parallax, -7.6, p, m);
    // Exact equality holds only if zero and negative parallaxes are replaced by the very same
    // floor before any arithmetic, for the motion as well as the position.
    EXPECT_EQ(p, p_ref) << parallax;
    EXPECT_EQ(m, m_ref) << parallax;
  }
}

TEST(StarVectors, PositionAlongAxes) {
  struct Case {
    double ra_hours, dec_degrees;
    Vector3 unit;
  };
  const Case cases[] = {{0.0, 0.0, {1, 0, 0}},   {6.0, 0.0, {0, 1, 0}},  {12.0, 0.0, {-1, 0, 0}},
                        {18.0, 0.0, {0, -1, 0}}, {3.0, 90.0, {0, 0, 1}}, {0.0, -90.0, {0, 0, -1}}};
  const double parallax = 0.5;
  const double r = kArcsecondsPerRadian / parallax;
  for (const auto& c : cases) {
    Vector3 p{}, m{};
    star_vectors(c.ra_hours, c.dec_degrees, 0.0, 0.0, parallax, 0.0, p, m);
    // The tolerance scales with r (about 412530 AU) because cos 90° is not exactly zero in
    // doubles, which leaves tiny x and y components at the poles.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], r * c.unit[i], 1e-9 * r) << c.ra_hours;
    EXPECT_EQ(m, (Vector3{0, 0, 0}));
  }
}

TEST(StarVectors, RadialVelocityAlongTheLineOfSightOnly) {
  Vector3 p{}, m{};
  // No radial velocity: the motion is perpendicular to the position.
  star_vectors(14.66, -60.83, -49.5, 69.9, 0.75, 0.0, p, m);
  const double pm = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
  const double pr = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
  // Dividing by both lengths makes this the cosine of the angle between the vectors, so the limit
  // does not depend on distance or speed.
  EXPECT_NEAR((p[0] * m[0] + p[1] * m[1] + p[2] * m[2]) / (pm * pr), 0.0, 1e-14);
  // Radial velocity only: motion along the position, 1 km/s = 86400/149597870 AU/day.
  star_vectors(14.66, -60.83, 0.0, 0.0, 0.75, 10.0, p, m);
  const double expected = 10.0 * 86400.0 / 149597870.0;
  // Components reach about 0.005 AU/day, where neighbouring doubles are some 9e-19 apart, so 1e-18
  // allows roughly one rounding step.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(m[i], expected * p[i] / pr, 1e-18);
}

// A century of proper motion changes the place by the tabulated amounts; near the pole a large
// motion in seconds of time is a small motion on the sky (it is multiplied by cos δ).
TEST(StarVectors, ProperMotionOverOneCentury) {
  struct Case {
    double ra_hours, dec_degrees, pm_ra, pm_dec;
  };
  const Case cases[] = {{6.7524729166, -16.716177779, -3.8115, -120.81},
                        {14.6600519721, -60.835386669, -49.5056, 69.934},
                        {2.5305036111, 89.264072502, 21.7271, -1.571}};
  for (const auto& c : cases) {
    Vector3 p0{}, m{};
    star_vectors(c.ra_hours, c.dec_degrees, c.pm_ra, c.pm_dec, 0.3, 0.0, p0, m);
    Vector3 p1{};
    propagate_space_motion(2451545.0, p0, m, 2451545.0 + 36525.0, p1);
    // One second of time is 15 arcseconds at the equator. In the third case 15 * 21.7271 * cos δ
    // is only about 4.19 arcseconds.
    const double on_sky = 15.0 * c.pm_ra * std::cos(c.dec_degrees * M_PI / 180.0);
    const double expected = std::hypot(on_sky, c.pm_dec);
    EXPECT_NEAR(angle_between(p0, p1) * kArcsecondsPerRadian, expected, 1e-3 * expected)
        << c.ra_hours;
    double ra = 0.0, dec = 0.0;
    vector_to_ra_dec(p1, ra, dec);
    // Moving along a small circle bends the path by on_sky² tan δ / 2 (second order).
    const double curvature =
        on_sky * on_sky * std::fabs(std::tan(c.dec_degrees * M_PI / 180.0)) / kArcsecondsPerRadian;
    // The allowance omits the factor 1/2, so it is twice the second-order term: about 1.14
    // arcseconds in the second case.
    EXPECT_NEAR((dec - c.dec_degrees) * 3600.0, c.pm_dec, 0.005 + curvature) << c.ra_hours;
  }
}

TEST(PropagateSpaceMotion, StraightLineFromTheEpoch) {
  const Vector3 p{1.0, -2.0, 3.0};
  const Vector3 m{0.5, 0.25, -1.0};
  Vector3 out{};
  propagate_space_motion(2451545.0, p, m, 2451549.0, out);
  // Four days give 1 + 4 * 0.5 = 3, and so on; these values are exact in binary, so no tolerance
  // is needed.
  EXPECT_EQ(out, (Vector3{3.0, -1.0, -1.0}));
  propagate_space_motion(2451545.0, p, m, 2451541.0, out);
  EXPECT_EQ(out, (Vector3{-1.0, -3.0, 7.0}));
  propagate_space_motion(2451545.0, p, m, 2451545.0, out);
  EXPECT_EQ(out, p);
}

TEST(VectorToRaDec, QuadrantsPolesAndTheWrapAt24Hours) {
  struct Case {
    Vector3 v;
    double ra, dec;
  };
  // The vectors have different lengths, since only direction may matter. At the poles right
  // ascension is undefined and 0 h is the expected convention.
  const Case cases[] = {
      {{1, 0, 0}, 0.0, 0.0},
      {{0, 2, 0}, 6.0, 0.0},
      {{-3, 0, 0}, 12.0, 0.0},
      {{0, -1, 0}, 18.0, 0.0},
      {{1, 1, std::sqrt(2.0)}, 3.0, 45.0},
      {{-1, -1, -std::sqrt(2.0)}, 15.0, -45.0},
      {{0, 0, 5}, 0.0, 90.0},
      {{0, 0, -5}, 0.0, -90.0},
  };
  for (const auto& c : cases) {
    double ra = -1.0, dec = -1.0;
    vector_to_ra_dec(c.v, ra, dec);
    EXPECT_NEAR(ra, c.ra, 1e-13) << c.v[0] << ' ' << c.v[1] << ' ' << c.v[2];
    EXPECT_NEAR(dec, c.dec, 1e-13) << c.v[0] << ' ' << c.v[1] << ' ' << c.v[2];
  }
  double ra = 0.0, dec = 0.0;
  vector_to_ra_dec({1.0, -1e-9, 0.0}, ra, dec);
  EXPECT_LT(ra, 24.0);
  // 54000 is the arcseconds in one hour of right ascension, so the result lies about 3.8e-9 h
  // below 24.
  EXPECT_NEAR(ra, 24.0 - 1e-9 * kArcsecondsPerRadian / 54000.0, 1e-12);
  // So small that adding 24 h rounds to 24 exactly: the direction is 0 h.
  vector_to_ra_dec({1.0, -1e-300, 0.0}, ra, dec);
  EXPECT_GE(ra, 0.0);
  EXPECT_LT(ra, 24.0);
}

TEST(VectorToRaDec, InvertsStarVectors) {
  for (const double ra_in : {0.139799139, 6.7524729166, 13.8269456668, 23.9}) {
    for (const double dec_in : {-60.835386669, 0.0, 29.09045278, 89.264072502}) {
      Vector3 p{}, m{};
      star_vectors(ra_in, dec_in, 0.0, 0.0, 0.1, 0.0, p, m);
      double ra = 0.0, dec = 0.0;
      vector_to_ra_dec(p, ra, dec);
      EXPECT_NEAR(ra, ra_in, 1e-12) << ra_in << ' ' << dec_in;
      EXPECT_NEAR(dec, dec_in, 1e-12) << ra_in << ' ' << dec_in;
    }
  }
}

}  // namespace
}  // namespace zenv87
