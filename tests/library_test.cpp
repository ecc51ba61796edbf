// The library's interface against the almanac's own routines: the same values to the bit for a
// few bodies, stars, instants and accuracies, and each refusal as a result.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <variant>

#include "astrometry/heliocentric.h"
#include "astrometry/navigation.h"
#include "astrometry/place.h"
#include "astrometry/rise_set.h"
#include "astrometry/sidereal_time.h"
#include "catalog/catalog.h"
#include "ephemeris/ephemeris.h"
#include "math/astronomical_constants.h"
#include "physical/physical_ephemeris.h"
#include "tests/catalog_fixtures.h"
#include "zenv87/zenv87.h"

namespace zenv87 {
namespace {

// The almanac's computing state at one accuracy, fresh, with the built-in catalog.
struct Reference {
  // The constructor sets only the accuracy; the catalog and ephemeris are default-built and the
  // place computer follows from them, so a new Reference carries nothing over from an earlier
  // computation.
  explicit Reference(Accuracy a) : accuracy(a) {}
  Accuracy accuracy;
  Catalog catalog;
  Ephemeris ephemeris;
  // The place computer is built from the two members above it. Members are initialised in the
  // order of their declaration, so `catalog` and `ephemeris` must stay declared before `places`.
  PlaceComputer places{ephemeris, catalog.store};
};

// The two accuracy enums are separate types, so the value is matched by name and not by number.
// Whatever is not full becomes reduced.
lib::Accuracy library_accuracy(Accuracy a) {
  return a == Accuracy::full ? lib::Accuracy::full : lib::Accuracy::reduced;
}

// The almanac's object for a name, looked up in `catalog` as its object prompt does.
Object almanac_object(Catalog& catalog, const std::string& name) {
  // The lookup takes a console, as it would at the prompt. There is no dialogue here, so it gets a
  // fixture console of its own.
  testing_support::QuietConsole quiet;
  Object object;
  std::string matched;
  identify_object(catalog, quiet.console, name, object, matched);
  // This has to be EXPECT and not ASSERT, since googletest's ASSERT macros return without a value
  // and so cannot stand in a function that returns one. After a failed lookup the caller still
  // receives the object, with the test already marked as failed.
  EXPECT_TRUE(object.found()) << name;
  return object;
}

// The star of a built-in slot as the library's catalog gives it.
lib::Star builtin_star(const std::string& name) {
  // The catalog lives only for this call. The star is returned by value and so does not depend on
  // it.
  lib::Catalog catalog;
  const lib::Result<lib::Object> found = catalog.find(name);
  EXPECT_TRUE(found.ok() && std::holds_alternative<lib::Star>(found.value)) << name;
  // An unsuccessful lookup gives a default star so that the caller can go on. If the name belonged
  // to a body, the lookup would succeed and std::get would throw, ending the test with an
  // exception.
  return found.ok() ? std::get<lib::Star>(found.value) : lib::Star{};
}

// One row of the place comparison. The name goes to both the library's lookup and the almanac's,
// so it must be one that both can find.
struct PlaceCase {
  const char* name;  // of a body or a built-in star
  double jd;
  PlaceKind kind;
  Accuracy accuracy;
};

// The four body rows take each pairing of place kind and accuracy once; the two star rows take
// apparent at full and astrometric at reduced. The dates lie inside the ephemeris span, so that a
// refusal here is a failure.
const PlaceCase kPlaceCases[] = {
    {"MARS", 2446947.5, PlaceKind::apparent, Accuracy::full},
    {"MOON", 2446890.25, PlaceKind::apparent, Accuracy::reduced},
    {"SUN", 2447100.125, PlaceKind::astrometric, Accuracy::full},
    {"PLUTO", 2446800.5, PlaceKind::astrometric, Accuracy::reduced},
    {"SIRIUS", 2446979.5, PlaceKind::apparent, Accuracy::full},
    {"POLARIS", 2447000.75, PlaceKind::astrometric, Accuracy::reduced},
};

// Each row looks its name up twice, once through the library and once through the almanac's
// routines, and computes the place both ways from new state. EXPECT_EQ on doubles is a plain ==,
// with no tolerance, so even a difference in the last bit fails, and so does a NaN on either side.
TEST(LibraryPlace, EqualsTheAlmanacsPlaceForBodiesAndStars) {
  for (PlaceCase c : kPlaceCases) {
    SCOPED_TRACE(c.name);
    lib::Catalog catalog;
    const lib::Result<lib::Object> object = catalog.find(c.name);
    // An ASSERT leaves the whole test and not just this turn of the loop, so the rows after a
    // failing one are not run. It is needed here because the value is read further down.
    ASSERT_TRUE(object.ok());
    Reference ref(c.accuracy);
    const Object internal = almanac_object(ref.catalog, c.name);
    const EphemerisResult<Place> want =
        ref.places.compute_place(c.jd, c.kind, internal, c.accuracy);
    ASSERT_TRUE(want.ok());
    const lib::Result<lib::GeocentricPlace> got = lib::geocentric_place(
        object.value, c.jd,
        c.kind == PlaceKind::apparent ? lib::PlaceKind::apparent : lib::PlaceKind::astrometric,
        library_accuracy(c.accuracy));
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(got.value.right_ascension_hours, want.value.right_ascension);
    EXPECT_EQ(got.value.declination_degrees, want.value.declination);
    // The almanac keeps a star's parallax and a body's distance in the same `distance` field,
    // while the library has a field for each. The comparison must therefore branch on the kind of
    // object, and for a star the library's distance in au has to be exactly 0.
    if (internal.is_star()) {
      EXPECT_EQ(got.value.parallax_arcseconds, want.value.distance);
      EXPECT_EQ(got.value.magnitude, want.value.magnitude);
      EXPECT_EQ(got.value.distance_au, 0.0);
    } else {
      EXPECT_EQ(got.value.distance_au, want.value.distance);
      EXPECT_EQ(got.value.horizontal_parallax_arcseconds, want.value.horizontal_parallax);
      EXPECT_EQ(got.value.semidiameter_arcseconds, want.value.semidiameter);
    }
  }
}

TEST(LibraryPlace, OfAStarGivenByItsValuesEqualsItsPlaceFromTheCatalog) {
  const lib::Star sirius = builtin_star("SIRIUS");
  // Name and magnitude are left at their defaults. Equal places for the two stars thus show that
  // the position comes from the six copied values alone.
  lib::Star typed;
  typed.right_ascension_hours = sirius.right_ascension_hours;
  typed.declination_degrees = sirius.declination_degrees;
  typed.pm_right_ascension_seconds_per_century = sirius.pm_right_ascension_seconds_per_century;
  typed.pm_declination_arcseconds_per_century = sirius.pm_declination_arcseconds_per_century;
  typed.parallax_arcseconds = sirius.parallax_arcseconds;
  typed.radial_velocity_km_per_s = sirius.radial_velocity_km_per_s;
  const auto a = lib::geocentric_place(sirius, 2446979.5, lib::PlaceKind::apparent);
  const auto b = lib::geocentric_place(typed, 2446979.5, lib::PlaceKind::apparent);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(a.value.right_ascension_hours, b.value.right_ascension_hours);
  EXPECT_EQ(a.value.declination_degrees, b.value.declination_degrees);
  EXPECT_EQ(sirius.name, "SIRIUS");
}

// Two computations are checked for each row: the heliocentric ecliptic place, which needs a change
// of units and range before it can be compared, and the barycentric position, whose three
// components are compared as they stand.
TEST(LibraryPlace, HeliocentricAndBarycentricEqualTheAlmanacs) {
  const struct {
    Body body;
    double jd;
    Accuracy accuracy;
  } cases[] = {{Body::mars, 2446947.5, Accuracy::full},
               {Body::earth, 2446800.25, Accuracy::full},
               {Body::moon, 2447150.5, Accuracy::reduced},
               {Body::jupiter, 2446979.0, Accuracy::reduced}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.body));
    // The cast goes through the number, so it relies on both Body enums listing the bodies with
    // the same values. If one were reordered, the two sides would compute different bodies.
    const auto body = static_cast<lib::Body>(static_cast<int>(c.body));
    Reference ref(c.accuracy);
    const EphemerisResult<EclipticPlace> want =
        heliocentric_ecliptic_place(ref.ephemeris, ref.places, c.jd, c.body, c.accuracy);
    const auto got = lib::heliocentric_place(body, c.jd, library_accuracy(c.accuracy));
    ASSERT_TRUE(want.ok() && got.ok());
    // The almanac gives radians that may be negative, the library degrees from 0 up. For example,
    // -0.5 rad becomes -28.648 degrees and then 331.352. The conversion comes before the 360 is
    // added, because another order could round differently and break the exact comparison. The
    // latitude keeps its sign and needs no such step.
    double longitude = want.value.longitude * kRadiansToDegrees;
    if (longitude < 0.0) longitude += 360.0;
    EXPECT_EQ(got.value.longitude_degrees, longitude);
    EXPECT_EQ(got.value.latitude_degrees, want.value.latitude * kRadiansToDegrees);
    EXPECT_EQ(got.value.distance_au, want.value.distance);

