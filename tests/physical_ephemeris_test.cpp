// Rotation elements, magnitudes and the physical ephemeris of the planets and the Moon.
#include "physical/physical_ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "console/text_format.h"
#include "main/almanac.h"
#include "main/table_dialogue.h"
#include "physical/physical_constants.h"
#include "physical/rotation_elements.h"
#include "physical/visual_magnitude.h"
#include "tests/reduced_almanac.h"

namespace zenv87 {
namespace {

constexpr double kJ2000 = 2451545.0;

// The body of an object number, also for a number that names none.
Body numbered(int number) { return Object::from_number(static_cast<std::int16_t>(number)).body(); }

struct RotationCase {
  double t;
  std::int16_t body;
  double pole_ra, pole_dec, prime_meridian, equatorial_radius, polar_radius, sense;
};

TEST(RotationElements, RowsAtGivenDates) {
  const RotationCase cases[] = {
      // Mercury at J2000.0: the constants themselves, a sphere.
      {kJ2000, 1, 281.0225, 61.4505, 329.7132, 2439.0, 2439.0, 1.0},
      // Numbers outside 1 to 10 take the Mercury row.
      {kJ2000, 0, 281.0225, 61.4505, 329.7132, 2439.0, 2439.0, 1.0},
      {kJ2000, 11, 281.0225, 61.4505, 329.7132, 2439.0, 2439.0, 1.0},
      {kJ2000, -3, 281.0225, 61.4505, 329.7132, 2439.0, 2439.0, 1.0},
      // Jupiter 1000 days after J2000.0: W grows without reduction to 0..360.
      {kJ2000 + 1000.0, 5, 268.0536 - 0.0078 * (1000.0 / 36525.0),
       64.4919 + 0.003 * (1000.0 / 36525.0), 870820.9461, 71398.0, (1.0 - 0.0648088) * 71398.0,
       1.0},
      {kJ2000, 6, 40.6609, 83.5225, 38.9016, 60000.0, 53542.746, 1.0},
      {kJ2000 - 36525.0, 2, 272.7791, 67.2135, 159.9058 + 1.4814205 * 36525.0, 6051.0, 6051.0,
       -1.0},
      {kJ2000 - 36525.0, 4, 317.681 + 0.1075, 52.8858 + 0.0615, 176.6505 - 350.891983 * 36525.0,
       3393.4, (1.0 - 0.0051865) * 3393.4, 1.0},
      {kJ2000, 7, 257.4338, -15.1023, 261.6185, 25400.0, 25400.0 * 0.97, -1.0},
      {kJ2000, 8, 295.3348, 40.6482, 107.2069, 24300.0, 24300.0 * (1.0 - 0.0259), 1.0},
      {kJ2000 + 10.0, 9, 311.6257, 4.1838, 252.6596 - 563.64, 1500.0, 1500.0, -1.0},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "body " << c.body << " at " << c.t);
    const RotationElements e = rotation_elements(c.t, numbered(c.body));
    EXPECT_NEAR(e.pole_ra, c.pole_ra, 1e-9);
    EXPECT_NEAR(e.pole_dec, c.pole_dec, 1e-9);
    EXPECT_NEAR(e.prime_meridian, c.prime_meridian, 1e-6);
    EXPECT_EQ(e.equatorial_radius, c.equatorial_radius);
    EXPECT_NEAR(e.polar_radius, c.polar_radius, 1e-6);
    EXPECT_NEAR(e.flattening, 1.0 - c.polar_radius / c.equatorial_radius, 1e-9);
    EXPECT_EQ(e.rotation_sense, c.sense);
  }
}

TEST(RotationElements, EarthTakesTheMarsRow) {
  for (const double t : {kJ2000, 2446796.5, 2447000.25}) {
    const RotationElements earth = rotation_elements(t, Body::earth);
    const RotationElements mars = rotation_elements(t, Body::mars);
    EXPECT_EQ(earth.equatorial_radius, mars.equatorial_radius);
    EXPECT_EQ(earth.polar_radius, mars.polar_radius);
    EXPECT_EQ(earth.flattening, mars.flattening);
    EXPECT_EQ(earth.pole_ra, mars.pole_ra);
    EXPECT_EQ(earth.pole_dec, mars.pole_dec);
    EXPECT_EQ(earth.prime_meridian, mars.prime_meridian);
    EXPECT_EQ(earth.rotation_sense, mars.rotation_sense);
  }
}

TEST(RotationElements, MoonLibrationTermsAtJ2000) {
  // d = 0: the arguments are their constants, in degrees.
  const double r = 3.14159265358979 / 180.0;
  const double e1 = 125.045 * r, e2 = 249.39 * r, e3 = 196.694 * r, e4 = 176.63 * r,
               e5 = 358.219 * r;
  const RotationElements e = rotation_elements(kJ2000, Body::moon);
  EXPECT_NEAR(e.pole_ra,
              270.0 - 3.878 * std::sin(e1) - 0.12 * std::sin(e2) + 0.07 * std::sin(e3) -
                  0.017 * std::sin(e4),
              1e-9);
  EXPECT_NEAR(e.pole_dec,
              66.534 + 1.543 * std::cos(e1) + 0.024 * std::cos(e2) - 0.028 * std::cos(e3) +
                  0.007 * std::cos(e4),
              1e-9);
  EXPECT_NEAR(e.prime_meridian,
              38.314 + 3.558 * std::sin(e1) + 0.121 * std::sin(e2) - 0.064 * std::sin(e3) +
                  0.016 * std::sin(e4) + 0.025 * std::sin(e5),
              1e-9);
  EXPECT_EQ(e.equatorial_radius, 1738.0);
  EXPECT_EQ(e.polar_radius, 1738.0);
  EXPECT_EQ(e.rotation_sense, 1.0);
  // A year later W has gone on by 13.1763581° a day, unreduced.
  EXPECT_NEAR(rotation_elements(kJ2000 + 365.0, Body::moon).prime_meridian,
              38.314 + 13.1763581 * 365.0, 4.0);
}

struct MagnitudeCase {
  std::int16_t body;
  double r, delta, phase, b;
  double visual;
};

TEST(VisualMagnitude, PhaseLawsAndRings) {
  // B such that the ring tilt atan((1 − f)²·tan|B|) is 30°.
  const double f2 = (1.0 - 0.1076209) * (1.0 - 0.1076209);
  const double b30 =
      std::atan(std::tan(30.0 * PhysicalConstants::degree) / f2) / PhysicalConstants::degree;
  const MagnitudeCase cases[] = {
      {1, 1.0, 1.0, 0.0, 0.0, -0.42},
      {1, 1.0, 1.0, 100.0, 0.0, -0.42 + 3.07},
      {1, 0.4, 1.1, 50.0, 3.0, 5.0 * std::log10(0.44) - 0.42 + ((1.0 - 2.73) * 0.5 + 3.8) * 0.5},
      {2, 1.0, 1.0, 100.0, 0.0, -4.4 + 1.83},
      {3, 1.0, 1.0, 100.0, 0.0, -3.86 + 1.97},
      {4, 1.5, 0.5, 40.0, -20.0, 5.0 * std::log10(0.75) - 1.52 + 0.64},
      {5, 5.0, 4.0, 10.0, 3.0, 5.0 * std::log10(20.0) - 9.4 + 0.05},
      {7, 19.0, 18.0, 2.0, -80.0, 5.0 * std::log10(342.0) - 7.19 + 0.004},
      {8, 30.0, 30.0, 1.0, 0.0, 5.0 * std::log10(900.0) - 6.87},
      {9, 30.0, 30.0, 1.0, 0.0, 5.0 * std::log10(900.0) - 1.0},
      {12, 1.0, 1.0, 100.0, 0.0, -0.42 + 3.07},  // outside 0 to 10: Mercury's law
      // Saturn: no ring term with the Earth in the ring plane, −0.9875 with the rings at 30°,
      // whichever side they are seen from.
      {6, 1.0, 1.0, 0.0, 0.0, -8.88},
      {6, 1.0, 1.0, 0.0, b30, -8.88 - 0.9875},
      {6, 1.0, 1.0, 0.0, -b30, -8.88 - 0.9875},
      {6, 9.0, 10.0, 5.0, 0.0, 5.0 * std::log10(90.0) - 8.88 + 0.215},
  };
  for (const MagnitudeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "body " << c.body << " phase " << c.phase << " B " << c.b);
    const double s_eq = 8.0, s_pol = 7.0, k = 0.75;
    const Magnitudes m =
        visual_magnitude(numbered(c.body), c.r, c.delta, c.phase, s_eq, s_pol, k, c.b);
    EXPECT_NEAR(m.visual, c.visual, 1e-9);
    // The surface brightness spreads the magnitude without the ring term over the lit area.
    const double ring_free =
        c.body == 6
            ? visual_magnitude(Body::saturn, c.r, c.delta, c.phase, s_eq, s_pol, k, 0.0).visual
            : m.visual;
    EXPECT_NEAR(m.surface_brightness,
                ring_free + 2.5 * std::log10(3.141592653589793 * s_eq * s_pol * k), 1e-9);
  }
}

