#include "astrometry/place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>

#include "astrometry/star_vectors.h"
#include "console/console.h"
#include "tests/recording_console.h"
#include "tests/sirius.h"

namespace zenv87 {
namespace {

constexpr double kC = 173.1446333;  // AU/day
constexpr double kSentinel = 99.0;
using Numbers = std::initializer_list<std::int16_t>;

struct Place {
  double right_ascension = kSentinel;
  double declination = kSentinel;
  double distance = kSentinel;
  double horizontal_parallax = kSentinel;
  double semidiameter = kSentinel;
  double magnitude = kSentinel;
  std::int16_t failure = 7;
};

// A place computer on its own ephemeris and a catalog whose slot 18 holds Sirius.
class PlaceTest : public ::testing::Test {
 protected:
  PlaceTest() { testing_support::put_sirius(catalog); }

  Place place(double time, std::int16_t kind, std::int16_t object) {
    Place p;
    places.compute_place(time, kind, object, p.right_ascension, p.declination, p.distance,
                         p.horizontal_parallax, p.semidiameter, p.magnitude, p.failure);
    return p;
  }

  // The same request on a place computer that has never run (no stored state).
  Place fresh_place(double time, std::int16_t kind, std::int16_t object) {
    std::int16_t mode = accuracy_mode;
    std::istringstream fresh_in;
    std::ostringstream fresh_out;
    RecordingConsole fresh_console(fresh_in, fresh_out);
    Ephemeris fresh_ephemeris(fresh_console, mode);
    PlaceComputer fresh(fresh_ephemeris, catalog, mode);
    Place p;
    fresh.compute_place(time, kind, object, p.right_ascension, p.declination, p.distance,
                        p.horizontal_parallax, p.semidiameter, p.magnitude, p.failure);
    return p;
  }

  // The Earth state kept by the routine that serves a request.
  EarthState& earth_state(std::int16_t kind, std::int16_t object) {
    if (object < 0) return kind <= 1 ? places.apparent_star_earth : places.astrometric_star_earth;
    return kind <= 1 ? places.apparent_body_earth : places.astrometric_body_earth;
  }