    // The barycentric part gets a second state of its own, so its figures cannot depend on what
    // the heliocentric computation left behind in `ref`.
    Reference bary(c.accuracy);
    const EphemerisResult<BodyState> state =
        bary.ephemeris.solar_system_ephemeris(c.jd, c.body, Origin::barycentre, c.accuracy);
    ASSERT_TRUE(state.ok());
    const Vector3& p = state.value.position;
    const auto b = lib::barycentric_place(body, c.jd, library_accuracy(c.accuracy));
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(b.value.x_au, p[0]);
    EXPECT_EQ(b.value.y_au, p[1]);
    EXPECT_EQ(b.value.z_au, p[2]);
  }
}

TEST(LibrarySiderealTime, EqualsTheAlmanacsAtAnyDate) {
  // The last row also lies outside the ephemeris, five days after its final date of 2447179.5.
  // Sidereal time is expected at such dates all the same.
  const struct {
    double jd;
    Accuracy accuracy;
  } cases[] = {{2446947.5, Accuracy::full},
               {2446947.8754321, Accuracy::reduced},
               {2433282.5, Accuracy::full},  // 1950, outside the ephemeris
               {2447184.5, Accuracy::full}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.jd);
    // The routine takes the Julian date in two parts: 2446947.8754321 is passed as 2446947 and
    // about 0.8754321. The subtraction is exact, so the split loses nothing, but dividing the same
    // instant at another point could change the rounding of the result.
    const double high = std::trunc(c.jd);
    const double mean = sidereal_time(high, c.jd - high, SiderealKind::mean, c.accuracy);
    const double apparent = sidereal_time(high, c.jd - high, SiderealKind::apparent, c.accuracy);
    // The library returns the two times directly and not inside a Result, so there is no refusal
    // to test for at any of these dates.
    const lib::SiderealTime got = lib::sidereal_time(c.jd, library_accuracy(c.accuracy));
    EXPECT_EQ(got.mean_hours, mean);
    EXPECT_EQ(got.apparent_hours, apparent);
  }
}