TEST(VisualMagnitude, NotAvailableValues) {
  struct Case {
    std::int16_t body;
    double s_eq, s_pol, k;
    double visual, surface_brightness;
  };
  const double v_mars = -1.52 + 0.016 * 30.0;
  const Case cases[] = {
      {10, 900.0, 900.0, 0.5, kMagnitudeNotAvailable, kMagnitudeNotAvailable},  // the Moon
      {0, 900.0, 900.0, 1.0, kMagnitudeNotAvailable, kMagnitudeNotAvailable},   // the Sun
      // No lit area: the surface brightness is not available, the magnitude still is.
      {4, 5.0, 5.0, 0.0, v_mars, kMagnitudeNotAvailable},
      {4, 0.0, 0.0, 0.5, v_mars, kMagnitudeNotAvailable},
  };
  for (const Case& c : cases) {
    const Magnitudes m =
        visual_magnitude(numbered(c.body), 1.0, 1.0, 30.0, c.s_eq, c.s_pol, c.k, 0.0);
    EXPECT_NEAR(m.visual, c.visual, 1e-12) << c.body;
    EXPECT_EQ(m.surface_brightness, c.surface_brightness) << c.body;
  }
  EXPECT_EQ(visual_magnitude(Body::mars, 0.0, 1.0, 30.0, 5.0, 5.0, 1.0, 0.0).visual,
            kMagnitudeNotAvailable);
}

