#include "astrometry/sidereal_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/case_names.h"

namespace zenv87 {
namespace {

// Hours as 'hh mm ss.ssss', rounded to the last decimal shown.
std::string hms(double hours) {
  const long long tenth_milliseconds = std::llround(hours * 3600.0 * 10000.0);
  const long long seconds = tenth_milliseconds / 10000;
  char text[32];
  std::snprintf(text, sizeof text, "%02lld %02lld %02lld.%04lld", seconds / 3600, seconds / 60 % 60,
                seconds % 60, tenth_milliseconds % 10000);
  return text;
}

struct SiderealCase {
  double jd_high;
  double jd_low;
  SiderealKind kind;
  Accuracy accuracy_mode;
  const char* expected;
};

class SiderealFigures : public ::testing::TestWithParam<SiderealCase> {};

TEST_P(SiderealFigures, MatchPublishedValues) {
  const SiderealCase& c = GetParam();
  const double gst = sidereal_time(c.jd_high, c.jd_low, c.kind, c.accuracy_mode);
  EXPECT_EQ(hms(gst), c.expected);
}

// 1987 April 10, 0 h UT1: mean, then apparent with the full and with the four-term nutation
// series; the mean time whatever the accuracy. J2000.0 itself gives the
// constant term of the expression (24110.54841 s after 0 h, i.e. 67310.54841 s at noon).
INSTANTIATE_TEST_SUITE_P(
    Instants, SiderealFigures,
    ::testing::Values(
        SiderealCase{2446895.0, 0.5, SiderealKind::mean, Accuracy::full, "13 10 46.3668"},
        SiderealCase{2446895.0, 0.5, SiderealKind::mean, Accuracy::reduced, "13 10 46.3668"},
        SiderealCase{2446895.0, 0.5, SiderealKind::apparent, Accuracy::full, "13 10 46.1352"},
        SiderealCase{2446895.0, 0.5, SiderealKind::apparent, Accuracy::reduced, "13 10 46.1304"},
        SiderealCase{2446796.0, 0.5, SiderealKind::mean, Accuracy::full, "06 40 27.3855"},
        SiderealCase{2446796.0, 0.5, SiderealKind::apparent, Accuracy::full, "06 40 27.1354"},
        SiderealCase{2451545.0, 0.0, SiderealKind::mean, Accuracy::full, "18 41 50.5484"}),
    [](const ::testing::TestParamInfo<SiderealCase>& test_case) {
      const SiderealCase& c = test_case.param;
      return "JD_" + testing_support::number_name(c.jd_high + c.jd_low) +
             (c.kind == SiderealKind::mean ? "_mean_" : "_apparent_") +
             std::string(c.accuracy_mode == Accuracy::full ? "full" : "reduced");
    });

TEST(SiderealTime, SplitOfTheDateChangesNothingVisible) {
  const double split = sidereal_time(2446895.0, 0.5, SiderealKind::apparent, Accuracy::full);
  const double whole = sidereal_time(2446895.5, 0.0, SiderealKind::apparent, Accuracy::full);
  EXPECT_NEAR(split, whole, 1e-8);
}

// Dates well before and after the epoch: the seconds count is far below or above zero, and the
// result is still within one day, continuing the previous instant by one sidereal day's gain.
TEST(SiderealTime, StaysWithinOneDayFarFromTheEpoch) {
  for (double jd : {2415020.0, 2446796.0, 2451545.0, 2488069.0}) {
    for (double fraction : {0.0, 0.25, 0.5, 0.999}) {
      const double gst = sidereal_time(jd, fraction, SiderealKind::apparent, Accuracy::full);
      EXPECT_GE(gst, 0.0) << jd << " + " << fraction;
      EXPECT_LT(gst, 24.0) << jd << " + " << fraction;
    }
    const double today = sidereal_time(jd, 0.5, SiderealKind::mean, Accuracy::full);
    const double tomorrow = sidereal_time(jd + 1.0, 0.5, SiderealKind::mean, Accuracy::full);
    // A solar day is 3 m 56.555 s of sidereal time longer than a sidereal day.
    EXPECT_NEAR(std::remainder(tomorrow - today, 24.0), 236.555 / 3600.0, 0.001 / 3600.0) << jd;
  }
}

}  // namespace
}  // namespace zenv87