// The almanac builds its table day by day from a state it carries along, whereas the library
// answers for one day in a single call. The test steps the almanac to its first finished day and
// compares that day's transit, rise and set.
TEST(LibraryRiseSet, EqualsTheFirstDayOfTheAlmanacsTable) {
  const struct {
    const char* name;
    double jd;
    double longitude, latitude;
  } cases[] = {
      {"MOON", 2446947.5, -77.0, 38.9},  // a western place
      {"SUN", 2446970.5, 139.7, 35.7},   // an eastern place: its first line left out
      {"VENUS", 2447000.5, 20.0, 69.0},  // far north, careful places
      {"SIRIUS", 2446900.5, 0.0, -33.9},
      {"SUN", 2446970.5, 25.0, 78.0},  // above the horizon all day
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.name);
    lib::Catalog catalog;
    const lib::Result<lib::Object> object = catalog.find(c.name);
    ASSERT_TRUE(object.ok());
    // The library call below names no accuracy, so the rows hold it to the almanac's values at
    // reduced accuracy.
    Reference ref(Accuracy::reduced);
    const RiseSetSetup setup =
        rise_set_setup(almanac_object(ref.catalog, c.name), c.longitude, c.latitude);
    RiseSetState state = fresh_rise_set_state(c.jd, setup);
    RiseSetResult want;
    // A call may only prepare the state and give no day yet, as can happen when the first line of
    // the table is left out. The loop repeats with the same `state` until a day comes out. The
    // ok() test stands first, so a failed computation ends the loop and is caught by the ASSERT
    // after it.
    do {
      want = rise_set_day(ref.places, Accuracy::reduced, setup, state);
    } while (want.ok() && want.value.outcome == RiseSetOutcome::prepared);
    ASSERT_TRUE(want.ok());
    // The place is given as longitude and then latitude, with west negative: -77.0 is 77 degrees
    // west.
    const auto got = lib::rise_set_transit(object.value, c.jd, {c.longitude, c.latitude});
    ASSERT_TRUE(got.ok());
    const RiseSetDay& d = want.value.day;
    EXPECT_EQ(got.value.greenwich_transit_jd_tdt, d.t_ref);
    EXPECT_EQ(got.value.local_midnight_jd_tdt, d.midnight);
    EXPECT_EQ(got.value.zone_hours, setup.zone);
    EXPECT_EQ(got.value.transit_jd_tdt, d.t_local);
    // Both instants are in days, so their difference times 24 gives hours after local midnight:
    // 0.51 of a day is 12.24 h. The arithmetic has to keep this form for the results to be equal
    // to the last bit.
    EXPECT_EQ(got.value.transit_local_hours, (d.t_local - d.midnight) * 24.0);
    EXPECT_EQ(got.value.transit_altitude_degrees, d.altitude);
    // The almanac marks the side of the zenith with a letter, the library with a truth value; any
    // letter other than 'n' must come back as false.
    EXPECT_EQ(got.value.transit_north_of_zenith, d.side == 'n');
    // The pairs hold references into `got` and `want` and copy nothing, so both results must
    // outlive this loop. Rise and set then go through the same checks.
    const std::pair<const lib::HorizonEvent&, const HorizonEvent&> events[] = {
        {got.value.rise, d.rise}, {got.value.set, d.set}};
    for (const auto& [g, w] : events) {
      EXPECT_EQ(g.jd_tdt, w.instant);
      // The two enums are different types and are compared by number, which requires their values
      // to be listed in the same order.
      EXPECT_EQ(static_cast<int>(g.crossing), static_cast<int>(w.status));
      // Azimuth and local hour are compared only for a real crossing. Where the object stays above
      // or below the horizon, as the Sun does at 78 degrees north in the last row, only the
      // instant and the status have to match.
      if (w.status == EventStatus::crossing) {
        EXPECT_EQ(g.azimuth_degrees, w.azimuth);
        EXPECT_EQ(g.local_hours, (w.instant - d.midnight) * 24.0);
      }
    }
  }
}

