#include "astrometry/nutation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/case_names.h"
#include "tests/nutation_reference.h"

namespace zenv87 {
namespace {

double centuries_from_j2000(double jd) { return (jd - 2451545.0) / 36525.0; }

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

struct NutationCase {
  double jd;
  Accuracy accuracy_mode;
  const char* dpsi;  // arcseconds, as printed
  const char* deps;
};

class NutationFigures : public ::testing::TestWithParam<NutationCase> {};

TEST_P(NutationFigures, MatchPublishedValues) {
  const NutationCase& c = GetParam();
  const auto [dpsi, deps] = nutation_angles(centuries_from_j2000(c.jd), c.accuracy_mode);
  EXPECT_EQ(fixed(dpsi, 3), c.dpsi);
  EXPECT_EQ(fixed(deps, 3), c.deps);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, NutationFigures,
    ::testing::Values(NutationCase{2446895.5, Accuracy::full, "-3.788", "9.442"},
                      NutationCase{2446895.5, Accuracy::reduced, "-3.865", "9.472"},
                      NutationCase{2446979.5, Accuracy::full, "-1.575", "8.639"},
                      NutationCase{2446979.5, Accuracy::reduced, "-1.529", "8.613"}),
    [](const ::testing::TestParamInfo<NutationCase>& test_case) {
      const NutationCase& c = test_case.param;
      return "JD_" + testing_support::number_name(c.jd) + "_" +
             std::string(c.accuracy_mode == Accuracy::full ? "full" : "reduced");
    });

// The largest difference between nutation_angles and the reference table over the span, and
// the instant where it occurs.
struct SpanDifference {
  double dpsi = 0.0;
  double deps = 0.0;
  double dpsi_jd = 0.0;
  double deps_jd = 0.0;
};

SpanDifference largest_difference_over_the_span(Accuracy accuracy_mode) {
  SpanDifference worst;
  for (int k = 0; k < testing_support::nutation_reference_rows; ++k) {
    const testing_support::NutationReference& row = testing_support::nutation_reference[k];
    const auto [dpsi, deps] = nutation_angles(centuries_from_j2000(row.jd), accuracy_mode);
    const bool full = accuracy_mode == Accuracy::full;
    const double psi_error = std::abs(dpsi - (full ? row.dpsi : row.short_dpsi));
    const double eps_error = std::abs(deps - (full ? row.deps : row.short_deps));
    if (psi_error > worst.dpsi) worst = {psi_error, worst.deps, row.jd, worst.deps_jd};
    if (eps_error > worst.deps) worst = {worst.dpsi, eps_error, worst.dpsi_jd, row.jd};
  }
  return worst;
}

// The series runs in single precision: each fundamental argument (up to 2 pi) is rounded to a
// float, half a unit of 2.4e-7 rad, which moves the 17.2" term by up to 4.1e-6" (and the 9.2"
// term in obliquity by 2.2e-6"); the float sines, cosines and products add about 1e-6". Over
// the span the largest differences are 3.95e-6" in longitude and 1.04e-6" in obliquity, for
// the full and the four-term series alike. 1e-5" covers these with room, and is a tenth of the
// smallest term of the series (1e-4"), so that a wrong coefficient, multiplier or row shows.
constexpr double kSinglePrecisionTolerance = 1e-5;  // arcseconds

TEST(NutationAngles, FullSeriesFollowsTheReferenceOverTheSpan) {
  const SpanDifference d = largest_difference_over_the_span(Accuracy::full);
  EXPECT_LE(d.dpsi, kSinglePrecisionTolerance) << "dpsi at JD " << fixed(d.dpsi_jd, 2);
  EXPECT_LE(d.deps, kSinglePrecisionTolerance) << "deps at JD " << fixed(d.deps_jd, 2);
}

TEST(NutationAngles, FourTermSeriesFollowsTheReferenceOverTheSpan) {
  const SpanDifference d = largest_difference_over_the_span(Accuracy::reduced);
  EXPECT_LE(d.dpsi, kSinglePrecisionTolerance) << "dpsi at JD " << fixed(d.dpsi_jd, 2);
  EXPECT_LE(d.deps, kSinglePrecisionTolerance) << "deps at JD " << fixed(d.deps_jd, 2);
}

// The series evaluated directly in double precision: each term's argument formed from the
// fundamental arguments and its own sine and cosine taken, summed largest term first.
void direct_series(double t, int terms, double& dpsi, double& deps) {
  const double turn = 1296000.0;
  const double polynomial[5][5] = {
      {485866.733, 1325.0, 715922.633, 31.31, 0.064},
      {1287099.804, 99.0, 1292581.224, -0.577, -0.012},
      {335778.877, 1342.0, 295263.137, -13.257, 0.011},
      {1072261.307, 1236.0, 1105601.328, -6.891, 0.019},
      {450160.28, -5.0, -482890.539, 7.455, 0.008},
  };
  double argument[5];
  for (int i = 0; i < 5; ++i) {
    const double* p = polynomial[i];
    const double arcsec = p[0] + p[1] * t * turn + ((p[4] * t + p[3]) * t + p[2]) * t;
    argument[i] = std::fmod(arcsec, turn) / 206264.8062470964;
  }
  dpsi = 0.0;
  deps = 0.0;
  for (int k = 0; k < terms; ++k) {
    double angle = 0.0;
    for (int i = 0; i < 5; ++i) angle += nutation_multipliers[k].of_argument[i] * argument[i];
    double e = nutation_coefficients[k].deps;
    double p = nutation_coefficients[k].dpsi;
    if (k < kNutationRatedTerms) {
      e += t * nutation_rates[k].deps;
      p += t * nutation_rates[k].dpsi;
    }
    dpsi += p * std::sin(angle) * 0.0001;
    deps += e * std::cos(angle) * 0.0001;
  }
}

class NutationAgainstDirectSeries : public ::testing::TestWithParam<double> {};

// Single-precision multiple angles lose a few 1e-6" against the direct evaluation, well below
// the smallest term of the series (1e-4"), so a wrong row or a wrong multiple shows.
TEST_P(NutationAgainstDirectSeries, AgreesInBothModes) {
  const double t = GetParam();
  for (const Accuracy mode : {Accuracy::full, Accuracy::reduced}) {
    double dpsi, deps, want_psi, want_eps;
    const NutationAngles angles = nutation_angles(t, mode);
    dpsi = angles.dpsi;
    deps = angles.deps;
    const bool full = mode == Accuracy::full;
    direct_series(t, full ? kNutationTerms : 4, want_psi, want_eps);
    EXPECT_NEAR(dpsi, want_psi, 1e-5) << "t " << t << (full ? " full" : " reduced");
    EXPECT_NEAR(deps, want_eps, 1e-5) << "t " << t << (full ? " full" : " reduced");
  }
}

// Dates across the almanac year, the epoch itself and far from it.
INSTANTIATE_TEST_SUITE_P(Centuries, NutationAgainstDirectSeries,
                         ::testing::Values(-0.1300465, -0.1272963723, -0.1190, 0.0, 0.37, -0.9,
                                           1.0),
                         [](const ::testing::TestParamInfo<double>& test_case) {
                           return "t_" + testing_support::number_name(test_case.param);
                         });

}  // namespace
}  // namespace zenv87
