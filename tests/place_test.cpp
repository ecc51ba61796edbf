#include "astrometry/place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "astrometry/star_vectors.h"
#include "console/console.h"
#include "tests/recording_console.h"
#include "tests/sirius.h"

namespace zenv87 {
namespace {

constexpr double kC = 173.1446333;  // AU/day
using Numbers = std::initializer_list<std::int16_t>;
constexpr PlaceKind kApparent = PlaceKind::apparent;
constexpr PlaceKind kAstrometric = PlaceKind::astrometric;
constexpr Accuracy kFull = Accuracy::full;
constexpr Accuracy kReduced = Accuracy::reduced;
using testing_support::kSirius;

// A place and the failure flag: 1 when compute_place returned a refusal (the place then stays
// all zeros), else 0.
struct Outcome : Place {
  std::int16_t failure = 7;
  EphemerisStatus status = EphemerisStatus::ok;
};

Outcome outcome_of(const EphemerisResult<Place>& result) {
  Outcome p;
  static_cast<Place&>(p) = result.value;
  p.status = result.status;
  p.failure = result.ok() ? 0 : 1;
  return p;
}

}  // namespace

// What a place computer keeps from one request to the next, opened to these tests.
struct PlaceComputerInternals {
  static EarthState& apparent_star_earth(PlaceComputer& p) { return p.apparent_star_earth_; }
  static EarthState& astrometric_star_earth(PlaceComputer& p) { return p.astrometric_star_earth_; }
  static EarthState& apparent_body_earth(PlaceComputer& p) { return p.apparent_body_earth_; }
  static EarthState& astrometric_body_earth(PlaceComputer& p) { return p.astrometric_body_earth_; }
  static const PrecessionMatrix& precession(const PlaceComputer& p) { return p.precession_; }
  static const NutationMatrix& nutation(const PlaceComputer& p) { return p.nutation_; }
};

namespace {

using Internals = PlaceComputerInternals;

// A place computer on its own ephemeris and a catalog whose slot 18 holds Sirius, asked at the
// accuracy held here.
class PlaceTest : public ::testing::Test {
 protected:
  PlaceTest() { testing_support::put_sirius(catalog); }

  Outcome place(double time, PlaceKind kind, Object object) {
    return outcome_of(places.compute_place(time, kind, object, accuracy_mode));
  }

  // The same request on a place computer that has never run (no stored state).
  Outcome fresh_place(double time, PlaceKind kind, Object object) {
    Ephemeris fresh_ephemeris;
    PlaceComputer fresh(fresh_ephemeris, catalog);
    return outcome_of(fresh.compute_place(time, kind, object, accuracy_mode));
  }

  // The Earth state kept by the routine that serves a request.
  EarthState& earth_state(PlaceKind kind, Object object) {
    const bool apparent = kind == kApparent;
    if (object.is_star()) {
      return apparent ? Internals::apparent_star_earth(places)
                      : Internals::astrometric_star_earth(places);
    }
    return apparent ? Internals::apparent_body_earth(places)
                    : Internals::astrometric_body_earth(places);
  }

  // The barycentric positions of the Earth and a body at TDB date `tdb`.
  void read_positions(double tdb, Body body, Vector3& earth, Vector3& position) {
    earth = ephemeris.solar_system_ephemeris(tdb, Body::earth, Origin::barycentre, accuracy_mode)
                .value.position;
    position = ephemeris.solar_system_ephemeris(tdb, body, Origin::barycentre, accuracy_mode)
                   .value.position;
  }

