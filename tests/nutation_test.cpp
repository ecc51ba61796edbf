#include "astrometry/nutation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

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
  double dpsi = 99.0;
  double deps = 99.0;
  nutation_angles(centuries_from_j2000(c.jd), c.accuracy_mode, dpsi, deps);
  EXPECT_EQ(fixed(dpsi, 3), c.dpsi);
  EXPECT_EQ(fixed(deps, 3), c.deps);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, NutationFigures,
    ::testing::Values(NutationCase{2446895.5, Accuracy::full, "-3.788", "9.442"},
                      NutationCase{2446895.5, Accuracy::reduced, "-3.865", "9.472"},
                      NutationCase{2446979.5, Accuracy::full, "-1.575", "8.639"},
                      NutationCase{2446979.5, Accuracy::reduced, "-1.529", "8.613"}));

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
    nutation_angles(t, mode, dpsi, deps);
    const bool full = mode == Accuracy::full;
    direct_series(t, full ? kNutationTerms : 4, want_psi, want_eps);
    EXPECT_NEAR(dpsi, want_psi, 1e-5) << "t " << t << (full ? " full" : " reduced");
    EXPECT_NEAR(deps, want_eps, 1e-5) << "t " << t << (full ? " full" : " reduced");
  }
}

// Dates across the almanac year, the epoch itself and far from it.
INSTANTIATE_TEST_SUITE_P(Centuries, NutationAgainstDirectSeries,
                         ::testing::Values(-0.1300465, -0.1272963723, -0.1190, 0.0, 0.37, -0.9,
                                           1.0));

}  // namespace
}  // namespace zenv87