TEST(PlanetographicLongitude, BothSensesOfRotation) {
  struct Case {
    double eastward, sense, longitude;
  };
  const Case cases[] = {
      {30.0, -1.0, 30.0}, {30.0, 1.0, 330.0}, {-30.0, -1.0, 330.0}, {-30.0, 1.0, 30.0},
      {0.0, 1.0, 360.0},  {0.0, -1.0, 0.0},   {180.0, 1.0, 180.0},  {-179.5, -1.0, 180.5},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(planetographic_longitude(c.eastward, c.sense), c.longitude)
        << c.eastward << " sense " << c.sense;
  }
}

TEST(PlanetographicCoordinates, LongitudeEastOfMeridianAndFlattenedLatitude) {
  struct Case {
    Vector3 s;
    double f, longitude, latitude;
  };
  const double h = std::sqrt(0.5);
  const double c30 = std::cos(30.0 * 3.14159265358979 / 180.0);
  const Case cases[] = {
      {{c30, 0.5, 0.0}, 0.0, 30.0, 0.0},
      {{c30, -0.5, 0.0}, 0.0, -30.0, 0.0},
      {{-1.0, 0.0, 0.0}, 0.0, 180.0, 0.0},
      // On a sphere the latitude is the planetocentric one; flattening pushes it poleward.
      {{h, 0.0, h}, 0.0, 0.0, 45.0},
      {{h, 0.0, -h}, 0.0, 0.0, -45.0},
      {{h, 0.0, h}, 0.1, 0.0, std::atan(1.0 / 0.81) * 180.0 / 3.14159265358979},
      {{0.0, 0.0, 1.0}, 0.1076209, 0.0, 90.0},
  };
  // Prime meridian along x, pole along z; a second, tilted frame gives the same answers.
  for (const Case& c : cases) {
    double lon = 0.0, lat = 0.0;
    planetographic_coordinates({1, 0, 0}, {0, 0, 1}, c.s, c.f, lon, lat);
    EXPECT_NEAR(lon, c.longitude, 1e-7) << c.s[0] << ' ' << c.s[1] << ' ' << c.s[2];
    EXPECT_NEAR(lat, c.latitude, 1e-7) << c.s[0] << ' ' << c.s[1] << ' ' << c.s[2];
    // The same body turned: meridian along y, pole along x (so east is z).
    planetographic_coordinates({0, 1, 0}, {1, 0, 0}, {c.s[2], c.s[0], c.s[1]}, c.f, lon, lat);
    EXPECT_NEAR(lon, c.longitude, 1e-7);
    EXPECT_NEAR(lat, c.latitude, 1e-7);
  }
}

