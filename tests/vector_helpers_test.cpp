/*
 * Checks the basic 3-vector operations on small inputs worked out by hand. Nearly all the inputs
 * and results are exact in binary, so the comparisons use equality; only the unit vector needs a
 * tolerance.
 */
#include "math/vector_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zenv87 {
namespace {

struct CrossCase {
  Vector3 a, b, expected;
};

TEST(CrossProduct, RightHandedAxesAndAntisymmetry) {
  // Swapping the first two axes flips the sign of the result, and the parallel pair in the last
  // row must give exactly zero.
  const CrossCase cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},   {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{2, 3, 4}, {5, 6, 7}, {-3, 6, -3}}, {{2, 3, 4}, {4, 6, 8}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    Vector3 out{};
    cross_product(c.a, c.b, out);
    EXPECT_EQ(out, c.expected) << c.a[0] << ' ' << c.a[1] << ' ' << c.a[2];
  }
}

TEST(ScaleVector, ReversesInPlace) {
  Vector3 a{1.5, -2.0, 3.25};
  // Input and output are the same vector here, which scale_vector must allow.
  scale_vector(-1.0, a, a);
  EXPECT_EQ(a, (Vector3{-1.5, 2.0, -3.25}));
  Vector3 c{};
  scale_vector(2.0, a, c);
  EXPECT_EQ(c, (Vector3{-3.0, 4.0, -6.5}));
}

TEST(VectorNorm, PythagoreanQuadruple) {
  EXPECT_EQ(vector_norm({3, 4, 12}), 13.0);
  EXPECT_EQ(vector_norm({0, 0, 0}), 0.0);
  EXPECT_EQ(vector_norm({-2, 3, -6}), 7.0);
}

TEST(DotProduct, UnitVectorWithItselfAndOrthogonalPairs) {
  const double s = 1.0 / std::sqrt(3.0);
  const Vector3 u{s, s, s};
  // 1 / sqrt(3) is rounded, so the sum of squares may miss 1 by a few units in the last place.
  EXPECT_NEAR(dot_product(u, u), 1.0, 1e-15);
  EXPECT_EQ(dot_product({1, 2, 3}, {4, -5, 6}), 12.0);
  EXPECT_EQ(dot_product({1, 0, 0}, {0, 7, 9}), 0.0);
}

TEST(VectorDifferenceAndMakeVector, ComponentWise) {
  Vector3 a{};
  make_vector(1.0, -2.0, 0.5, a);
  EXPECT_EQ(a, (Vector3{1.0, -2.0, 0.5}));
  Vector3 c{};
  // The order matters: first minus second, so the middle component is -2 - 1 = -3.
  vector_difference(a, {0.5, 1.0, 0.5}, c);
  EXPECT_EQ(c, (Vector3{0.5, -3.0, 0.0}));
}

}  // namespace
}  // namespace zenv87