// Each row compares the hour angle, declination, altitude and azimuth, then the altitude
// corrections, which are present only for an object high enough. The `corrected` column states
// which is expected, so both sides agreeing on the wrong answer would still fail.
TEST(LibraryNavigation, EqualsTheAlmanacsData) {
  const struct {
    const char* name;
    double jd_ut;
    double longitude, latitude;
    bool corrected;  // the object above -0.5 degrees
  } cases[] = {
      {"SUN", 2446948.25, -77.0, 38.9, true},     // 18 h UT, early afternoon
      {"MOON", 2446990.125, 200.0, -20.0, true},  // the longitude brought into -180 .. +180
      {"VEGA", 2446947.125, 10.0, 50.0, true},
      {"ACHERNAR", 2446947.125, 10.0, 50.0, false},  // below the horizon
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lib::Catalog catalog;
    const lib::Result<lib::Object> object = catalog.find(c.name);
    ASSERT_TRUE(object.ok());
    Reference ref(Accuracy::reduced);
    // The figure 55.7 is passed to the almanac by hand, while the library call below is given only
    // the instant in UT. The two can agree only if the library arrives at the same instant by
    // itself.
    const NavigationInstant instant = navigation_instant(c.jd_ut, 55.7, Accuracy::reduced);
    // The almanac's routine gets the longitude already reduced, 200 becoming -160, but the library
    // gets the 200 as typed. Equal results therefore show that the library does the reduction
    // itself. Only values above 180 are handled, which is enough for these rows.
    const double longitude = c.longitude > 180.0 ? c.longitude - 360.0 : c.longitude;
    const EphemerisResult<NavigationData> want =
        navigation_data(ref.places, instant, almanac_object(ref.catalog, c.name),
                        {longitude, c.latitude}, Accuracy::reduced);
    const auto got = lib::navigation_data(object.value, c.jd_ut, {c.longitude, c.latitude});
    ASSERT_TRUE(want.ok() && got.ok());
    EXPECT_EQ(got.value.greenwich_hour_angle_degrees, want.value.greenwich_hour_angle);
    EXPECT_EQ(got.value.declination_degrees, want.value.declination);
    EXPECT_EQ(got.value.computed_altitude_degrees, want.value.computed_altitude);
    EXPECT_EQ(got.value.azimuth_degrees, want.value.azimuth);
    // The hour angle of Aries depends on the instant and not on the object, so it is taken from
    // `instant` and not from the navigation data.
    EXPECT_EQ(got.value.aries_greenwich_hour_angle_degrees, instant.aries_gha());
    // Both optionals are checked with ASSERT before either is read, since reading an empty one is
    // undefined behaviour.
    ASSERT_EQ(got.value.corrections.has_value(), c.corrected);
    ASSERT_EQ(want.value.corrections.has_value(), c.corrected);
    if (c.corrected) {
      EXPECT_EQ(got.value.corrections->refraction_arcminutes, want.value.corrections->refraction);
      EXPECT_EQ(got.value.corrections->semidiameter_arcminutes,
                want.value.corrections->semidiameter);
      EXPECT_EQ(got.value.corrections->parallax_arcminutes, want.value.corrections->parallax);
      EXPECT_EQ(got.value.corrections->sum_arcminutes, want.value.corrections->sum);
    }
  }
}

