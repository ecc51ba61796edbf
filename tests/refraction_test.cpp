#include "astrometry/refraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/case_names.h"

namespace zenv87 {
namespace {

std::string fixed6(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", value);
  return text;
}

struct RefractionCase {
  double alt;
  const char* degrees;
};

class RefractionTable : public ::testing::TestWithParam<RefractionCase> {};

TEST_P(RefractionTable, GivesPublishedValue) {
  EXPECT_EQ(fixed6(refraction(GetParam().alt)), GetParam().degrees) << "alt " << GetParam().alt;
}

INSTANTIATE_TEST_SUITE_P(
    Altitudes, RefractionTable,
    ::testing::Values(RefractionCase{0.0, "0.483864"},   // all three steps
                      RefractionCase{45.0, "0.016581"},  // the cotangent alone
                      RefractionCase{10.0, "0.089098"}, RefractionCase{30.0, "0.028622"},
                      RefractionCase{-2.0, "0.858708"}, RefractionCase{87.0, "0.000000"},
                      RefractionCase{90.0, "0.000000"},
                      RefractionCase{-40.0, "-0.019700"},  // far below: small and negative
                      // Either side of the band around the formula's pole, unchanged.
                      RefractionCase{-4.5, "0.010380"}, RefractionCase{-4.7, "-0.011402"}),
    [](const ::testing::TestParamInfo<RefractionCase>& test_case) {
      return "altitude_" + testing_support::number_name(test_case.param.alt);
    });

TEST(Refraction, ZeroFromEightySevenDegreesUp) {
  for (double alt : {87.0, 87.5, 89.999, 90.0}) EXPECT_EQ(refraction(alt), 0.0) << alt;
  EXPECT_GT(refraction(86.9), 0.0);
}

// Near a geometric altitude of -4.59 degrees the apparent-altitude estimate reaches -4.4, the
// pole of 7.31 / (h + 4.4): unguarded, the result there is not a number, and close by it takes
// values of thousands of degrees. Every altitude of the neighbourhood must give a finite value
// no larger than the refraction just outside it.
TEST(Refraction, FiniteAndSmallAroundThePoleOfTheFormula) {
  EXPECT_EQ(refraction(-4.5890228), 0.0);  // the estimate lands on the pole itself
  double largest = 0.0;
  for (double alt = -4.8; alt < -4.4; alt += 1e-6) {
    const double r = refraction(alt);
    ASSERT_TRUE(std::isfinite(r)) << "alt " << alt;
    largest = std::fmax(largest, std::fabs(r));
  }
  EXPECT_LT(largest, 0.04);
}

}  // namespace
}  // namespace zenv87
