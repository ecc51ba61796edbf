/*
 * Exercises reads of Sun, Moon and planet positions from Chebyshev series, from the coefficient
 * tables up to an Earth velocity that is finished after later reads. The first tests pin the sum,
 * the tables and known positions; later ones compare two routes that have to agree, such as a
 * fresh object against one with a filled Earth cache, or the portable path against the AVX one.
 * Many requests go through a fixture that owns one Ephemeris and passes its accuracy with the
 * call. That object remembers an Earth position between calls, so the order of requests is part of
 * several tests, and a test that needs an empty cache builds its own object.
 */
#include "ephemeris/ephemeris.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ephemeris/ephemeris_tables.h"
#include "main/table_dialogue.h"
#include "tests/case_names.h"
#include "tests/recording_console.h"

namespace zenv87 {
namespace {

// A read into pos and vel, as the tables below take it; both are left as they are when the
// date is refused.
EphemerisStatus read_into(Ephemeris& ephemeris, double tjd, Body body, Origin origin,
                          Accuracy accuracy, Vector3& pos, Vector3& vel) {
  const EphemerisResult<BodyState> read =
      ephemeris.solar_system_ephemeris(tjd, body, origin, accuracy);
  if (read.ok()) {
    // An accepted read overwrites both vectors, the velocity too when it is zero. One test relies
    // on this by filling vel with 5.0 beforehand and expecting zeros.
    pos = read.value.position;
    vel = read.value.velocity;
  }
  return read.status;
}

// earth_and_body into `out`, left as it is when refused.
EphemerisStatus read_into(Ephemeris& ephemeris, double tjd, bool heliocentric, Body body,
                          Accuracy accuracy, EarthAndBody& out) {
  const EphemerisResult<EarthAndBody> read =
      ephemeris.earth_and_body(tjd, heliocentric, body, accuracy);
  if (read.ok()) out = read.value;
  return read.status;
}

// An ephemeris asked at the accuracy held here, and a console for the refusal messages.
struct EphemerisFixture {
  std::istringstream in;
  std::ostringstream out;
  // Declared after the two streams because members are constructed in order of declaration and the
  // console is built from them.
  RecordingConsole console{in, out};
  // Passed along by position() and earth_velocity() at the moment of the call, so a test may
  // change it between two requests to the same ephemeris.
  Accuracy accuracy_mode = Accuracy::full;
  Ephemeris ephemeris;

  // A refused date fails the running test through EXPECT_EQ and gives back zeros; an ASSERT cannot
  // be used here because it returns without a value. The Earth cache of the ephemeris carries over
  // from one call to the next.
  Vector3 position(double tjd, Body body, Origin origin) {
    Vector3 pos{};
    Vector3 vel{};
    const EphemerisStatus status = read_into(ephemeris, tjd, body, origin, accuracy_mode, pos, vel);
    EXPECT_EQ(status, EphemerisStatus::ok) << "body " << number(body) << " at " << tjd;
    return pos;
  }

  Vector3 earth_velocity(double tjd) {
    Vector3 pos{};
    Vector3 vel{};
    const EphemerisStatus status =
        read_into(ephemeris, tjd, Body::earth, Origin::barycentre, accuracy_mode, pos, vel);
    EXPECT_EQ(status, EphemerisStatus::ok);
    return vel;
  }