// The almanac fills plain fields in every case, while the library leaves a quantity empty when it
// cannot be given. The test compares the values that exist and checks that the gaps fall where
// they should, such as the magnitude of the Moon.
TEST(LibraryPhysicalEphemeris, EqualsTheAlmanacsAndSaysWhatIsNotAvailable) {
  const struct {
    Body body;
    double jd;
    Accuracy accuracy;
    bool magnitude;  // available
  } cases[] = {{Body::mars, 2446947.5, Accuracy::reduced, true},
               {Body::moon, 2446960.25, Accuracy::reduced, false},
               {Body::saturn, 2447100.5, Accuracy::full, true},
               {Body::venus, 2446800.5, Accuracy::full, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.body));
    Reference ref(c.accuracy);
    const EphemerisResult<PhysicalReading> reading =
        physical_ephemeris(ref.ephemeris, ref.places, c.jd, c.body, c.accuracy);
    ASSERT_TRUE(reading.ok());
    // The reading carries a second status besides its own ok(), the one for the retarded instant.
    // It must be good too before the values can serve as a reference.
    ASSERT_EQ(reading.value.retarded_status, EphemerisStatus::ok);
    const PhysicalEphemeris& want = reading.value.ephemeris;
    const auto got = lib::physical_ephemeris(static_cast<lib::Body>(static_cast<int>(c.body)), c.jd,
                                             library_accuracy(c.accuracy));
    ASSERT_TRUE(got.ok());
    const lib::PhysicalEphemeris& g = got.value;
    EXPECT_EQ(g.light_time_minutes, want.light_time);
    // The presence is compared with the table and not with the almanac, whose magnitude is a plain
    // number that cannot itself be absent.
    ASSERT_EQ(g.magnitude.has_value(), c.magnitude);
    if (c.magnitude) {
      EXPECT_EQ(*g.magnitude, want.magnitude);
    }
    // No column says whether a surface brightness is expected, so the library's answer decides
    // which check applies. When it gives none, the almanac's field must hold exactly 1.0e8, so a
    // real value cannot be dropped unnoticed.
    if (g.surface_brightness_magnitudes_per_square_arcsecond) {
      EXPECT_EQ(*g.surface_brightness_magnitudes_per_square_arcsecond, want.surface_brightness);
    } else {
      EXPECT_EQ(want.surface_brightness, 1.0e8);
    }
    EXPECT_EQ(g.equatorial_diameter_arcseconds, want.equatorial_diameter);
    EXPECT_EQ(g.polar_diameter_arcseconds, want.polar_diameter);
    EXPECT_EQ(g.illuminated_fraction, want.illuminated_fraction);
    EXPECT_EQ(g.phase_angle_degrees, want.phase_angle);
    EXPECT_EQ(g.defect_of_illumination_arcseconds, want.defect);
    EXPECT_EQ(g.sub_earth_longitude_degrees, want.sub_earth_longitude);
    EXPECT_EQ(g.sub_earth_latitude_degrees, want.sub_earth_latitude);
    EXPECT_EQ(g.sub_solar_longitude_degrees, want.sub_solar_longitude);
    EXPECT_EQ(g.sub_solar_latitude_degrees, want.sub_solar_latitude);
    EXPECT_EQ(g.sub_solar_distance_arcseconds, want.sub_solar_distance);
    EXPECT_EQ(g.sub_solar_position_angle_degrees, want.sub_solar_position_angle);
    EXPECT_EQ(g.north_pole_distance_arcseconds, want.pole_distance);
    EXPECT_EQ(g.north_pole_position_angle_degrees, want.pole_position_angle);
  }
}