TEST(ProjectOnSky, PositionAnglesAndSignedDistances) {
  // Looking along +x: north is +z, east is +y, the observer lies toward −x.
  const SkyFrame frame = set_sky_frame({1.0, 0.0, 0.0});
  EXPECT_EQ(frame.north, (Vector3{0.0, 0.0, 1.0}));
  EXPECT_EQ(frame.east, (Vector3{0.0, 1.0, 0.0}));
  EXPECT_EQ(frame.toward_observer, (Vector3{-1.0, 0.0, 0.0}));
  struct Case {
    double d;
    Vector3 v;
    double position_angle, separation;
  };
  const double as = PhysicalConstants::arcsec_per_radian;
  const Case cases[] = {
      {1e6, {0, 0, 100}, 0.0, 100.0 / 1e6 * as},
      {1e6, {0, 100, 0}, 90.0, 100.0 / 1e6 * as},
      {1e6, {0, 0, -100}, 180.0, 100.0 / 1e6 * as},
      {1e6, {0, -100, 0}, 270.0, 100.0 / 1e6 * as},
      {1e6, {-50, 0, 100}, 0.0, 100.0 / (1e6 - 50.0) * as},  // near hemisphere
      {1e6, {50, 0, 100}, 0.0, -100.0 / (1e6 + 50.0) * as},  // far hemisphere: negative
      {1e6, {100, 0, 0}, 0.0, 0.0},                          // behind the centre
      {1e6, {-100, 0, 0}, 0.0, 0.0},                         // in front of it
      {10.0, {-20, 0, 1}, 0.0, 0.0},                         // observer inside: no division
  };
  for (const Case& c : cases) {
    Vector3 w{};
    double pa = -1.0, sep = -1.0;
    project_on_sky(frame, c.d, c.v, w, pa, sep);
    // Within the rounding of the stored radian.
    EXPECT_NEAR(pa, c.position_angle, 1e-7) << c.v[0] << ' ' << c.v[1] << ' ' << c.v[2];
    EXPECT_NEAR(sep, c.separation, 1e-9) << c.v[0] << ' ' << c.v[1] << ' ' << c.v[2];
    EXPECT_EQ(w, (Vector3{c.v[2], c.v[1], -c.v[0]}));
  }
}

// A physical ephemeris on its own almanac at reduced accuracy.
class PhysicalEphemerisTest : public ::testing::Test {
 protected:
  // `body` is the object number.
  PhysicalEphemeris of_positions(double t, std::int16_t body, const Vector3& target,
                                 const Vector3& earth) {
    return physical_ephemeris_of_positions(almanac.places, t, Object::from_number(body).body(),
                                           target, earth, Accuracy::reduced);
  }

