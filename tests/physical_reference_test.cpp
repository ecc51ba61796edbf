// The physical ephemeris against the independent computation of tests/physical_reference.h,
// every body, dates across the whole span.
#include "tests/physical_reference.h"

#include <gtest/gtest.h>

#include <cmath>

#include "main/almanac.h"
#include "physical/physical_ephemeris.h"
#include "tests/reduced_almanac.h"

namespace zenv87 {
namespace {

// Difference of two angles in degrees, across the 0/360 seam.
double angle_difference(double a, double b) {
  // The remainder drops whole turns, and the shorter way round is then taken: 359.9999 and 0.0001
  // differ by 359.9998, which gives 0.0002.
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

using testing_support::ReducedAccuracyAlmanac;

TEST(PhysicalEphemerisReference, EveryBodyAcrossTheSpan) {
  // Separate almanacs, so the Earth states and matrices a place computer keeps between requests do
  // not pass from one computation to the other.
  ReducedAccuracyAlmanac computed, independent;
  // Body 3, the Earth, is left out: its vector from itself is zero and has no direction.
  for (const int body : {1, 2, 4, 5, 6, 7, 8, 9, 10}) {
    // Starting half a day into the span leaves room for the light-time, about 0.17 day at 30 AU.
    for (double t = 2446780.0; t < 2447179.5; t += 7.37) {
      SCOPED_TRACE(testing::Message() << "body " << body << " at " << t);
      const EphemerisResult<PhysicalReading> reading = physical_ephemeris(
          computed.almanac.ephemeris, computed.almanac.places, t,
          Object::from_number(static_cast<std::int16_t>(body)).body(), Accuracy::reduced);
      // The reference falls back to the positions at t when the retarded instant is refused, and
      // its ok does not tell, so the retarded status is checked here.
      ASSERT_TRUE(reading.ok() && reading.value.retarded_status == EphemerisStatus::ok);
      const PhysicalEphemeris& r = reading.value.ephemeris;
      bool ok = false;
      const PhysicalEphemeris x = reference::physical(independent.almanac, t, body, ok);
      ASSERT_TRUE(ok);
      EXPECT_NEAR(r.light_time, x.light_time, 1e-9);
      // For the Moon the reference sets this and the surface brightness to 1.0e8 instead of
      // computing them.
      EXPECT_NEAR(r.magnitude, x.magnitude, 1e-6);
      EXPECT_NEAR(r.surface_brightness, x.surface_brightness, 1e-6);
      EXPECT_NEAR(r.equatorial_diameter, x.equatorial_diameter, 1e-6);
      EXPECT_NEAR(r.polar_diameter, x.polar_diameter, 1e-6);
      EXPECT_NEAR(r.illuminated_fraction, x.illuminated_fraction, 1e-9);
      EXPECT_NEAR(r.phase_angle, x.phase_angle, 1e-6);
      EXPECT_NEAR(r.defect, x.defect, 1e-5);
      EXPECT_LT(angle_difference(r.sub_earth_longitude, x.sub_earth_longitude), 1e-4);
      EXPECT_NEAR(r.sub_earth_latitude, x.sub_earth_latitude, 1e-6);
      EXPECT_LT(angle_difference(r.sub_solar_longitude, x.sub_solar_longitude), 1e-4);
      EXPECT_NEAR(r.sub_solar_latitude, x.sub_solar_latitude, 1e-6);
      // The distances are signed, negative beyond the centre's tangent plane, so a point put on
      // the wrong side fails too.
      EXPECT_NEAR(r.sub_solar_distance, x.sub_solar_distance, 1e-5);
      EXPECT_NEAR(r.pole_distance, x.pole_distance, 1e-5);
      EXPECT_LT(angle_difference(r.pole_position_angle, x.pole_position_angle), 1e-5);
      // The sub-solar point's direction is lost at the disc centre (phase angle near 0).
      if (std::abs(r.sub_solar_distance) > 1e-6) {
        EXPECT_LT(angle_difference(r.sub_solar_position_angle, x.sub_solar_position_angle), 1e-4);
      }
    }
  }
}

}  // namespace
}  // namespace zenv87