  std::istringstream in;
  std::ostringstream out;
  RecordingConsole console{in, out};
  std::int16_t accuracy_mode = 1;
  Ephemeris ephemeris{console, accuracy_mode};
  CatalogStore catalog;
  PlaceComputer places{ephemeris, catalog, accuracy_mode};
};

double hours(int h, int m, double s) { return h + m / 60.0 + s / 3600.0; }
double degrees(int sign, int d, int m, double s) { return sign * (d + m / 60.0 + s / 3600.0); }

void expect_same_place(const Place& a, const Place& b, const std::string& what) {
  EXPECT_EQ(a.right_ascension, b.right_ascension) << what;
  EXPECT_EQ(a.declination, b.declination) << what;
  EXPECT_EQ(a.distance, b.distance) << what;
  EXPECT_EQ(a.horizontal_parallax, b.horizontal_parallax) << what;
  EXPECT_EQ(a.semidiameter, b.semidiameter) << what;
  EXPECT_EQ(a.failure, b.failure) << what;
}

// Full-accuracy places checked against an independent reduction with the same models.
TEST_F(PlaceTest, CheckedPlaces) {
  struct Case {
    const char* what;
    double time;
    std::int16_t kind, object;
    double ra, dec;   // hours, degrees
    double distance;  // AU; 0 when not checked
  };
  const Case cases[] = {
      {"Sun apparent", 2446796.5, 1, 0, hours(18, 43, 36.099), degrees(-1, 23, 3, 53.58),
       0.9833335},
      {"Sun astrometric", 2446796.5, 2, 0, hours(18, 44, 25.090), degrees(-1, 23, 2, 53.98),
       0.9833335},
      {"Mars apparent", 2446869.5, 1, 4, hours(2, 50, 43.743), degrees(1, 17, 3, 38.45), 1.9428725},
      {"Sirius apparent", 2446796.5, 1, -18, hours(6, 44, 35.734), degrees(-1, 16, 41, 45.01), 0.0},
      {"Sirius astrometric", 2446796.5, 2, -18, hours(6, 45, 9.398), degrees(-1, 16, 42, 42.77),
       0.0},
  };
  for (const auto& c : cases) {
    const Place p = place(c.time, c.kind, c.object);
    EXPECT_EQ(p.failure, 0) << c.what;
    EXPECT_NEAR(p.right_ascension * 3600.0, c.ra * 3600.0, 0.002) << c.what;
    EXPECT_NEAR(p.declination * 3600.0, c.dec * 3600.0, 0.02) << c.what;
    if (c.distance != 0.0) {
      EXPECT_NEAR(p.distance, c.distance, 6e-8) << c.what;
    }
  }
  const Place sun = place(2446796.5, 1, 0);
  EXPECT_NEAR(sun.horizontal_parallax, 8.9432, 5e-5);
  EXPECT_NEAR(sun.semidiameter, 975.9100, 5e-5);
  EXPECT_EQ(sun.magnitude, 0.0);
}

TEST_F(PlaceTest, StarOutputsCarryTheCatalogParallaxAndMagnitude) {
  for (const std::int16_t kind : Numbers{1, 2}) {
    const Place p = place(2446796.5, kind, -18);
    EXPECT_EQ(p.failure, 0);
    EXPECT_EQ(p.distance, static_cast<double>(0.3751f));
    EXPECT_EQ(p.horizontal_parallax, 0.0);
    EXPECT_EQ(p.semidiameter, 0.0);
    EXPECT_EQ(p.magnitude, static_cast<double>(-1.58f));
  }
}

// 1 or less is apparent, 2 or more astrometric.
TEST_F(PlaceTest, PlaceKinds) {
  const Place apparent = place(2446800.5, 1, 5);
  const Place astrometric = place(2446800.5, 2, 5);
  EXPECT_GT(std::fabs(apparent.right_ascension - astrometric.right_ascension), 1e-3);
  for (const std::int16_t kind : Numbers{0, -3}) {
    expect_same_place(place(2446800.5, kind, 5), apparent, "kind " + std::to_string(kind));
  }
  for (const std::int16_t kind : Numbers{3, 99}) {
    expect_same_place(place(2446800.5, kind, 5), astrometric, "kind " + std::to_string(kind));
  }
}

// Objects without a geocentric place: zeros in all six outputs and no failure.
TEST_F(PlaceTest, ObjectsWithoutAPlaceGiveZeros) {
  for (const std::int16_t object : Numbers{11, 12, 99, 32767, 3, -201, -32768}) {
    for (const std::int16_t kind : Numbers{1, 2}) {
      const Place p = place(2446796.5, kind, object);
      EXPECT_EQ(p.failure, 0) << object;
      EXPECT_EQ(p.right_ascension, 0.0) << object;
      EXPECT_EQ(p.declination, 0.0) << object;
      EXPECT_EQ(p.distance, 0.0) << object;
      EXPECT_EQ(p.horizontal_parallax, 0.0) << object;
      EXPECT_EQ(p.semidiameter, 0.0) << object;
      EXPECT_EQ(p.magnitude, 0.0) << object;
    }
  }
}

// Below 1.1 AU at full accuracy the parallax and semidiameter are arcsines
// (sin hp / sin sd = 8.794148 / radius); otherwise plain quotients (hp / sd = 8.794148 / radius).
TEST_F(PlaceTest, ParallaxAndSemidiameterForms) {
  struct Case {
    std::int16_t object, mode;
    double radius;
    bool arcsine;
  };
  const Case cases[] = {
      {0, 1, 959.6414, true},     {0, 2, 959.6414, false}, {10, 1, 2.39634584, true},
      {10, 2, 2.39634584, false}, {4, 1, 4.6788, false},   {4, 2, 4.6788, false},
      {5, 1, 98.4432, false},     {6, 1, 82.7277, false},
  };
  constexpr double rho = 206264.8062471;
  for (const auto& c : cases) {
    accuracy_mode = c.mode;
    const Place p = place(2446869.5, 1, c.object);
    ASSERT_EQ(p.failure, 0);
    EXPECT_EQ(p.distance < 1.1, c.object == 0 || c.object == 10) << c.object;
    EXPECT_EQ(p.magnitude, 0.0);
    const double ratio = 8.794148 / c.radius;
    const double sines = std::sin(p.horizontal_parallax / rho) / std::sin(p.semidiameter / rho);
    const double quotients = p.horizontal_parallax / p.semidiameter;
    if (c.arcsine) {
      EXPECT_NEAR(sines / ratio, 1.0, 1e-12) << c.object << " mode " << c.mode;
      EXPECT_NEAR(std::sin(p.semidiameter / rho) * rho * p.distance, c.radius, 1e-9 * c.radius);
    } else {
      EXPECT_NEAR(quotients / ratio, 1.0, 1e-13) << c.object << " mode " << c.mode;
      EXPECT_NEAR(p.semidiameter * p.distance, c.radius, 1e-12 * c.radius);
    }
  }
  // The forms differ measurably where they are used: the Moon's parallax by about 0.1".
  accuracy_mode = 1;
  const Place moon = place(2446869.5, 1, 10);
  EXPECT_GT(moon.horizontal_parallax - 8.794148 / moon.distance, 0.02);
  EXPECT_GT(moon.horizontal_parallax, 53.0 * 60.0);
  EXPECT_LT(moon.horizontal_parallax, 62.0 * 60.0);
}

// The astrometric direction is that of the body at the retarded time: in full accuracy the
// light-time equation holds to 1e-8 day, at reduced accuracy after one correction from the
// geometric light-time. The distance is the geometric one at the TDB instant.
TEST_F(PlaceTest, LightTime) {
  for (const std::int16_t mode : Numbers{1, 2}) {
    for (const std::int16_t object : Numbers{10, 4, 9}) {
      accuracy_mode = mode;
      const double t = 2446850.5;
      const Place p = place(t, 2, object);
      const double tdb = t + tdb_minus_tdt(t) / 86400.0;
      Vector3 e{}, body{}, v{};
      std::int16_t ierr = 0;
      ephemeris.solar_system_ephemeris(tdb, 3, 0, e, v, ierr);
      ephemeris.solar_system_ephemeris(tdb, object, 0, body, v, ierr);
      Vector3 d{};
      double tau = 0.0;
      relative_vector_light_time(body, e, d, tau);
      EXPECT_NEAR(p.distance, tau * kC, 1e-13) << object;
      double retarded = tdb - tau;
      for (int pass = 0; pass < (mode == 1 ? 20 : 1); ++pass) {
        ephemeris.solar_system_ephemeris(retarded, object, 0, body, v, ierr);
        relative_vector_light_time(body, e, d, tau);
        retarded = tdb - tau;
      }
      // In full accuracy the two solutions may differ by a unit in the last place of the
      // retarded date (4.7e-10 day), over which a body moves up to 0.02 AU/day about the
      // barycentre: 0.0015" for the Moon.
      const double tolerance = mode == 1 ? 206264.8 * 0.02 * 1e-9 / p.distance : 1e-9;
      double ra = 0.0, dec = 0.0;
      vector_to_ra_dec(d, ra, dec);
      EXPECT_NEAR(ra * 54000.0, p.right_ascension * 54000.0,
                  tolerance / std::cos(p.declination * M_PI / 180.0))
          << object;
      EXPECT_NEAR(dec * 3600.0, p.declination * 3600.0, tolerance) << object;
    }
  }
}

// The annual term: about zero at perihelion (early January), +1.66 ms three months later,
// −1.66 ms nine months later, with the small 2e-5 s term on top.
TEST(TdbMinusTdt, AnnualTerm) {
  struct Case {
    double t, low, high;  // seconds
  };
  const Case cases[] = {
      {2446799.5, -1.5e-4, 1.5e-4}, {2446890.5, 0.00160, 0.00168}, {2447073.5, -0.00168, -0.00160}};
  for (const auto& c : cases) {
    EXPECT_GE(tdb_minus_tdt(c.t), c.low) << c.t;
    EXPECT_LE(tdb_minus_tdt(c.t), c.high) << c.t;
  }
  double largest = 0.0;
  for (double t = 2446796.5; t < 2447161.5; t += 0.5) {
    largest = std::max(largest, std::fabs(tdb_minus_tdt(t)));
  }
  EXPECT_GT(largest, 0.001658 - 2.1e-5);
  EXPECT_LT(largest, 0.001658 + 2.1e-5);
}

TEST(RelativeVectorLightTime, DifferenceAndLightTime) {
  Vector3 d{};
  double tau = 0.0;
  relative_vector_light_time({4.0, 5.0, 12.0}, {1.0, 1.0, 0.0}, d, tau);
  EXPECT_EQ(d, (Vector3{3.0, 4.0, 12.0}));
  EXPECT_NEAR(tau, 13.0 / kC, 1e-16);
  relative_vector_light_time({1.0, 1.0, 0.0}, {1.0, 1.0, 0.0}, d, tau);
  EXPECT_EQ(d, (Vector3{0.0, 0.0, 0.0}));
  EXPECT_EQ(tau, 0.0);
}

// The Earth state of each routine is read once per instant; after a refusal it is read again.
TEST_F(PlaceTest, EarthStateReuse) {
  const double t = 2446869.5;
  place(t, 1, 4);
  EXPECT_EQ(places.apparent_body_earth.time, t);
  EXPECT_EQ(places.apparent_body_earth.mode, 1);
  // A stored state moved by 1e-3 AU (about 100" at Mars) shows whether it is used.
  auto shift = [](const Place& a, const Place& b) {
    return std::fabs(a.right_ascension - b.right_ascension) * 54000.0 +
           std::fabs(a.declination - b.declination) * 3600.0;
  };
  places.apparent_body_earth.barycentric[0] += 1e-3;
  const Place reused = place(t + 5e-7, 1, 4);
  EXPECT_GT(shift(reused, fresh_place(t + 5e-7, 1, 4)), 10.0) << "stored state not used";
  const Place reread = place(t + 2e-6, 1, 4);
  expect_same_place(reread, fresh_place(t + 2e-6, 1, 4), "1e-6 day later: read again");
  // Each routine keeps its own state: the astrometric one was never touched.
  EXPECT_EQ(places.astrometric_body_earth.time, 0.0);
  // A state read at reduced accuracy lacks the heliocentric Earth: full accuracy reads again.
  accuracy_mode = 2;
  place(t + 1.0, 1, 4);
  places.apparent_body_earth.barycentric[0] += 1e-3;
  accuracy_mode = 1;
  expect_same_place(place(t + 1.0, 1, 4), fresh_place(t + 1.0, 1, 4), "mode 2 then mode 1");
  // A full-accuracy state serves a reduced-accuracy call.
  accuracy_mode = 2;
  places.apparent_body_earth.barycentric[0] += 1e-3;
  EXPECT_GT(shift(place(t + 1.0, 1, 4), fresh_place(t + 1.0, 1, 4)), 10.0);
}

TEST_F(PlaceTest, RefusedDatesFailAndTheEarthIsReadAgain) {
  struct Case {
    const char* what;
    double time;
    std::int16_t kind, object;
    const char* message;
  };
  const Case cases[] = {
      {"body before", 2446700.5, 1, 4, " Julian Date before first allowed date."},
      {"body after", 2447200.5, 2, 10, " Julian Date after last allowed date."},
      // The Earth at this TDB instant is served, Mars at its retarded time is not.
      {"retarded body", 2446779.5 + 0.001, 1, 4, " Julian Date before first allowed date."},
      {"star after", 2447200.5, 1, -18, " Julian Date after last allowed date."},
      {"star before", 2446700.5, 2, -18, " Julian Date before first allowed date."},
  };
  for (const auto& c : cases) {
    const double good = 2446900.5;
    const Place before = place(good, c.kind, c.object);
    ASSERT_EQ(before.failure, 0) << c.what;
    const std::size_t records = console.records().size();
    const Place refused = place(c.time, c.kind, c.object);
    EXPECT_EQ(refused.failure, 1) << c.what;
    EXPECT_EQ(refused.right_ascension, 0.0) << c.what;
    EXPECT_EQ(refused.declination, 0.0) << c.what;
    EXPECT_EQ(refused.horizontal_parallax, kSentinel) << c.what;
    EXPECT_EQ(refused.semidiameter, kSentinel) << c.what;
    if (c.object < 0) {
      EXPECT_EQ(refused.distance, kSentinel) << c.what;
      EXPECT_EQ(refused.magnitude, static_cast<double>(-1.58f)) << c.what;
    } else {
      EXPECT_EQ(refused.distance, 0.0) << c.what;
      EXPECT_EQ(refused.magnitude, kSentinel) << c.what;
    }
    std::string written;
    for (std::size_t i = records; i < console.records().size(); ++i) {
      written += console.records()[i] + "\n";
    }
    EXPECT_NE(written.find(c.message), std::string::npos) << c.what << ":\n" << written;
    EXPECT_EQ(earth_state(c.kind, c.object).time, 0.0) << c.what;
    // Back at the good instant the Earth is read again and the place is as before.
    earth_state(c.kind, c.object).barycentric[0] += 1e-3;
    const Place again = place(good, c.kind, c.object);
    expect_same_place(again, before, c.what);
  }
}

}  // namespace
}  // namespace zenv87