  EphemerisResult<PhysicalReading> physical(double t, std::int16_t body) {
    return physical_ephemeris(almanac.ephemeris, almanac.places, t,
                              Object::from_number(body).body(), Accuracy::reduced);
  }

  testing_support::ReducedAccuracyAlmanac reduced;
  Almanac& almanac = reduced.almanac;
};

TEST_F(PhysicalEphemerisTest, ZeroPhaseAngleGivesFullDiscWithoutDefect) {
  for (const std::int16_t body : std::initializer_list<std::int16_t>{1, 4, 5, 6}) {
    // The body straight beyond the Earth as seen from the Sun.
    const PhysicalEphemeris r = of_positions(kJ2000, body, {5.0, 0.5, 0.2}, {1.0, 0.1, 0.04});
    EXPECT_NEAR(r.phase_angle, 0.0, 1e-5) << body;
    EXPECT_NEAR(r.illuminated_fraction, 1.0, 1e-15) << body;
    EXPECT_NEAR(r.defect, 0.0, 1e-12) << body;
    EXPECT_EQ(r.sub_solar_position_angle, 0.0) << body;
    EXPECT_EQ(r.sub_solar_distance, 0.0) << body;
    EXPECT_NEAR(r.sub_solar_latitude, r.sub_earth_latitude, 1e-5) << body;
  }
}

TEST_F(PhysicalEphemerisTest, UnlitDiscHasNoSurfaceBrightness) {
  // The body straight between the Sun and the Earth: phase angle 180°, nothing lit.
  const PhysicalEphemeris r = of_positions(kJ2000, 4, {0.5, 0.05, 0.02}, {1.0, 0.1, 0.04});
  EXPECT_NEAR(r.phase_angle, 180.0, 1e-5);
  EXPECT_NEAR(r.illuminated_fraction, 0.0, 1e-15);
  EXPECT_TRUE(std::isfinite(r.magnitude));
  // Not a number nor an infinity: a value too wide for the printed field.
  EXPECT_TRUE(std::isfinite(r.surface_brightness));
  EXPECT_EQ(format_fixed(r.surface_brightness, 4, 1), "****");
}

TEST_F(PhysicalEphemerisTest, SphericalBodiesShowEqualDiameters) {
  for (const std::int16_t body : std::initializer_list<std::int16_t>{1, 2, 9, 10}) {
    const PhysicalEphemeris r = of_positions(2446900.5, body, {0.3, 0.9, 0.4}, {0.9, 0.3, 0.1});
    EXPECT_EQ(r.equatorial_diameter, r.polar_diameter) << body;
    EXPECT_GT(r.equatorial_diameter, 0.0) << body;
  }
}

