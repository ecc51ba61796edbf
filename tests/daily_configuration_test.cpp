/*
 * Pins down three functions: one names the Moon's phase from its phase angle, one sorts nine
 * objects by elongation, and one derives elongation, direction letter, hour-angle difference and
 * phase angle from two pairs of right ascension and declination. A shared sign convention ties
 * them together: positive values lie west of the Sun and, for the Moon, mean waning. The last test
 * feeds a computed phase angle into the naming function, so the two must agree on that sign.
 * Angles go in as radians and come out as degrees.
 */
#include "main/daily_configuration.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace zenv87 {
namespace {

struct PhaseCase {
  // Used as the gtest name suffix, so it must be unique in the suite and made of letters, digits
  // and underscores.
  const char* name;
  double phase_angle;
  // Padded to eleven characters in each case below, so the spaces are part of what is compared.
  const char* expected;
};

class MoonPhaseName : public testing::TestWithParam<PhaseCase> {};

TEST_P(MoonPhaseName, FollowsTheRulesInTheirOrder) {
  EXPECT_EQ(std::string(moon_phase_name(GetParam().phase_angle)), GetParam().expected);
}

// The angles sit on and beside the limits: 3.0 still counts as new while 3.0001 is a crescent, and
// -93.0 is still a quarter while 93.5 is gibbous. Near 180 degrees, 178.0 and -177.0 both give
// full; at the quarters the sign picks first or last.
INSTANTIATE_TEST_SUITE_P(Boundaries, MoonPhaseName,
                         testing::Values(PhaseCase{"waning_91", 91.0, " (LAST QTR)"},
                                         PhaseCase{"waxing_88", -88.0, "(FIRST QTR)"},
                                         PhaseCase{"near_new", 2.5, "   (NEW)   "},
                                         PhaseCase{"exactly_3", 3.0, "   (NEW)   "},
                                         PhaseCase{"just_past_3", 3.0001, " (CRESCENT)"},
                                         PhaseCase{"near_full", 178.0, "   (FULL)  "},
                                         PhaseCase{"waxing_full", -177.0, "   (FULL)  "},
                                         PhaseCase{"gibbous", 120.0, " (GIBBOUS) "},
                                         PhaseCase{"crescent", -45.0, " (CRESCENT)"},
                                         PhaseCase{"exactly_90", 90.0, " (LAST QTR)"},
                                         PhaseCase{"exactly_minus_93", -93.0, "(FIRST QTR)"},
                                         PhaseCase{"just_past_93", 93.5, " (GIBBOUS) "}),
                         [](const testing::TestParamInfo<PhaseCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(OrderWestToEast, LargestSignedElongationFirst) {
  const std::array<double, kConfigurationObjects> elongation = {0.0,  -120.0, 25.0,   -40.0, 170.0,
                                                                -5.0, 60.0,   -179.0, 90.0};
  // Entries are indexes into elongation: 170.0 sits at index 4 and comes first, -179.0 at index 7
  // and comes last.
  const std::array<std::size_t, kConfigurationObjects> expected = {4, 8, 6, 2, 0, 5, 3, 1, 7};
  EXPECT_EQ(order_west_to_east(elongation), expected);
}

TEST(OrderWestToEast, EqualElongationsKeepTheirListOrder) {
  const std::array<double, kConfigurationObjects> elongation = {0.0,   30.0, 30.0, -10.0, 30.0,
                                                                -10.0, 0.0,  45.0, -10.0};
  // The three 30.0 entries must come out as 1, 2, 4; an unstable sort could give another order for
  // ties.
  const std::array<std::size_t, kConfigurationObjects> expected = {7, 1, 2, 4, 0, 6, 3, 5, 8};
  EXPECT_EQ(order_west_to_east(elongation), expected);
}

constexpr double kDegree = 3.141592653589793 / 180.0;

TEST(PositionRelativeToSun, WestOfTheSunIsPositiveWithLetterW) {
  // 30 degrees of right ascension west of (less than) the Sun, on the equator.
  const SunRelativePosition p =
      position_relative_to_sun(60.0 * kDegree, 0.0, 90.0 * kDegree, 0.0, false);
  EXPECT_NEAR(p.elongation, 30.0, 1e-9);
  EXPECT_EQ(p.direction, 'W');
  // Hours, at 15 degrees each: 30 / 15 = 2.
  EXPECT_NEAR(p.hour_angle_difference, 2.0, 1e-12);
  EXPECT_EQ(p.phase_angle, 0.0);
}

TEST(PositionRelativeToSun, EastAcrossZeroHoursIsNegativeWithLetterE) {
  // The Sun at 350 degrees, the object at 20: 30 degrees east across 0 h.
  const SunRelativePosition p =
      position_relative_to_sun(20.0 * kDegree, 0.0, 350.0 * kDegree, 0.0, false);
  // The plain difference 350 - 20 is 330 degrees; it has to wrap to -30 to give the short way
  // round.
  EXPECT_NEAR(p.elongation, -30.0, 1e-9);
  EXPECT_EQ(p.direction, 'E');
  EXPECT_NEAR(p.hour_angle_difference, -2.0, 1e-12);
}

TEST(PositionRelativeToSun, MainlyNorthOrSouthWithinTenDegrees) {
  const SunRelativePosition north = position_relative_to_sun(
      101.0 * kDegree, 28.0 * kDegree, 100.0 * kDegree, 23.0 * kDegree, false);
  EXPECT_EQ(north.direction, 'N');
  EXPECT_LT(north.elongation, 0.0);  // still signed by the right ascension
  const SunRelativePosition south = position_relative_to_sun(
      99.0 * kDegree, 18.0 * kDegree, 100.0 * kDegree, 23.0 * kDegree, false);
  EXPECT_EQ(south.direction, 'S');
  EXPECT_GT(south.elongation, 0.0);
  // Beyond 10 degrees the letter follows the right ascension again.
  const SunRelativePosition far = position_relative_to_sun(99.0 * kDegree, 5.0 * kDegree,
                                                           100.0 * kDegree, 23.0 * kDegree, false);
  EXPECT_EQ(far.direction, 'W');
}

TEST(PositionRelativeToSun, AtTheSunsOwnPlaceTheElongationIsZero) {
  const SunRelativePosition p = position_relative_to_sun(1.234, 0.4, 1.234, 0.4, true);
  EXPECT_EQ(p.elongation, 0.0);
  // A zero separation must not lead to NaN or infinity through a division or an inverse cosine.
  EXPECT_TRUE(std::isfinite(p.phase_angle));
}

TEST(PositionRelativeToSun, MoonPhaseAngleIsTheLongitudeDifference) {
  // Sun at ecliptic longitude 90 (RA 90, Dec +obliquity); the Moon on the ecliptic at longitude
  // 0 (RA 0, Dec 0): 90 degrees west of the Sun, a waning Moon in its last quarter.
  const double obliquity = 23.43929111 * kDegree;
  const SunRelativePosition p = position_relative_to_sun(0.0, 0.0, 90.0 * kDegree, obliquity, true);
  EXPECT_NEAR(p.phase_angle, 90.0, 1e-6);
  EXPECT_EQ(std::string(moon_phase_name(p.phase_angle)), " (LAST QTR)");
}

}  // namespace
}  // namespace zenv87