namespace zenv87 {
namespace {

// The apparent chain shares one precession and one nutation matrix: at reduced accuracy a table
// of places a few hours apart builds them once a day; at full accuracy every new date builds
// them, and a full-accuracy place never uses the short nutation series of a reduced one.
TEST_F(PlaceTest, SharedMatricesFollowTheAccuracy) {
  const double t = 2446900.5;
  const double tdb = t + tdb_minus_tdt(t) / 86400.0;
  accuracy_mode = 2;
  place(t, 1, 4);
  EXPECT_EQ(places.nutation.date, tdb);
  EXPECT_EQ(places.precession.epoch_to, tdb);
  EXPECT_EQ(places.nutation.mode, 2);
  place(t + 0.25, 1, -18);
  place(t + 0.5, 1, 10);
  EXPECT_EQ(places.nutation.date, tdb);
  EXPECT_EQ(places.precession.epoch_to, tdb);
  place(t + 1.25, 1, 4);
  EXPECT_NE(places.nutation.date, tdb);
  EXPECT_NE(places.precession.epoch_to, tdb);
  // Back to full accuracy at the date of the reduced build: rebuilt from the full series.
  accuracy_mode = 2;
  place(t, 1, 4);
  accuracy_mode = 1;
  expect_same_place(place(t, 1, 4), fresh_place(t, 1, 4), "full after reduced, same date");
  EXPECT_EQ(places.nutation.mode, 1);
  place(t + 0.25, 1, 4);
  EXPECT_EQ(places.nutation.date, t + 0.25 + tdb_minus_tdt(t + 0.25) / 86400.0);
}

// A date that is not a number is refused like one outside the span.
TEST_F(PlaceTest, DateThatIsNotANumberIsRefused) {
  for (const std::int16_t object : Numbers{4, 10, -18}) {
    EXPECT_EQ(place(std::nan(""), 1, object).failure, 1) << object;
  }
}

}  // namespace
}  // namespace zenv87