TEST_F(PhysicalEphemerisTest, SaturnsPolarDiameterFromTheRingPlaneAndOverThePole) {
  const RotationElements e = rotation_elements(kJ2000, Body::saturn);
  const double a = e.pole_ra * PhysicalConstants::degree,
               d = e.pole_dec * PhysicalConstants::degree;
  const Vector3 pole{std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
  const Vector3 earth{1.0, 0.0, 0.0};
  // In the equatorial plane: the Earth-to-Saturn vector perpendicular to the pole.
  const Vector3 across{-9.0 * std::sin(a), 9.0 * std::cos(a), 0.0};
  const PhysicalEphemeris in_plane = of_positions(
      kJ2000, 6, {earth[0] + across[0], earth[1] + across[1], earth[2] + across[2]}, earth);
  EXPECT_NEAR(in_plane.polar_diameter / in_plane.equatorial_diameter, 1.0 - 0.1076209, 1e-8);
  EXPECT_NEAR(in_plane.sub_earth_latitude, 0.0, 1e-4);
  // Over the north pole: the Earth lies along the pole from Saturn.
  const PhysicalEphemeris polar = of_positions(
      kJ2000, 6, {earth[0] - 9.0 * pole[0], earth[1] - 9.0 * pole[1], earth[2] - 9.0 * pole[2]},
      earth);
  EXPECT_NEAR(polar.polar_diameter / polar.equatorial_diameter, 1.0, 1e-8);
  EXPECT_NEAR(polar.sub_earth_latitude, 90.0, 0.01);
}

TEST_F(PhysicalEphemerisTest, PoleTurnedAwayHasNegativeDistance) {
  // Saturn's pole points near +z. Seen from below (looking up, +z), the pole is on the far side;
  // seen from above, on the near side.
  const PhysicalEphemeris far = of_positions(kJ2000, 6, {1.0, 5.0, 10.0}, {1.0, 0.0, 0.0});
  EXPECT_LT(far.pole_distance, 0.0);
  EXPECT_LT(far.sub_earth_latitude, 0.0);
  const PhysicalEphemeris near = of_positions(kJ2000, 6, {1.0, 5.0, -10.0}, {1.0, 0.0, 0.0});
  EXPECT_GT(near.pole_distance, 0.0);
  EXPECT_GT(near.sub_earth_latitude, 0.0);
  // The pole's distance is at most the polar semi-diameter.
  EXPECT_LE(std::abs(near.pole_distance), near.polar_diameter / 2.0 + 1e-9);
}

TEST_F(PhysicalEphemerisTest, DatesOutsideTheSpan) {
  struct Case {
    double t;
    std::int16_t body;
    EphemerisStatus status;
    const char* message;
    bool written;
  };
  constexpr EphemerisStatus kBefore = EphemerisStatus::before_span;
  constexpr EphemerisStatus kAfter = EphemerisStatus::after_span;
  const Case cases[] = {
      {2446700.5, 4, kBefore, " Julian Date before first allowed date.", false},
      {2447300.5, 4, kAfter, " Julian Date after last allowed date.", false},
      {std::nan(""), 4, kBefore, " Julian Date before first allowed date.", false},
      // Inside the span, but Pluto's light-time reaches back before its start: the geometry at
      // t is used, every result is written and the retarded status tells the caller.
      {2446779.55, 9, kBefore, " Julian Date before first allowed date.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t);
    reduced.out.str("");
    const EphemerisResult<PhysicalReading> reading = physical(c.t, c.body);
    const EphemerisStatus status = reading.ok() ? reading.value.retarded_status : reading.status;
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(reading.ok(), c.written);
    EXPECT_EQ(reduced.out.str(), "") << "physical_ephemeris writes nothing";
    // The caller writes the refusal of each of the two requests at the refused instant: its
    // message and an empty line (the line-control blank is not shown).
    write_ephemeris_refusal(reduced.console, status, kPhysicalReads);
    const std::string m = std::string("\n") + (c.message + 1) + "\n";
    EXPECT_EQ(reduced.out.str(), m + m);
    const PhysicalEphemeris& r = reading.value.ephemeris;
    if (c.written) {
      EXPECT_NEAR(r.light_time, 251.0, 5.0);
      EXPECT_GT(r.equatorial_diameter, 0.0);
    } else {
      // A refused date carries no part of an ephemeris.
      EXPECT_EQ(r.light_time, 0.0);
    }
  }
}

TEST_F(PhysicalEphemerisTest, RepeatedCallsAgree) {
  for (const std::int16_t body : std::initializer_list<std::int16_t>{2, 6, 10}) {
    const EphemerisResult<PhysicalReading> first = physical(2446950.25, body);
    const EphemerisResult<PhysicalReading> second = physical(2446950.25, body);
    ASSERT_TRUE(first.ok() && first.value.retarded_status == EphemerisStatus::ok);
    ASSERT_TRUE(second.ok() && second.value.retarded_status == EphemerisStatus::ok);
    const PhysicalEphemeris& a = first.value.ephemeris;
    const PhysicalEphemeris& b = second.value.ephemeris;
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << body;
  }
}

}  // namespace
}  // namespace zenv87