  // Static, so that PrintTo and the loops over bodies can name a body without building an
  // ephemeris.
  static int number(Body body) { return Object(body).number(); }
};

// The Body of an object number, also for numbers that name no body.
Body body_numbered(int number) {
  // The number is narrowed to 16 bits, which holds the values used here, from -200 to 99.
  return Object::from_number(static_cast<std::int16_t>(number)).body();
}

// Largest absolute difference of a single component, not the distance between the points: {1, 2,
// 3} against {1, 2.5, 2} gives 1, from the third component.
double largest_difference(const Vector3& a, const Vector3& b) {
  double d = 0.0;
  for (std::size_t i = 0; i < 3; ++i) d = std::max(d, std::abs(a[i] - b[i]));
  return d;
}

// Halfway between the limits 2446779.5 and 2447179.5. The series argument (t - mid_date) / 200 is
// 0 here and -1 and +1 at the two ends.
constexpr double mid_date = 2446979.5;

// The Chebyshev sum against the definition T_m(cos t) = cos(m t), first coefficient halved.
struct ChebyshevCase {
  std::vector<double> c;
  // Number of coefficients to sum, which may be less than c.size() but not more, as the test
  // indexes c up to n - 1.
  std::int16_t n;
  // Argument of the series; it has to lie in -1 to 1, or std::acos in the test gives NaN.
  double s;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ChebyshevCase. Without it a failure would show the raw bytes of the parameter.
void PrintTo(const ChebyshevCase& c, std::ostream* os) { *os << c.n << " terms at " << c.s; }

class ChebyshevSum : public ::testing::TestWithParam<ChebyshevCase> {};

TEST_P(ChebyshevSum, MatchesTrigonometricDefinition) {
  const ChebyshevCase& k = GetParam();
  const double t = std::acos(k.s);
  // The halved first coefficient is added here, so the loop starts at 1. For {4, 3} at s = -1, t
  // is pi and the sum is 4 / 2 + 3 * cos(pi) = -1.
  double expected = k.c[0] / 2.0;
  for (int j = 1; j < k.n; ++j) expected += k.c[j] * std::cos(j * t);
  // The expected value goes through acos and cos and so picks up its own rounding; hence a
  // tolerance in place of exact equality.
  EXPECT_NEAR(chebyshev_sum(k.c.data(), k.n, k.s), expected, 1e-14);
}

// Some results can be had by hand: {0, 0, 1} at 0.3 is 2 * 0.09 - 1 = -0.82, and {2, 0, 0, 1} at
// 0.5 is 1 + (4 * 0.125 - 1.5) = 0. The case with four ones and n = 2 gives 0.5 + 1 = 1.5, where
// summing the four would give 3.5.
INSTANTIATE_TEST_SUITE_P(
    Series, ChebyshevSum,
    ::testing::Values(ChebyshevCase{{4.0, 3.0}, 2, -1.0}, ChebyshevCase{{0.0, 0.0, 1.0}, 3, 0.3},
                      ChebyshevCase{{2.0, 0.0, 0.0, 1.0}, 4, 0.5},
                      // only the first n coefficients are summed
                      ChebyshevCase{{1.0, 1.0, 1.0, 1.0}, 2, 1.0},
                      ChebyshevCase{{0.7, -0.2, 0.05, 0.3, -0.11, 0.02}, 6, -0.83},
                      ChebyshevCase{{0.7, -0.2, 0.05, 0.3, -0.11, 0.02}, 6, 1.0}),
    [](const ::testing::TestParamInfo<ChebyshevCase>& test_case) {
      // Test names have to be unique within the suite. The count alone repeats (2 and 6 terms
      // occur twice) and so does the argument 1.0, but the pair does not.
      return std::to_string(test_case.param.n) + "_terms_at_" +
             testing_support::number_name(test_case.param.s);
    });

// Capacities and counts of the twelve tables: reduced series are prefixes of the full ones.
TEST(EphemerisTables, CountsOfEverySeries) {
  struct Counts {
    const char* name;
    // Coefficients in the whole table, over its components and sub-intervals, while full and
    // reduced count those of a single series.
    std::size_t stored;
    std::int16_t full;
    std::int16_t reduced;
    std::size_t blocks;  // 3 components, times 5 sub-intervals for the Earth and the Moon
    std::int16_t expected_full;
    std::int16_t expected_reduced;
  };
  const Counts tables[] = {
      {"Sun", sun_series.coefficients.size(), sun_series.full_count, sun_series.reduced_count, 3,
       40, 16},
      {"Mercury", mercury_series.coefficients.size(), mercury_series.full_count,
       mercury_series.reduced_count, 3, 200, 120},
      {"Venus", venus_series.coefficients.size(), venus_series.full_count,
       venus_series.reduced_count, 3, 40, 20},
      {"Earth", earth_series.coefficients.size(), earth_series.full_count,
       earth_series.reduced_count, 15, 50, 20},
      {"Earth velocity", earth_velocity_series.coefficients.size(),
       earth_velocity_series.full_count, earth_velocity_series.reduced_count, 3, 120, 10},
      {"Mars", mars_series.coefficients.size(), mars_series.full_count, mars_series.reduced_count,
       3, 24, 14},
      {"Jupiter", jupiter_series.coefficients.size(), jupiter_series.full_count,
       jupiter_series.reduced_count, 3, 10, 6},
      {"Saturn", saturn_series.coefficients.size(), saturn_series.full_count,
       saturn_series.reduced_count, 3, 6, 4},
      {"Uranus", uranus_series.coefficients.size(), uranus_series.full_count,
       uranus_series.reduced_count, 3, 6, 4},
      {"Neptune", neptune_series.coefficients.size(), neptune_series.full_count,
       neptune_series.reduced_count, 3, 6, 4},
      {"Pluto", pluto_series.coefficients.size(), pluto_series.full_count,
       pluto_series.reduced_count, 3, 6, 4},
      {"Moon", moon_series.coefficients.size(), moon_series.full_count, moon_series.reduced_count,
       15, 80, 50},
  };
  std::size_t total = 0;
  for (const Counts& t : tables) {
    EXPECT_EQ(t.full, t.expected_full) << t.name;
    EXPECT_EQ(t.reduced, t.expected_reduced) << t.name;
    // The table has to hold its full series for each block and nothing more: for the Earth 3
    // components * 5 sub-intervals * 50 coefficients = 750.
    EXPECT_EQ(t.stored, t.blocks * static_cast<std::size_t>(t.expected_full)) << t.name;
    total += t.stored;
  }
  // The ten tables of 3 blocks hold 3 * 458 = 1374 coefficients, the Earth 750 and the Moon 15 *
  // 80 = 1200, together 3324.
  EXPECT_EQ(total, 3324u);
  EXPECT_EQ(ephemeris_span.first_date, 2446779.5);
  EXPECT_EQ(ephemeris_span.last_date, 2447179.5);
  // Exact comparison works because these dates end in .5, which a double holds without rounding:
  // 4893959 / 2 = 2446979.5, and half of 400 days is 200.
  EXPECT_EQ(ephemeris_span.mid_date, (ephemeris_span.first_date + ephemeris_span.last_date) / 2);
  EXPECT_EQ(ephemeris_span.half_span, (ephemeris_span.last_date - ephemeris_span.first_date) / 2);
}

// A few stored rows (x, first six coefficients) of the fit as it is known to come out of DE200.
TEST(EphemerisTables, StoredRowsAgreeWithKnownFit) {
  struct Row {
    const char* name;
    // Start of the table, where the x series comes first; for the Earth that is the x series of
    // the first sub-interval.
    const double* stored;
    double c[6];
  };
  const Row rows[] = {
      {"Sun",
       sun_series.coefficients.data(),
       {-0.008014749432, 2.424575908e-05, 0.0001087290714, 4.963177211e-09, -9.977649442e-07,
        6.248675721e-07}},
      {"Jupiter",
       jupiter_series.coefficients.data(),
       {9.325747335, -0.4053280766, -0.1154395157, 0.001642070827, 0.0002685626272,
        -2.807656028e-06}},
      {"Pluto",
       pluto_series.coefficients.data(),
       {-44.16064862, 0.4397862818, 0.002501159036, -7.712409884e-06, -4.415975208e-08,
        9.763173603e-11}},
      {"Earth, sub-interval 0",
       earth_series.coefficients.data(),
       {-0.9676340656, -0.549201184, 0.0646594723, 0.01154052384, -0.0007514883251,
        -7.352923681e-05}},
  };
  for (const Row& row : rows) {
    // Six is also the full count of Pluto, the shortest table used here, so its x series is
    // checked whole and the loop stays inside it.
    for (int j = 0; j < 6; ++j) {
      // the rows are printed to 10 significant digits
      EXPECT_NEAR(row.stored[j], row.c[j], 1e-10 + 1e-9 * std::abs(row.c[j]))
          << row.name << " c" << j + 1;
    }
  }
}

// Heliocentric positions at the centre of the span, to every digit of the published values.
struct CheckPosition {
  // The body whose heliocentric position, in AU, is given by x, y and z.
  Body body;
  double x, y, z;
};

void PrintTo(const CheckPosition& c, std::ostream* os) {
  *os << "body " << EphemerisFixture::number(c.body);
}

// Supplies the readable suffix of each test name. The enumerator value is the index, so the list
// has to follow the order of Body, Sun at 0 to Moon at 10; at() throws if a value falls outside
// it.
std::string body_name(const ::testing::TestParamInfo<CheckPosition>& test_case) {
  static constexpr std::array<const char*, 11> kBodies = {"Sun",     "Mercury", "Venus",  "Earth",
                                                          "Mars",    "Jupiter", "Saturn", "Uranus",
                                                          "Neptune", "Pluto",   "Moon"};
  return kBodies.at(static_cast<std::size_t>(test_case.param.body));
}

class HeliocentricCheck : public ::testing::TestWithParam<CheckPosition> {};

TEST_P(HeliocentricCheck, AtMidDateToSevenDecimals) {
  EphemerisFixture f;
  const CheckPosition& c = GetParam();
  const Vector3 p = f.position(mid_date, c.body, Origin::heliocentre);
  // Half a unit of the seventh decimal: the computed value has to round to the printed one.
  EXPECT_NEAR(p[0], c.x, 0.5e-7);
  EXPECT_NEAR(p[1], c.y, 0.5e-7);
  EXPECT_NEAR(p[2], c.z, 0.5e-7);
}

// The Sun is absent because its heliocentric position is the zero vector, which the next test
// checks exactly.
INSTANTIATE_TEST_SUITE_P(
    Bodies, HeliocentricCheck,
    ::testing::Values(CheckPosition{Body::mercury, +0.0675505, -0.3971476, -0.2191410},
                      CheckPosition{Body::venus, +0.2844385, +0.6109784, +0.2568412},
                      CheckPosition{Body::earth, +0.1895720, -0.9164670, -0.3973664},
                      CheckPosition{Body::mars, -1.0193606, +1.1646911, +0.5617899},
                      CheckPosition{Body::jupiter, +4.7826996, +1.2195875, +0.4062346},
                      CheckPosition{Body::saturn, -1.9540607, -9.1221216, -3.6832908},
                      CheckPosition{Body::uranus, -1.6411273, -17.5465614, -7.6615981},
                      CheckPosition{Body::neptune, +3.5892205, -27.7518623, -11.4483939},
                      CheckPosition{Body::pluto, -22.0787080, -19.8370581, +0.4623377},
                      CheckPosition{Body::moon, +0.1869350, -0.9162766, -0.3972334}),
    body_name);

TEST(SolarSystemEphemeris, SunMoonAndEarthCheckValues) {
  EphemerisFixture f;
  const Vector3 sun = f.position(mid_date, Body::sun, Origin::barycentre);
  EXPECT_NEAR(sun[0], -0.0041175, 0.5e-7);
  EXPECT_NEAR(sun[1], +0.0036407, 0.5e-7);
  EXPECT_NEAR(sun[2], +0.0015898, 0.5e-7);
  // The distance from the three components above is about 0.00572, which agrees with 0.0057 to
  // half a unit of its last decimal.
  EXPECT_NEAR(std::hypot(sun[0], sun[1], sun[2]), 0.0057, 0.5e-4);
  // Exact equality, not a tolerance: seen from itself the Sun has to be at zero with no rounding
  // residue.
  EXPECT_EQ(f.position(mid_date, Body::sun, Origin::heliocentre), (Vector3{0.0, 0.0, 0.0}));

  const Vector3 earth = f.position(mid_date, Body::earth, Origin::barycentre);
  const Vector3 moon = f.position(mid_date, Body::moon, Origin::barycentre);
  // Subtracting the Earth leaves the geocentric Moon. It is so close, about 0.0026 AU, that it can
  // be held to nine decimals, where the barycentric positions above are held to seven.
  EXPECT_NEAR(moon[0] - earth[0], -0.002636995, 0.5e-9);
  EXPECT_NEAR(moon[1] - earth[1], +0.000190403, 0.5e-9);
  EXPECT_NEAR(moon[2] - earth[2], +0.000133056, 0.5e-9);

  const Vector3 v = f.earth_velocity(mid_date);
  EXPECT_NEAR(v[0], +0.016622638, 5e-9);
  EXPECT_NEAR(v[1], +0.002882742, 5e-9);
  EXPECT_NEAR(v[2], +0.001250683, 5e-9);

  const Vector3 jan1 = f.position(2446796.5, Body::earth, Origin::heliocentre);
  // Early January, when the Earth is near perihelion, hence a distance well under 1 AU.
  EXPECT_NEAR(std::hypot(jan1[0], jan1[1], jan1[2]), 0.983333, 0.5e-6);
}

// Dates at and just beyond the ends of the span.
struct SpanCase {
  double tjd;
  EphemerisStatus status;
  // The lines expected on the console, in order; empty for an accepted date.
  std::vector<std::string> records;  // written by write_ephemeris_refusal
};

void PrintTo(const SpanCase& c, std::ostream* os) { *os << "JD " << c.tjd; }

class SpanLimits : public ::testing::TestWithParam<SpanCase> {};

// Calls the ephemeris directly, because position() in the fixture would report a refusal as a
// failure. The Sun, the Earth and the Moon are tried, each with a new fixture so that the records
// of one do not reach the next.
TEST_P(SpanLimits, AcceptsTheLimitsAndRefusesBeyond) {
  const SpanCase& c = GetParam();
  for (const Body body : {Body::sun, Body::earth, Body::moon}) {
    EphemerisFixture f;
    const EphemerisResult<BodyState> read =
        f.ephemeris.solar_system_ephemeris(c.tjd, body, Origin::barycentre, f.accuracy_mode);
    const Vector3& pos = read.value.position;
    const int n = EphemerisFixture::number(body);
    EXPECT_EQ(read.status, c.status) << "body " << n;
    // The read itself has to stay silent. The message appears when the caller hands the status to
    // write_ephemeris_refusal, and for an ok status that call is expected to write nothing.
    EXPECT_TRUE(f.console.records().empty()) << "body " << n;
    write_ephemeris_refusal(f.console, read.status);
    EXPECT_EQ(f.console.records(), c.records) << "body " << n;
    if (c.status != EphemerisStatus::ok) {
      // A refusal carries no part of a read.
      EXPECT_EQ(pos, (Vector3{})) << "body " << n;
      EXPECT_EQ(read.value.velocity, (Vector3{})) << "body " << n;
    } else {
      // A loose bound that fits the three bodies: the Sun stays within about 0.01 AU of the
      // barycentre, the Earth and the Moon at about 1 AU.
      EXPECT_LT(std::hypot(pos[0], pos[1], pos[2]), 1.1) << "body " << n;
    }
  }
}

// Both limits belong to the span, and a hundredth of a day beyond either is refused. The
// infinities have to land on the side of their sign.
INSTANTIATE_TEST_SUITE_P(
    Dates, SpanLimits,
    ::testing::Values(SpanCase{2446779.5, EphemerisStatus::ok, {}},
                      SpanCase{2447179.5, EphemerisStatus::ok, {}},
                      SpanCase{2446779.49,
                               EphemerisStatus::before_span,
                               {" Julian Date before first allowed date.", " "}},
                      SpanCase{2447179.51,
                               EphemerisStatus::after_span,
                               {" Julian Date after last allowed date.", " "}},
                      SpanCase{-std::numeric_limits<double>::infinity(),
                               EphemerisStatus::before_span,
                               {" Julian Date before first allowed date.", " "}},
                      SpanCase{std::numeric_limits<double>::infinity(),
                               EphemerisStatus::after_span,
                               {" Julian Date after last allowed date.", " "}}),
    [](const ::testing::TestParamInfo<SpanCase>& test_case) {
      return "JD_" + testing_support::number_name(test_case.param.tjd);
    });

TEST(SolarSystemEphemeris, BodyOutsideTheRangeIsTheSun) {
  EphemerisFixture f;
  for (const Origin origin : {Origin::barycentre, Origin::heliocentre}) {
    const Vector3 sun = f.position(2447000.25, Body::sun, origin);
    // 11 and -1 are the neighbours of the valid numbers 0 to 10, the other two lie far out. Seen
    // from the heliocentre the expected Sun is zero, so the barycentric pass is the one that
    // compares a real position.
    for (const int body : {11, -1, 99, -200}) {
      EXPECT_EQ(f.position(2447000.25, body_numbered(body), origin), sun)
          << "body " << body << " origin " << static_cast<int>(origin);
    }
  }
}

TEST(SolarSystemEphemeris, VelocityOnlyForTheEarthFromTheBarycentre) {
  EphemerisFixture f;
  const double tjd = 2446900.75;
  for (const Origin origin : {Origin::barycentre, Origin::heliocentre}) {
    // Runs one past each end of the valid numbers 0 to 10, so the two that stand for the Sun are
    // held to the zero velocity as well.
    for (int number = -1; number <= 11; ++number) {
      const Body body = body_numbered(number);
      Vector3 pos{};
      // Filled with a value no read gives, so that the zeros expected below must have been
      // written. A refused read would leave 5.0 and fail the test too, which is why the status is
      // not looked at.
      Vector3 vel{5.0, 5.0, 5.0};
      read_into(f.ephemeris, tjd, body, origin, f.accuracy_mode, pos, vel);
      if (body == Body::earth && origin == Origin::barycentre) {
        // about 30 km/s
        EXPECT_NEAR(std::hypot(vel[0], vel[1], vel[2]), 0.0172, 0.0005);
      } else {
        EXPECT_EQ(vel, (Vector3{0.0, 0.0, 0.0}))
            << "body " << number << " origin " << static_cast<int>(origin);
      }
    }
  }
}

// The velocity series against the derivative of the position series.
TEST(SolarSystemEphemeris, EarthVelocityIsTheRateOfThePosition) {
  EphemerisFixture f;
  // The outer dates keep about ten days from the limits, so that tjd - step and tjd + step stay
  // inside the span.
  for (double tjd : {2446790.0, 2446979.5, 2447170.0}) {
    const double step = 0.01;
    const Vector3 before = f.position(tjd - step, Body::earth, Origin::barycentre);
    const Vector3 after = f.position(tjd + step, Body::earth, Origin::barycentre);
    const Vector3 v = f.earth_velocity(tjd);
    for (std::size_t i = 0; i < 3; ++i) {
      // Central difference over 0.02 day. Its own error is about step * step / 6 times the third
      // derivative, near 1e-10 AU/day for the Earth's orbit, so the tolerance is left almost
      // wholly to the difference between the two series.
      EXPECT_NEAR((after[i] - before[i]) / (2 * step), v[i], 3e-7) << tjd;
    }
  }
}

// Reduced accuracy truncates every series: the differences from full accuracy over the span
// are those known for the twelve tables (AU, or AU/day for the velocity).
TEST(SolarSystemEphemeris, ReducedAccuracyDifferencesOverTheSpan) {
  struct Expected {
    const char* name;
    double largest;
  };
  // Has to follow the numbering used by the sampling below: bodies 0 to 9, then the geocentric
  // Moon at 10 and the Earth's velocity at 11.
  const Expected expected[] = {{"Sun", 1.6e-8},    {"Mercury", 6.2e-7}, {"Venus", 1.0e-6},
                               {"Earth", 2.8e-7},  {"Mars", 1.7e-8},    {"Jupiter", 4.3e-7},
                               {"Saturn", 5.6e-6}, {"Uranus", 2.6e-7},  {"Neptune", 2.6e-8},
                               {"Pluto", 4.4e-8},  {"Moon", 8.2e-9},    {"Earth velocity", 1.5e-5}};
  double largest[12] = {};
  // Two ephemerides are needed. With one, the full position of the Earth left in the cache would
  // also answer the reduced request, and the Earth would show no difference.
  EphemerisFixture full;
  EphemerisFixture reduced;
  reduced.accuracy_mode = Accuracy::reduced;
  const auto sample = [](EphemerisFixture& f, double tjd, int series) {
    if (series == 11) return f.earth_velocity(tjd);
    if (series == 10) {
      // geocentric Moon: the Earth requested first, so the Moon uses the same Earth
      const Vector3 earth = f.position(tjd, Body::earth, Origin::barycentre);
      // The truncation error of the Earth is contained in both positions and drops out of the
      // difference, which leaves the error of the Moon's own series.
      const Vector3 moon = f.position(tjd, Body::moon, Origin::barycentre);
      return Vector3{moon[0] - earth[0], moon[1] - earth[1], moon[2] - earth[2]};
    }
    return f.position(tjd, body_numbered(series), Origin::barycentre);
  };
  // One sixteenth is exact in binary, so the date gathers no rounding and the loop ends precisely
  // on the last date, after 400 * 16 + 1 = 6401 samples.
  for (double tjd = 2446779.5; tjd <= 2447179.5; tjd += 1.0 / 16) {
    for (int series = 0; series < 12; ++series) {
      largest[series] = std::max(largest[series], largest_difference(sample(full, tjd, series),
                                                                     sample(reduced, tjd, series)));
    }
  }
  for (int series = 0; series < 12; ++series) {
    // The lower bound fails if reduced accuracy sums too many terms, the upper one if it sums too
    // few. For Venus the largest difference has to fall between 0.8e-6 and 1.1e-6 AU.
    EXPECT_GT(largest[series], 0.8 * expected[series].largest) << expected[series].name;
    EXPECT_LT(largest[series], 1.1 * expected[series].largest) << expected[series].name;
  }
}

// Each request is served at its own accuracy, whatever the request before asked for.
TEST(SolarSystemEphemeris, AccuracyModeIsReadAtEveryCall) {
  EphemerisFixture f;
  const double tjd = 2447033.3;
  f.accuracy_mode = Accuracy::full;
  const Vector3 full = f.position(tjd, Body::saturn, Origin::heliocentre);
  f.accuracy_mode = Accuracy::reduced;
  const Vector3 reduced = f.position(tjd, Body::saturn, Origin::heliocentre);
  // If the two were equal, the repeats below would pass without showing anything, so the test
  // stops here. The sequence full, reduced, full, reduced then covers a change in each direction
  // on one date.
  ASSERT_NE(full, reduced);
  f.accuracy_mode = Accuracy::full;
  EXPECT_EQ(f.position(tjd, Body::saturn, Origin::heliocentre), full);
  f.accuracy_mode = Accuracy::reduced;
  EXPECT_EQ(f.position(tjd, Body::saturn, Origin::heliocentre), reduced);
}

// The Earth cache: a full-accuracy position serves later reduced requests for the same date;
// a reduced one is recomputed for a full request.
TEST(EarthCache, FullPositionIsReusedAtReducedAccuracy) {
  const double tjd = 2447111.125;
  EphemerisFixture fresh;
  fresh.accuracy_mode = Accuracy::reduced;
  const Vector3 reduced = fresh.position(tjd, Body::earth, Origin::barycentre);

  EphemerisFixture f;
  const Vector3 full = f.position(tjd, Body::earth, Origin::barycentre);
  // The gap must exceed the 1e-9 used by the last check of this test. In 2e-8 day the Earth moves
  // about 3.4e-10 AU, so a position computed anew at reduced accuracy stays under that bound and
  // the cached full one does not.
  ASSERT_GT(largest_difference(full, reduced), 1e-9);
  f.accuracy_mode = Accuracy::reduced;
  // Doubles near this date are about 4.7e-10 apart, so adding 5e-9 gives a truly different date.
  // Exact equality with the position of tjd therefore shows that the cache answered.
  EXPECT_EQ(f.position(tjd + 5e-9, Body::earth, Origin::barycentre), full);
  // the Moon reads the same cached Earth
  const Vector3 moon = f.position(tjd, Body::moon, Origin::barycentre);
  const Vector3 moon_fresh = fresh.position(tjd, Body::moon, Origin::barycentre);
  for (std::size_t i = 0; i < 3; ++i) {
    // Both Moons are the same reduced geocentric Moon added to an Earth, full in one object and
    // reduced in the other, so they differ by what the two Earths differ.
    EXPECT_DOUBLE_EQ(moon[i] - moon_fresh[i], full[i] - reduced[i]);
  }
  // beyond the tolerance the Earth is computed anew, at the accuracy asked for
  EXPECT_LT(largest_difference(f.position(tjd + 2e-8, Body::earth, Origin::barycentre), reduced),
            1e-9);
}

TEST(EarthCache, ReducedPositionIsRecomputedAtFullAccuracy) {
  const double tjd = 2447111.125;
  EphemerisFixture f;
  f.accuracy_mode = Accuracy::reduced;
  const Vector3 reduced = f.position(tjd, Body::earth, Origin::barycentre);
  f.accuracy_mode = Accuracy::full;
  const Vector3 full = f.position(tjd, Body::earth, Origin::barycentre);
  EXPECT_GT(largest_difference(full, reduced), 1e-9);
  EphemerisFixture fresh;
  // A new object asked at full accuracy has to give exactly the same position, so nothing of the
  // earlier reduced read remains in it.
  EXPECT_EQ(fresh.position(tjd, Body::earth, Origin::barycentre), full);
  EXPECT_EQ(f.ephemeris.earth_cache().accuracy, Accuracy::full);
}

TEST(EarthCache, OnlyRequestsForTheEarthFillIt) {
  EphemerisFixture f;
  // Called for their effect on the cache; the positions are dropped. The Moon matters most here,
  // since it needs the Earth's position and still must not store it.
  f.position(2447000.5, Body::moon, Origin::barycentre);
  f.position(2447000.5, Body::sun, Origin::heliocentre);
  f.position(2447000.5, Body::jupiter, Origin::heliocentre);
  // Zero is the date of a cache that has not been filled.
  EXPECT_EQ(f.ephemeris.earth_cache().date, 0.0);
  f.position(2447000.5, Body::earth, Origin::heliocentre);
  EXPECT_EQ(f.ephemeris.earth_cache().date, 2447000.5);
  EXPECT_EQ(f.ephemeris.earth_cache().accuracy, Accuracy::full);
  // the heliocentric request stored the barycentric position
  EXPECT_EQ(f.ephemeris.earth_cache().position,
            f.position(2447000.5, Body::earth, Origin::barycentre));
}

// The Earth and the Moon across the boundaries of their sub-intervals and at the last date,
// where the series of the last sub-interval is taken at its end.
TEST(SolarSystemEphemeris, SegmentedSeriesAreContinuous) {
  EphemerisFixture f;
  // Four inner boundaries, 80 days apart from 2446779.5 + 80 = 2446859.5 on, then the last date.
  // The first date is left out because the date 1e-8 before it lies outside the span.
  const double ends[] = {2446859.5, 2446939.5, 2447019.5, 2447099.5, 2447179.5};
  for (double boundary : ends) {
    for (const Body body : {Body::earth, Body::moon}) {
      const Vector3 at = f.position(boundary, body, Origin::barycentre);
      const Vector3 before = f.position(boundary - 1e-8, body, Origin::barycentre);
      EXPECT_LT(largest_difference(at, before), 2.5e-9)
          << "body " << EphemerisFixture::number(body) << " at " << boundary;
    }
  }
}

// The paths that sum the series side by side (pairs of SSE2 lanes, fours of AVX lanes) against
// chebyshev_sum of each component alone, and against each other for every read, bit for bit.
std::vector<ChebyshevPath> paths_on_this_processor() {
  // The portable path comes first and AVX, if present, second; the comparison of the two paths
  // indexes the list that way. AVX is added where it is reported as the fastest path, as its
  // instructions fault on a processor without them.
  std::vector<ChebyshevPath> paths = {ChebyshevPath::portable};
  if (fastest_chebyshev_path() == ChebyshevPath::avx) paths.push_back(ChebyshevPath::avx);
  return paths;
}

// Stricter than ==: it tells +0.0 from -0.0, and it accepts two NaNs with the same bits.
bool same_bits(const Vector3& a, const Vector3& b) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
  }
  return true;
}

// Dates over the whole span, both ends and the ends of the sub-intervals among them.
std::vector<double> dates_across_the_span() {
  std::vector<double> dates;
  // The step is exact in binary and gives 55 dates, the last 394.875 days after the first. It
  // meets none of the boundaries added below, so the list holds 60 different dates, not in
  // ascending order.
  for (double t = 2446779.5; t < 2447179.5; t += 7.3125) dates.push_back(t);
  for (const double t : {2446859.5, 2446939.5, 2447019.5, 2447099.5, 2447179.5}) {
    dates.push_back(t);
  }
  return dates;
}

TEST(ChebyshevPaths, EachComponentIsChebyshevSumOfItsSeries) {
  // A body whose series spans the 400 days in one piece, so its barycentric position is the plain
  // sum of three series. The stored count is per component, not for the whole table.
  struct Whole {
    Body body;
    const double* coefficients;
    std::size_t stored;
    std::int16_t full_count;
    std::int16_t reduced_count;
  };
  const Whole cases[] = {
      {Body::sun, sun_series.coefficients.data(), 40, sun_series.full_count,
       sun_series.reduced_count},
      {Body::mercury, mercury_series.coefficients.data(), 200, mercury_series.full_count,
       mercury_series.reduced_count},
      {Body::mars, mars_series.coefficients.data(), 24, mars_series.full_count,
       mars_series.reduced_count},
      {Body::pluto, pluto_series.coefficients.data(), 6, pluto_series.full_count,
       pluto_series.reduced_count},
  };
  for (const ChebyshevPath path : paths_on_this_processor()) {
    for (const Accuracy mode : {Accuracy::full, Accuracy::reduced}) {
      const Accuracy accuracy_mode = mode;
      // A new object for each accuracy, so that the reduced pass does not start with an Earth
      // cached by the full one.
      Ephemeris ephemeris(path);
      for (const double t : dates_across_the_span()) {
        // Scales the date to -1 to 1 over the span: 2446859.5 gives -120 / 200 = -0.6.
        const double s = (t - mid_date) / 200.0;
        for (const Whole& w : cases) {
          const std::int16_t n = mode == Accuracy::full ? w.full_count : w.reduced_count;
          // Components are spaced by the stored count even when fewer terms are summed. Mercury at
          // reduced accuracy sums 120 terms from each of the offsets 0, 200 and 400.
          const Vector3 expected = {chebyshev_sum(w.coefficients, n, s),
                                    chebyshev_sum(w.coefficients + w.stored, n, s),
                                    chebyshev_sum(w.coefficients + 2 * w.stored, n, s)};
          Vector3 pos{};
          Vector3 vel{};
          read_into(ephemeris, t, w.body, Origin::barycentre, accuracy_mode, pos, vel);
          EXPECT_TRUE(same_bits(pos, expected)) << "path " << static_cast<int>(path) << " body "
                                                << EphemerisFixture::number(w.body) << " at " << t;
        }
        // The Earth's velocity: the longest series summed beside the Earth's position.
        const double* v = earth_velocity_series.coefficients.data();
        const std::int16_t n = mode == Accuracy::full ? earth_velocity_series.full_count
                                                      : earth_velocity_series.reduced_count;
        // The same layout with 120 stored coefficients per component: y starts at 120 and z at 240
        // at either accuracy.
        const Vector3 expected = {chebyshev_sum(v, n, s), chebyshev_sum(v + 120, n, s),
                                  chebyshev_sum(v + 240, n, s)};
        Vector3 pos{};
        Vector3 vel{};
        read_into(ephemeris, t, Body::earth, Origin::barycentre, accuracy_mode, pos, vel);
        EXPECT_TRUE(same_bits(vel, expected)) << "path " << static_cast<int>(path) << " at " << t;
      }
    }
  }
}

// Every read of every body from both origins, and earth_and_body with and without the
// heliocentric Earth, in the same order (so with the same uses of the Earth cache) on each path.
TEST(ChebyshevPaths, EveryReadIsTheSameOnEachPath) {
  const std::vector<ChebyshevPath> paths = paths_on_this_processor();
  // With one path there is nothing to compare, and paths[1] below would be out of range.
  if (paths.size() < 2) GTEST_SKIP() << "one path only on this processor";
  // Runs the whole sequence on a given path and returns the vectors in a fixed order, so that
  // equal indices mean the same read.
  const auto reads = [](ChebyshevPath path) {
    std::vector<Vector3> values;
    for (const Accuracy mode : {Accuracy::full, Accuracy::reduced}) {
      const Accuracy accuracy_mode = mode;
      Ephemeris ephemeris(path);
      for (const double t : dates_across_the_span()) {
        for (int number = 0; number <= 10; ++number) {
          for (const Origin origin : {Origin::barycentre, Origin::heliocentre}) {
            Vector3 pos{};
            Vector3 vel{};
            read_into(ephemeris, t, body_numbered(number), origin, accuracy_mode, pos, vel);
            values.push_back(pos);
            values.push_back(vel);
          }
          for (const bool heliocentric : {false, true}) {
            EarthAndBody read;
            // A quarter of a day later, so an Earth cached at t is too old to answer. For the last
            // date this falls past the span; the read is refused and the structure keeps its
            // initial contents.
            read_into(ephemeris, t + 0.25, heliocentric, body_numbered(number), accuracy_mode,
                      read);
            values.insert(values.end(), {read.earth_barycentric, read.earth_velocity,
                                         read.earth_heliocentric, read.body});
          }
        }
      }
    }
    return values;
  };
  const std::vector<Vector3> portable = reads(paths[0]);
  const std::vector<Vector3> avx = reads(paths[1]);
  ASSERT_EQ(portable.size(), avx.size());
  int mismatches = 0;
  for (std::size_t i = 0; i < portable.size(); ++i) {
    // Reports the first ten mismatches but counts the rest too. A body takes 12 vectors and a date
    // 132, so read 140 is the 9th vector of the second date: earth_barycentric of the Sun's read
    // with the heliocentric Earth.
    if (!same_bits(portable[i], avx[i]) && ++mismatches <= 10) ADD_FAILURE() << "read " << i;
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(SolarSystemEphemeris, NotANumberDateIsRefused) {
  EphemerisFixture f;
  for (const Body body : {Body::sun, Body::earth, Body::moon, Body::jupiter}) {
    const EphemerisResult<BodyState> read = f.ephemeris.solar_system_ephemeris(
        std::numeric_limits<double>::quiet_NaN(), body, Origin::barycentre, f.accuracy_mode);
    const int n = EphemerisFixture::number(body);
    // Comparisons with NaN are false, so a plain test for a date below the first one would let it
    // pass. It has to be refused explicitly, and before_span is the status it gets.
    EXPECT_EQ(read.status, EphemerisStatus::before_span) << "body " << n;
    EXPECT_EQ(read.value.position, (Vector3{})) << "body " << n;
    EXPECT_EQ(read.value.velocity, (Vector3{})) << "body " << n;
  }
}

// A read that leaves the Earth's velocity to be finished later gives the very values of the plain
// read, whether no read, one, or several (each carrying some of its steps) come in between, and
// the reads in between are unchanged by what they carry.
TEST(ChebyshevPaths, DeferredVelocityIsThePlainReadsOnEachPath) {
  struct Between {
    Body body;
    Origin origin;
  };
  // A mix of bodies and origins for the reads that carry the pending work; the Moon appears from
  // both origins because its position also involves the Earth.
  const std::vector<Between> between = {
      {Body::mars, Origin::barycentre},  {Body::moon, Origin::barycentre},
      {Body::sun, Origin::barycentre},   {Body::mercury, Origin::heliocentre},
      {Body::moon, Origin::heliocentre}, {Body::pluto, Origin::barycentre}};
  for (const ChebyshevPath path : paths_on_this_processor()) {
    for (const Accuracy mode : {Accuracy::full, Accuracy::reduced}) {
      const Accuracy accuracy_mode = mode;
      for (const double t : dates_across_the_span()) {
        for (const int body : {0, 1, 4, 5, 10}) {
          for (const bool heliocentric : {false, true}) {
            // Takes the values 0, 3 and 6: finishing at once, after half of the list, and after
            // the whole of it.
            for (std::size_t reads = 0; reads <= between.size(); reads += 3) {
              // Both objects are new for each combination, so neither starts with an Earth cached
              // by an earlier one.
              Ephemeris plain(path);
              EarthAndBody expected;
              ASSERT_EQ(
                  read_into(plain, t, heliocentric, body_numbered(body), accuracy_mode, expected),
                  EphemerisStatus::ok);
              Ephemeris deferring(path);
              EphemerisResult<EarthAndBodyPending> deferred =
                  deferring.earth_and_body_velocity_deferred(t, heliocentric, body_numbered(body),
                                                             accuracy_mode);
              ASSERT_EQ(deferred.status, EphemerisStatus::ok);
              const EarthAndBody& read = deferred.value.read;
              // A reference, because the reads below advance this very object and finish()
              // completes it; the result that holds it has to stay alive until then.
              PendingVelocity& velocity = deferred.value.earth_velocity;
              for (std::size_t i = 0; i < reads; ++i) {
                // Dates just before t: t - 0.01, t - 0.02 and so on. At the first date of the span
                // they fall outside it; both reads are refused and zeros are compared with zeros.
                const double at = t - 0.01 * static_cast<double>(i + 1);
                Vector3 want{};
                Vector3 vel{};
                // The plain object makes the same reads in the same order, which keeps its Earth
                // cache in step with that of the deferring one.
                read_into(plain, at, between[i].body, between[i].origin, accuracy_mode, want, vel);
                const Vector3 got =
                    deferring
                        .solar_system_ephemeris(at, between[i].body, between[i].origin,
                                                accuracy_mode, &velocity)
                        .value.position;
                EXPECT_TRUE(same_bits(got, want)) << "read " << i << " at " << at;
              }
              const std::string where = "path " + std::to_string(static_cast<int>(path)) +
                                        " body " + std::to_string(body) + " at " +
                                        std::to_string(t) + " after " + std::to_string(reads);
              // Finished after the reads in between and before the deferred result goes out of
              // scope; a debug build stops on a velocity dropped while pending.
              EXPECT_TRUE(same_bits(velocity.finish(), expected.earth_velocity)) << where;
              EXPECT_TRUE(same_bits(read.earth_barycentric, expected.earth_barycentric)) << where;
              EXPECT_TRUE(same_bits(read.body, expected.body)) << where;
              // The heliocentric Earth is compared just where it was asked for.
              if (heliocentric) {
                EXPECT_TRUE(same_bits(read.earth_heliocentric, expected.earth_heliocentric))
                    << where;
              }
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zenv87

namespace zenv87 {
namespace {

// The rule of a pending velocity, checked in debug builds: one dropped unfinished, a second one
// asked for while the first is pending, or one finished twice stops the program; once finished
// or abandoned, the next may be asked for, and it gives the plain read's velocity.
PendingVelocity pending_velocity(Ephemeris& ephemeris) {
  // Moves the velocity out of a temporary result that is destroyed on return, so the moved-from
  // object must no longer count as pending. The ephemeris has to outlive what is returned.
  return std::move(
      ephemeris.earth_and_body_velocity_deferred(2446900.5, false, Body::mars, Accuracy::full)
          .value.earth_velocity);
}

TEST(PendingVelocityDeathTest, DroppedSecondOrFinishedTwiceStopsADebugBuild) {
  // In a debug build the statement must end the program with a message matching the text; with
  // NDEBUG it is simply executed and has to run through. Here the stop comes at the closing brace,
  // when the velocity is destroyed while still pending.
  EXPECT_DEBUG_DEATH(
      {
        Ephemeris ephemeris;
        const PendingVelocity dropped = pending_velocity(ephemeris);
      },
      "dropped before it was finished");
  // A debug build stops at the second request and does not reach the two abandon() calls. They are
  // there for a release build, which runs on and should leave neither velocity pending.
  EXPECT_DEBUG_DEATH(
      {
        Ephemeris ephemeris;
        PendingVelocity first = pending_velocity(ephemeris);
        PendingVelocity second = pending_velocity(ephemeris);
        first.abandon();
        second.abandon();
      },
      "second pending velocity");
  // The first finish() is legitimate and the second is the one that stops. The casts show that the
  // returned velocities are dropped on purpose.
  EXPECT_DEBUG_DEATH(
      {
        Ephemeris ephemeris;
        PendingVelocity twice = pending_velocity(ephemeris);
        static_cast<void>(twice.finish());
        static_cast<void>(twice.finish());
      },
      "finished twice");
  // The permitted sequence, which must not stop in any build: abandon() ends the pending state,
  // after which the same ephemeris may hand out another. Its velocity is compared with a plain
  // read from a separate object, so the abandoned work cannot have left a trace in it.
  for (const ChebyshevPath path : paths_on_this_processor()) {
    Ephemeris ephemeris(path);
    PendingVelocity first = pending_velocity(ephemeris);
    EXPECT_TRUE(first.is_pending());
    first.abandon();
    EXPECT_FALSE(first.is_pending());
    PendingVelocity second = pending_velocity(ephemeris);
    Ephemeris plain(path);
    EXPECT_EQ(
        second.finish(),
        plain.earth_and_body(2446900.5, false, Body::mars, Accuracy::full).value.earth_velocity)
        << "path " << static_cast<int>(path);
  }
}

}  // namespace
}  // namespace zenv87