TEST(LibraryRefusals, ComeBackAsResults) {
  const lib::Span span = lib::ephemeris_span();
  EXPECT_EQ(span.first_jd_tdb, 2446779.5);
  EXPECT_EQ(span.last_jd_tdb, 2447179.5);
  // Half a day beyond either end gives 2446779.0 and 2447180.0, both just outside the 400 days of
  // the span.
  const double before = span.first_jd_tdb - 0.5;
  const double after = span.last_jd_tdb + 0.5;
  const lib::Location washington{-77.0, 38.9};
  lib::Star fast = builtin_star("VEGA");
  // The motion is itself a finite number and is accepted as input; it is the place computed from
  // it that is not finite. The other values stay those of the real star, so nothing else can cause
  // the refusal.
  fast.pm_right_ascension_seconds_per_century = 1e300;
  // The requests run while the table is being built, before the loop, and only their refusals are
  // kept. The Neptune row asks for an instant 0.001 day, about a minute and a half, inside the
  // span. Light from Neptune takes some four hours, so the date is allowed but the instant at
  // which the light left is not.
  const struct {
    const char* request;
    lib::Refusal got;
    lib::Refusal want;
  } cases[] = {
      {"apparent place before the span",
       lib::geocentric_place(lib::Body::mars, before, lib::PlaceKind::apparent).refusal,
       lib::Refusal::before_span},
      {"astrometric place of a star after the span",
       lib::geocentric_place(builtin_star("VEGA"), after, lib::PlaceKind::astrometric).refusal,
       lib::Refusal::after_span},
      {"apparent place of the Earth",
       lib::geocentric_place(lib::Body::earth, 2446947.5, lib::PlaceKind::apparent).refusal,
       lib::Refusal::not_served},
      {"heliocentric place of the Sun", lib::heliocentric_place(lib::Body::sun, 2446947.5).refusal,
       lib::Refusal::not_served},
      {"heliocentric place after the span", lib::heliocentric_place(lib::Body::mars, after).refusal,
       lib::Refusal::after_span},
      {"barycentric place before the span",
       lib::barycentric_place(lib::Body::earth, before).refusal, lib::Refusal::before_span},
      {"rise of the Earth", lib::rise_set_transit(lib::Body::earth, 2446947.5, washington).refusal,
       lib::Refusal::not_served},
      {"rise on the first day of the span (the search starts before it)",
       lib::rise_set_transit(lib::Body::moon, span.first_jd_tdb, washington).refusal,
       lib::Refusal::before_span},
      {"rise after the span", lib::rise_set_transit(lib::Body::sun, after, washington).refusal,
       lib::Refusal::after_span},
      {"navigation data of the Earth",
       lib::navigation_data(lib::Body::earth, 2446947.5, washington).refusal,
       lib::Refusal::not_served},
      {"navigation data before the span",
       lib::navigation_data(lib::Body::sun, before, washington).refusal, lib::Refusal::before_span},
      {"physical ephemeris of the Sun", lib::physical_ephemeris(lib::Body::sun, 2446947.5).refusal,
       lib::Refusal::not_served},
      {"physical ephemeris of the Earth",
       lib::physical_ephemeris(lib::Body::earth, 2446947.5).refusal, lib::Refusal::not_served},
      {"physical ephemeris after the span",
       lib::physical_ephemeris(lib::Body::jupiter, after).refusal, lib::Refusal::after_span},
      {"physical ephemeris whose light left Neptune before the span",
       lib::physical_ephemeris(lib::Body::neptune, span.first_jd_tdb + 0.001).refusal,
       lib::Refusal::before_span},
      {"apparent place of a star moving 1e300 seconds of time a century",
       lib::geocentric_place(fast, 2446947.5, lib::PlaceKind::apparent).refusal,
       lib::Refusal::place_not_finite},
      {"rise of that star", lib::rise_set_transit(fast, 2446947.5, washington).refusal,
       lib::Refusal::place_not_finite},
  };
  for (const auto& c : cases) {
    // The message names the request and the refusal that actually came back, since the rows share
    // one line and would otherwise look alike in a failure.
    EXPECT_EQ(c.got, c.want) << c.request << ": " << lib::refusal_text(c.got);
  }
}