  std::istringstream in;
  std::ostringstream out;
  RecordingConsole console{in, out};
  Accuracy accuracy_mode = kFull;
  Ephemeris ephemeris;
  CatalogStore catalog;
  PlaceComputer places{ephemeris, catalog};
};

double hours(int h, int m, double s) { return h + m / 60.0 + s / 3600.0; }
double degrees(int sign, int d, int m, double s) { return sign * (d + m / 60.0 + s / 3600.0); }

void expect_same_place(const Outcome& a, const Outcome& b, const std::string& what) {
  EXPECT_EQ(a.right_ascension, b.right_ascension) << what;
  EXPECT_EQ(a.declination, b.declination) << what;
  EXPECT_EQ(a.distance, b.distance) << what;
  EXPECT_EQ(a.horizontal_parallax, b.horizontal_parallax) << what;
  EXPECT_EQ(a.semidiameter, b.semidiameter) << what;
  EXPECT_EQ(a.failure, b.failure) << what;
}

// A star whose space motion is too large for any place to come of it at the date is refused
// with a status of its own, at either accuracy and for either kind of place; the Earth states and
// matrices it leaves serve the next star as a fresh computer would.
TEST_F(PlaceTest, StarWithoutAFinitePlaceIsRefused) {
  const Object unplaced = Object::star(1);
  for (const auto& [pm_ra, pm_dec] : {std::pair{1e300, 0.0}, std::pair{0.0, -1e300}}) {
    catalog.right_ascension[0] = 1.0;
    catalog.declination[0] = 1.0;
    catalog.pm_right_ascension[0] = pm_ra;
    catalog.pm_declination[0] = pm_dec;
    catalog.parallax[0] = 0.25f;
    for (const Accuracy mode : {kFull, kReduced}) {
      for (const PlaceKind kind : {kApparent, kAstrometric}) {
        accuracy_mode = mode;
        const std::string what = "pm " + std::to_string(pm_ra) + ", " + std::to_string(pm_dec) +
                                 (mode == kFull ? " full" : " reduced") +
                                 (kind == kApparent ? " apparent" : " astrometric");
        for (const double t : {2446796.5, 2446900.25}) {
          const Outcome refused = place(t, kind, unplaced);
          EXPECT_EQ(refused.status, EphemerisStatus::place_not_finite) << what;
          EXPECT_EQ(refused.right_ascension, 0.0) << what;
          expect_same_place(place(t, kind, kSirius), fresh_place(t, kind, kSirius), what);
        }
      }
    }
  }
}

// Full-accuracy places checked against an independent reduction with the same models.
TEST_F(PlaceTest, CheckedPlaces) {
  struct Case {
    const char* what;
    double time;
    PlaceKind kind;
    Object object;
    double ra, dec;   // hours, degrees
    double distance;  // AU; 0 when not checked
  };
  const Case cases[] = {
      {"Sun apparent", 2446796.5, kApparent, Body::sun, hours(18, 43, 36.099),
       degrees(-1, 23, 3, 53.58), 0.9833335},
      {"Sun astrometric", 2446796.5, kAstrometric, Body::sun, hours(18, 44, 25.090),
       degrees(-1, 23, 2, 53.98), 0.9833335},
      {"Mars apparent", 2446869.5, kApparent, Body::mars, hours(2, 50, 43.743),
       degrees(1, 17, 3, 38.45), 1.9428725},
      {"Sirius apparent", 2446796.5, kApparent, kSirius, hours(6, 44, 35.734),
       degrees(-1, 16, 41, 45.01), 0.0},
      {"Sirius astrometric", 2446796.5, kAstrometric, kSirius, hours(6, 45, 9.398),
       degrees(-1, 16, 42, 42.77), 0.0},
  };
  for (const auto& c : cases) {
    const Outcome p = place(c.time, c.kind, c.object);
    EXPECT_EQ(p.failure, 0) << c.what;
    EXPECT_NEAR(p.right_ascension * 3600.0, c.ra * 3600.0, 0.002) << c.what;
    EXPECT_NEAR(p.declination * 3600.0, c.dec * 3600.0, 0.02) << c.what;
    if (c.distance != 0.0) {
      EXPECT_NEAR(p.distance, c.distance, 6e-8) << c.what;
    }
  }
  const Outcome sun = place(2446796.5, kApparent, Body::sun);
  EXPECT_NEAR(sun.horizontal_parallax, 8.9432, 5e-5);
  EXPECT_NEAR(sun.semidiameter, 975.9100, 5e-5);
  EXPECT_EQ(sun.magnitude, 0.0);
}

TEST_F(PlaceTest, StarOutputsCarryTheCatalogParallaxAndMagnitude) {
  for (const PlaceKind kind : {kApparent, kAstrometric}) {
    const Outcome p = place(2446796.5, kind, kSirius);
    EXPECT_EQ(p.failure, 0);
    EXPECT_EQ(p.distance, static_cast<double>(0.3751f));
    EXPECT_EQ(p.horizontal_parallax, 0.0);
    EXPECT_EQ(p.semidiameter, 0.0);
    EXPECT_EQ(p.magnitude, static_cast<double>(-1.58f));
  }
}

// The two kinds are two different reductions.
TEST_F(PlaceTest, PlaceKinds) {
  const Outcome apparent = place(2446800.5, kApparent, Body::jupiter);
  const Outcome astrometric = place(2446800.5, kAstrometric, Body::jupiter);
  EXPECT_GT(std::fabs(apparent.right_ascension - astrometric.right_ascension), 1e-3);
  expect_same_place(place(2446800.5, kApparent, Body::jupiter), apparent, "apparent again");
  expect_same_place(place(2446800.5, kAstrometric, Body::jupiter), astrometric,
                    "astrometric again");
}

// Objects without a geocentric place: zeros in all six outputs and no failure.
TEST_F(PlaceTest, ObjectsWithoutAPlaceGiveZeros) {
  for (const std::int16_t number : Numbers{11, 12, 99, 32767, 3, -201, -32768}) {
    const Object object = Object::from_number(number);
    for (const PlaceKind kind : {kApparent, kAstrometric}) {
      const Outcome p = place(2446796.5, kind, object);
      EXPECT_EQ(p.failure, 0) << number;
      EXPECT_EQ(p.right_ascension, 0.0) << number;
      EXPECT_EQ(p.declination, 0.0) << number;
      EXPECT_EQ(p.distance, 0.0) << number;
      EXPECT_EQ(p.horizontal_parallax, 0.0) << number;
      EXPECT_EQ(p.semidiameter, 0.0) << number;
      EXPECT_EQ(p.magnitude, 0.0) << number;
    }
  }
}

// Below 1.1 AU at full accuracy the parallax and semidiameter are arcsines
// (sin hp / sin sd = 8.794148 / radius); otherwise plain quotients (hp / sd = 8.794148 / radius).
TEST_F(PlaceTest, ParallaxAndSemidiameterForms) {
  struct Case {
    Body object;
    Accuracy mode;
    double radius;
    bool arcsine;
  };
  const Case cases[] = {
      {Body::sun, kFull, 959.6414, true},     {Body::sun, kReduced, 959.6414, false},
      {Body::moon, kFull, 2.39634584, true},  {Body::moon, kReduced, 2.39634584, false},
      {Body::mars, kFull, 4.6788, false},     {Body::mars, kReduced, 4.6788, false},
      {Body::jupiter, kFull, 98.4432, false}, {Body::saturn, kFull, 82.7277, false},
  };
  constexpr double rho = 206264.8062471;
  for (const auto& c : cases) {
    accuracy_mode = c.mode;
    const Outcome p = place(2446869.5, kApparent, c.object);
    const int n = Object(c.object).number();
    const int m = c.mode == kFull ? 1 : 2;
    ASSERT_EQ(p.failure, 0);
    EXPECT_EQ(p.distance < 1.1, c.object == Body::sun || c.object == Body::moon) << n;
    EXPECT_EQ(p.magnitude, 0.0);
    const double ratio = 8.794148 / c.radius;
    const double sines = std::sin(p.horizontal_parallax / rho) / std::sin(p.semidiameter / rho);
    const double quotients = p.horizontal_parallax / p.semidiameter;
    if (c.arcsine) {
      EXPECT_NEAR(sines / ratio, 1.0, 1e-12) << n << " mode " << m;
      EXPECT_NEAR(std::sin(p.semidiameter / rho) * rho * p.distance, c.radius, 1e-9 * c.radius);
    } else {
      EXPECT_NEAR(quotients / ratio, 1.0, 1e-13) << n << " mode " << m;
      EXPECT_NEAR(p.semidiameter * p.distance, c.radius, 1e-12 * c.radius);
    }
  }
  // The forms differ measurably where they are used: the Moon's parallax by about 0.1".
  accuracy_mode = kFull;
  const Outcome moon = place(2446869.5, kApparent, Body::moon);
  EXPECT_GT(moon.horizontal_parallax - 8.794148 / moon.distance, 0.02);
  EXPECT_GT(moon.horizontal_parallax, 53.0 * 60.0);
  EXPECT_LT(moon.horizontal_parallax, 62.0 * 60.0);
}

// The astrometric direction is that of the body at the retarded time: in full accuracy the
// light-time equation holds to 1e-8 day, at reduced accuracy after one correction from the
// geometric light-time. The distance is the geometric one at the TDB instant.
TEST_F(PlaceTest, LightTime) {
  for (const Accuracy mode : {kFull, kReduced}) {
    for (const Body object : {Body::moon, Body::mars, Body::pluto}) {
      accuracy_mode = mode;
      const double t = 2446850.5;
      const Outcome p = place(t, kAstrometric, object);
      const double tdb = t + tdb_minus_tdt(t) / 86400.0;
      Vector3 e{}, body{};
      read_positions(tdb, object, e, body);
      Vector3 d{};
      double tau = 0.0;
      relative_vector_light_time(body, e, d, tau);
      const int n = Object(object).number();
      EXPECT_NEAR(p.distance, tau * kC, 1e-13) << n;
      double retarded = tdb - tau;
      for (int pass = 0; pass < (mode == kFull ? 20 : 1); ++pass) {
        body = ephemeris.solar_system_ephemeris(retarded, object, Origin::barycentre, accuracy_mode)
                   .value.position;
        relative_vector_light_time(body, e, d, tau);
        retarded = tdb - tau;
      }
      // In full accuracy the two solutions may differ by a unit in the last place of the
      // retarded date (4.7e-10 day), over which a body moves up to 0.02 AU/day about the
      // barycentre: 0.0015" for the Moon.
      const double tolerance = mode == kFull ? 206264.8 * 0.02 * 1e-9 / p.distance : 1e-9;
      double ra = 0.0, dec = 0.0;
      vector_to_ra_dec(d, ra, dec);
      EXPECT_NEAR(ra * 54000.0, p.right_ascension * 54000.0,
                  tolerance / std::cos(p.declination * M_PI / 180.0))
          << n;
      EXPECT_NEAR(dec * 3600.0, p.declination * 3600.0, tolerance) << n;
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
  place(t, kApparent, Body::mars);
  EXPECT_EQ(Internals::apparent_body_earth(places).time, t);
  EXPECT_EQ(Internals::apparent_body_earth(places).accuracy, kFull);
  // A stored state moved by 1e-3 AU (about 100" at Mars) shows whether it is used.
  auto shift = [](const Outcome& a, const Outcome& b) {
    return std::fabs(a.right_ascension - b.right_ascension) * 54000.0 +
           std::fabs(a.declination - b.declination) * 3600.0;
  };
  Internals::apparent_body_earth(places).barycentric[0] += 1e-3;
  const Outcome reused = place(t + 5e-7, kApparent, Body::mars);
  EXPECT_GT(shift(reused, fresh_place(t + 5e-7, kApparent, Body::mars)), 10.0)
      << "stored state not used";
  const Outcome reread = place(t + 2e-6, kApparent, Body::mars);
  expect_same_place(reread, fresh_place(t + 2e-6, kApparent, Body::mars),
                    "1e-6 day later: read again");
  // Each routine keeps its own state: the astrometric one was never touched.
  EXPECT_EQ(Internals::astrometric_body_earth(places).time, 0.0);
  // A state read at reduced accuracy lacks the heliocentric Earth: full accuracy reads again.
  accuracy_mode = kReduced;
  place(t + 1.0, kApparent, Body::mars);
  Internals::apparent_body_earth(places).barycentric[0] += 1e-3;
  accuracy_mode = kFull;
  expect_same_place(place(t + 1.0, kApparent, Body::mars),
                    fresh_place(t + 1.0, kApparent, Body::mars), "mode 2 then mode 1");
  // A full-accuracy state serves a reduced-accuracy call.
  accuracy_mode = kReduced;
  Internals::apparent_body_earth(places).barycentric[0] += 1e-3;
  EXPECT_GT(
      shift(place(t + 1.0, kApparent, Body::mars), fresh_place(t + 1.0, kApparent, Body::mars)),
      10.0);
}

TEST_F(PlaceTest, RefusedDatesFailAndTheEarthIsReadAgain) {
  struct Case {
    const char* what;
    double time;
    PlaceKind kind;
    Object object;
    EphemerisStatus status;
  };
  constexpr EphemerisStatus kBefore = EphemerisStatus::before_span;
  constexpr EphemerisStatus kAfter = EphemerisStatus::after_span;
  const Case cases[] = {
      {"body before", 2446700.5, kApparent, Body::mars, kBefore},
      {"body after", 2447200.5, kAstrometric, Body::moon, kAfter},
      // The Earth at this TDB instant is served, Mars at its retarded time is not.
      {"retarded body", 2446779.5 + 0.001, kApparent, Body::mars, kBefore},
      {"star after", 2447200.5, kApparent, kSirius, kAfter},
      {"star before", 2446700.5, kAstrometric, kSirius, kBefore},
  };
  for (const auto& c : cases) {
    const double good = 2446900.5;
    const Outcome before = place(good, c.kind, c.object);
    ASSERT_EQ(before.failure, 0) << c.what;
    const std::size_t records = console.records().size();
    const Outcome refused = place(c.time, c.kind, c.object);
    EXPECT_EQ(refused.failure, 1) << c.what;
    EXPECT_EQ(refused.status, c.status) << c.what;
    // The place routines write nothing: the caller writes the refusal.
    EXPECT_EQ(console.records().size(), records) << c.what;
    EXPECT_EQ(earth_state(c.kind, c.object).time, 0.0) << c.what;
    // Back at the good instant the Earth is read again and the place is as before.
    earth_state(c.kind, c.object).barycentric[0] += 1e-3;
    const Outcome again = place(good, c.kind, c.object);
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
  accuracy_mode = kReduced;
  place(t, kApparent, Body::mars);
  EXPECT_EQ(Internals::nutation(places).date, tdb);
  EXPECT_EQ(Internals::precession(places).epoch_to, tdb);
  EXPECT_EQ(Internals::nutation(places).accuracy, kReduced);
  place(t + 0.25, kApparent, kSirius);
  place(t + 0.5, kApparent, Body::moon);
  EXPECT_EQ(Internals::nutation(places).date, tdb);
  EXPECT_EQ(Internals::precession(places).epoch_to, tdb);
  place(t + 1.25, kApparent, Body::mars);
  EXPECT_NE(Internals::nutation(places).date, tdb);
  EXPECT_NE(Internals::precession(places).epoch_to, tdb);
  // Back to full accuracy at the date of the reduced build: rebuilt from the full series.
  accuracy_mode = kReduced;
  place(t, kApparent, Body::mars);
  accuracy_mode = kFull;
  expect_same_place(place(t, kApparent, Body::mars), fresh_place(t, kApparent, Body::mars),
                    "full after reduced, same date");
  EXPECT_EQ(Internals::nutation(places).accuracy, kFull);
  place(t + 0.25, kApparent, Body::mars);
  EXPECT_EQ(Internals::nutation(places).date, t + 0.25 + tdb_minus_tdt(t + 0.25) / 86400.0);
}

// A date that is not a number is refused like one outside the span.
TEST_F(PlaceTest, DateThatIsNotANumberIsRefused) {
  for (const Object object : {Object(Body::mars), Object(Body::moon), kSirius}) {
    EXPECT_EQ(place(std::nan(""), kApparent, object).failure, 1) << object.number();
  }
}

}  // namespace
}  // namespace zenv87