TEST(LibraryCatalog, BuiltInLooksUpBodiesStarsAndNumbers) {
  lib::Catalog catalog;
  EXPECT_EQ(catalog.size(), 200);
  // A null `star` marks a row that expects a body. In the star rows the `body` column is only a
  // filler and is not read.
  const struct {
    const char* typed;
    const char* star;  // the name that matched, or null for a body
    lib::Body body;
  } cases[] = {{"mars", nullptr, lib::Body::mars},   {"M", nullptr, lib::Body::moon},
               {"EARTH", nullptr, lib::Body::earth}, {"SIRIUS", "SIRIUS", lib::Body::sun},
               {"1", "ALP  AND", lib::Body::sun},  // a catalog number: its first name
               {"DENEB", "DENEB", lib::Body::sun}};
  // One catalog serves all the rows, so each lookup must work whatever was looked up before it.
  // The lookup ignores case and takes shortened names: "M" gives the Moon although Mars begins
  // with the same letter.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const lib::Result<lib::Object> found = catalog.find(c.typed);
    ASSERT_TRUE(found.ok());
    if (c.star == nullptr) {
      // The kind is settled with an ASSERT first, because std::get throws when the variant holds
      // the other alternative.
      ASSERT_TRUE(std::holds_alternative<lib::Body>(found.value));
      EXPECT_EQ(std::get<lib::Body>(found.value), c.body);
    } else {
      ASSERT_TRUE(std::holds_alternative<lib::Star>(found.value));
      EXPECT_EQ(std::get<lib::Star>(found.value).name, c.star);
    }
  }
  EXPECT_EQ(catalog.find("XYZZY").refusal, lib::Refusal::not_found);
  EXPECT_EQ(catalog.find("").refusal, lib::Refusal::not_found);
}

TEST(LibraryCatalog, FileIsPagedAndGivesTheValuesOfItsRecords) {
  // 450 numbered records: a lookup beyond the first 200 pages the file.
  const testing_support::TemporaryFolder folder;
  // The file has to stay in place until the last lookup, since records are still read from it
  // after it has been opened. The folder is therefore declared before the catalog and outlives it.
  const std::string path = folder.write("N.CAT", testing_support::numbered_catalog("450", 450));
  lib::Result<lib::Catalog> opened = lib::Catalog::open(path);
  ASSERT_TRUE(opened.ok());
  lib::Catalog& catalog = opened.value;
  EXPECT_EQ(catalog.size(), 450);
  // The identification comes back at its full field width of 60 characters, trailing blanks
  // included, so the expected text is padded before the comparison.
  EXPECT_EQ(catalog.identification(), pad_text("Test catalog", 60));
  // Record 1 is among the first 200, while 333 and 450 lie beyond them and need another page. 450
  // is also the last record, which tests the end of the file.
  for (int k : {1, 333, 450}) {
    SCOPED_TRACE(k);
    const testing_support::FixtureRecord r = testing_support::numbered_record(k);
    const lib::Result<lib::Object> found = catalog.find(r.name_2);
    ASSERT_TRUE(found.ok() && std::holds_alternative<lib::Star>(found.value));
    const auto& star = std::get<lib::Star>(found.value);
    EXPECT_EQ(star.name, r.name_2);
    EXPECT_EQ(star.right_ascension_hours, r.right_ascension);
    EXPECT_EQ(star.declination_degrees, r.declination);
    EXPECT_EQ(star.pm_right_ascension_seconds_per_century, r.pm_right_ascension);
    EXPECT_EQ(star.pm_declination_arcseconds_per_century, r.pm_declination);
    EXPECT_EQ(star.parallax_arcseconds, r.parallax);
    EXPECT_EQ(star.radial_velocity_km_per_s, r.radial_velocity);
    EXPECT_EQ(star.magnitude, r.magnitude);
  }
  // One past the last record, this lookup must end in a refusal and not return a star from
  // whichever page was read last.
  EXPECT_EQ(catalog.find("451").refusal, lib::Refusal::not_found);
}

TEST(LibraryCatalog, FileThatCannotServeIsRefused) {
  const testing_support::TemporaryFolder folder;
  // The paths are made while the table is built, and write() creates each faulty file and gives
  // back its path. The first two rows fail at opening; the other three open but have an unusable
  // header, and the two kinds of refusal must be told apart.
  const struct {
    const char* name;
    std::string path;
    lib::Refusal want;
  } cases[] = {
      {"missing", (folder.path() / "MISSING.CAT").string(), lib::Refusal::cannot_open},
      {"a folder", folder.path().string(), lib::Refusal::cannot_open},
      {"short header", folder.write("SHORT.CAT", "     450Test"), lib::Refusal::bad_header},
      {"count not a number",
       folder.write("COUNT.CAT", testing_support::header_bytes("lots", "Test catalog")),
       lib::Refusal::bad_header},
      {"blank identification", folder.write("BLANK.CAT", testing_support::header_bytes("1", "")),
       lib::Refusal::bad_header},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lib::Catalog::open(c.path).refusal, c.want) << c.name;
  }
}

// The same file is opened through the library and through the almanac's own routine, and one
// object is looked up in both. This checks a supplied catalog and not one written by the test.
TEST(LibraryCatalog, SuppliedFileGivesItsHeaderAndObjects) {
  lib::Result<lib::Catalog> messier =
      lib::Catalog::open(std::string(ZENV87_SOURCE_DATA_DIR) + "/MESSIER.CAT");
  ASSERT_TRUE(messier.ok());
  EXPECT_EQ(messier.value.size(), 110);
  // Called with position 0, rfind can match only at the very start, so this tests for a prefix and
  // leaves the rest of the padded text open.
  EXPECT_EQ(messier.value.identification().rfind("Messier objects J2000.0 from OpenNGC", 0), 0u);
  Catalog reference;
  testing_support::QuietConsole quiet;
  ASSERT_TRUE(open_catalog(reference, quiet.console,
                           std::string(ZENV87_SOURCE_DATA_DIR) + "/MESSIER.CAT", 99));
  const Object m31 = almanac_object(reference, "M31");
  ASSERT_TRUE(m31.is_star());
  const lib::Result<lib::Object> found = messier.value.find("M31");
  ASSERT_TRUE(found.ok() && std::holds_alternative<lib::Star>(found.value));
  // Slots count from 1 but the store's arrays from 0, so slot 1 is element 0. The is_star() check
  // above must come first, as only a star has a slot.
  const auto slot = static_cast<std::size_t>(m31.star_slot() - 1);
  EXPECT_EQ(std::get<lib::Star>(found.value).right_ascension_hours,
            reference.store.right_ascension[slot]);
  EXPECT_EQ(std::get<lib::Star>(found.value).declination_degrees,
            reference.store.declination[slot]);
}

}  // namespace
}  // namespace zenv87
