// Navigation data: the spherical triangle, the corrections, the search names of the navigation
// objects, and a comparison with an independent computation over the year.
#include "astrometry/navigation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "astrometry/refraction.h"
#include "catalog/catalog.h"
#include "console/console.h"
#include "tests/case_names.h"
#include "tests/navigation_reference.h"
#include "tests/recording_console.h"
#include "tests/reduced_almanac.h"

namespace zenv87 {
namespace {

namespace ref = navigation_reference;
using testing_support::ReducedAccuracyAlmanac;

constexpr double kArcminute = 1.0 / 60.0;  // degrees

struct HorizonCase {
  const char* what;
  double lha, dec, lat;
  double altitude, azimuth;
};

class AltitudeAzimuthTable : public ::testing::TestWithParam<HorizonCase> {};

TEST_P(AltitudeAzimuthTable, GivesTheHorizonPlace) {
  const HorizonCase& c = GetParam();
  const HorizonPlace h = altitude_azimuth(c.lha, c.dec, c.lat);
  EXPECT_NEAR(h.altitude, c.altitude, 1e-9) << c.what;
  // Due north may come out as 360 (the formula's tiny negative arc brought into one turn).
  EXPECT_NEAR(ref::angle_difference(h.azimuth, c.azimuth), 0.0, 1e-9) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Triangles, AltitudeAzimuthTable,
    ::testing::Values(
        HorizonCase{"on the meridian to the south", 0.0, 0.0, 40.0, 50.0, 180.0},
        HorizonCase{"on the meridian to the north", 0.0, 60.0, 40.0, 70.0, 0.0},
        HorizonCase{"setting in the west at the equator", 90.0, 0.0, 0.0, 0.0, 270.0},
        HorizonCase{"rising in the east at the equator", -90.0, 0.0, 0.0, 0.0, 90.0},
        HorizonCase{"below the pole", 180.0, 80.0, 40.0, 30.0, 0.0},
        HorizonCase{"lower culmination to the south", 180.0, -80.0, -40.0, 30.0, 180.0},
        // Hour angles are not reduced: 370 and -350 are 10 degrees west.
        HorizonCase{"hour angle of 370", 370.0, 20.0, 30.0, 76.51827677520, 224.42056492553},
        HorizonCase{"hour angle of -350", -350.0, 20.0, 30.0, 76.51827677520, 224.42056492553},
        // A celestial pole lies due north or due south instead of at an infinite tangent.
        HorizonCase{"north celestial pole", 123.0, 90.0, 40.0, 40.0, 0.0},
        HorizonCase{"south celestial pole", 123.0, -90.0, 40.0, -40.0, 180.0},
        HorizonCase{"south celestial pole seen from the south", -45.0, -90.0, -33.0, 33.0, 180.0}),
    [](const ::testing::TestParamInfo<HorizonCase>& test_case) {
      return testing_support::text_name(test_case.param.what);
    });

// Due north on the meridian is an ordinary zero, which the table prints as "0.0" (a negative
// zero would print as "-0.0").
TEST(AltitudeAzimuth, DueNorthOnTheMeridianIsAPositiveZero) {
  const HorizonPlace h = altitude_azimuth(0.0, 60.0, 40.0);
  EXPECT_EQ(h.azimuth, 0.0);
  EXPECT_FALSE(std::signbit(h.azimuth));
}

TEST(AltitudeAzimuth, ZenithAndNadirGiveNinetyDegreesNotNotANumber) {
  // Rounding carries the cosine of the zenith distance just past 1 for some of these.
  for (double lat = -89.0; lat <= 89.0; lat += 0.37) {
    const HorizonPlace zenith = altitude_azimuth(0.0, lat, lat);
    ASSERT_TRUE(std::isfinite(zenith.altitude)) << lat;
    EXPECT_NEAR(zenith.altitude, 90.0, 1e-5) << lat;
    EXPECT_TRUE(std::isfinite(zenith.azimuth)) << lat;
    const HorizonPlace nadir = altitude_azimuth(180.0, -lat, lat);
    ASSERT_TRUE(std::isfinite(nadir.altitude)) << lat;
    EXPECT_NEAR(nadir.altitude, -90.0, 1e-5) << lat;
  }
}

// A star on the observer's meridian: GHA is brought into 0 .. 360, the corrections are the
// refraction alone.
TEST(NavigationDataFromPlace, StarHasRefractionOnly) {
  // GAST 1 h, RA 2 h: GHA -15 becomes 345; longitude 15 E puts the star on the meridian.
  const NavigationData d =
      navigation_data_from_place(Object::star(18), 1.0, 2.0, -20.0, 0.0, 0.0, {15.0, 40.0});
  EXPECT_DOUBLE_EQ(d.greenwich_hour_angle, 345.0);
  EXPECT_DOUBLE_EQ(d.declination, -20.0);
  EXPECT_NEAR(d.computed_altitude, 30.0, 1e-9);
  EXPECT_NEAR(d.azimuth, 180.0, 1e-9);
  ASSERT_TRUE(d.corrections.has_value());
  EXPECT_EQ(d.corrections->parallax, 0.0);
  EXPECT_EQ(d.corrections->semidiameter, 0.0);
  EXPECT_NEAR(d.corrections->refraction, -60.0 * 0.028622, 0.0001);
  EXPECT_EQ(d.corrections->sum, d.corrections->refraction);
}

TEST(NavigationDataFromPlace, GreenwichHourAngleOfExactlyOneTurnIsZero) {
  const NavigationData d =
      navigation_data_from_place(Object::star(1), 0.0, 0.0, 0.0, 0.0, 0.0, {0.0, 0.0});
  EXPECT_EQ(d.greenwich_hour_angle, 0.0);
  const NavigationData late =
      navigation_data_from_place(Object::star(1), 24.0, 0.0, 0.0, 0.0, 0.0, {0.0, 0.0});
  EXPECT_EQ(late.greenwich_hour_angle, 0.0);
}

// The Sun's semidiameter gains 1.55"; the Moon's grows with its altitude by 1/60.27 of its sine.
TEST(NavigationDataFromPlace, SunAndMoonSemidiameters) {
  // Both on the meridian at 60 degrees altitude (GHA 0, declination 20, latitude -10).
  const NavigationData sun =
      navigation_data_from_place(Body::sun, 5.0, 5.0, 20.0, 8.8, 975.0, {0.0, -10.0});
  ASSERT_TRUE(sun.corrections.has_value());
  EXPECT_NEAR(sun.corrections->semidiameter, (975.0 + 1.55) / 60.0, 1e-12);
  // 8.8" of horizontal parallax at 60 degrees: a little more than half, for the lowered altitude.
  EXPECT_NEAR(sun.corrections->parallax, 0.0733360, 1e-7);

  const NavigationData moon =
      navigation_data_from_place(Body::moon, 5.0, 5.0, 20.0, 3600.0, 900.0, {0.0, -10.0});
  ASSERT_TRUE(moon.corrections.has_value());
  EXPECT_NEAR(moon.corrections->semidiameter, 15.0 * (1.0 + std::sin(60.0 * ref::kDegree) / 60.27),
              1e-9);
  // 60' of horizontal parallax at 60 degrees: 60' cos 59.5, the altitude lowered by the parallax.
  EXPECT_NEAR(moon.corrections->parallax, 30.4523, 0.0001);
  const double limb =
      moon.computed_altitude - (moon.corrections->parallax + moon.corrections->semidiameter) / 60.0;
  EXPECT_EQ(moon.corrections->refraction, -60.0 * refraction(limb));
  EXPECT_EQ(moon.corrections->sum, (moon.corrections->refraction + moon.corrections->semidiameter) +
                                       moon.corrections->parallax);

  // A planet's semidiameter is the place's, without additions.
  const NavigationData venus =
      navigation_data_from_place(Body::venus, 5.0, 5.0, 20.0, 20.0, 30.0, {0.0, -10.0});
  EXPECT_NEAR(venus.corrections->semidiameter, 0.5, 1e-12);
}

TEST(NavigationDataFromPlace, CorrectionsOnlyAboveHalfADegreeBelowTheHorizon) {
  // A star at declination 0 seen from the equator stands at 90 degrees less its hour angle.
  const auto at = [](double altitude) {
    return navigation_data_from_place(Object::star(5), 0.0, 0.0, 0.0, 0.0, 0.0,
                                      {90.0 - altitude, 0.0});
  };
  EXPECT_TRUE(at(-0.49).corrections.has_value());
  EXPECT_FALSE(at(-0.51).corrections.has_value());
  EXPECT_NEAR(at(-0.51).computed_altitude, -0.51, 1e-9);
  EXPECT_FALSE(at(-30.0).corrections.has_value());
}

TEST(NavigationInstant, DynamicalTimeIsFiftyFiveSecondsAndSevenTenthsLater) {
  const NavigationInstant i = navigation_instant(2446895.5, 55.7, Accuracy::reduced);
  EXPECT_NEAR((i.tdt - i.ut) * 86400.0, 55.7, 1e-4);
  // 1987 April 10, 0 h UT1: 13 h 10 m 46.1304 s with the four-term nutation series.
  EXPECT_NEAR(i.gast, 13.0 + 10.0 / 60.0 + 46.1304 / 3600.0, 0.00005 / 3600.0);
  EXPECT_DOUBLE_EQ(i.aries_gha(), i.gast * 15.0);
}

// The objects of a whole-sky table are those its search names find in the built-in catalog,
// with the names found: the bodies by their names, the stars by the proper name each is meant
// to find, never a star with a similar name.
TEST(NavigationObjects, AreWhatTheirSearchNamesFindInCatalogOne) {
  struct Expected {
    std::int16_t body;   // object number of a body, or 1 for a star
    const char* proper;  // the star's proper name as stored
  };
  const std::vector<Expected> expected = {
      {0, ""},         {10, ""},        {2, ""},         {4, ""},         {5, ""},
      {6, ""},         {1, "ACAMAR  "}, {1, "ACHERNAR"}, {1, "ACRUX   "}, {1, "ADHARA  "},
      {1, "ALDEBARA"}, {1, "ALIOTH  "}, {1, "ALKAID  "}, {1, "AL NA'IR"}, {1, "ALNILAM "},
      {1, "ALPHARD "}, {1, "ALPHECCA"}, {1, "ALPHERAT"}, {1, "ALTAIR  "}, {1, "ANKAA   "},
      {1, "ANTARES "}, {1, "ARCTURUS"}, {1, "ATRIA   "}, {1, "AVIOR   "}, {1, "BELLATRI"},
      {1, "BETELGEU"}, {1, "CANOPUS "}, {1, "CAPELLA "}, {1, "DENEB   "}, {1, "DENEBOLA"},
      {1, "DIPHDA  "}, {1, "DUBHE   "}, {1, "ELNATH  "}, {1, "ELTANIN "}, {1, "ENIF    "},
      {1, "FOMALHAU"}, {1, "GACRUX  "}, {1, "GIENAH  "}, {1, "HADAR   "}, {1, "HAMAL   "},
      {1, "KAUS AUS"}, {1, "KOCHAB  "}, {1, "MARKAB  "}, {1, "MENKAR  "}, {1, "MENKENT "},
      {1, "MIAPLACI"}, {1, "MIRFAK  "}, {1, "NUNKI   "}, {1, "PEACOCK "}, {1, "POLLUX  "},
      {1, "PROCYON "}, {1, "RASALHAG"}, {1, "REGULUS "}, {1, "RIGEL   "}, {1, "RIGEL KE"},
      {1, "SABIK   "}, {1, "SCHEDAR "}, {1, "SHAULA  "}, {1, "SIRIUS  "}, {1, "SPICA   "},
      {1, "SUHAIL  "}, {1, "VEGA    "}, {1, "ZUBENELG"}};
  ASSERT_EQ(expected.size(), NavigationObjects.size());

  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  Catalog catalog;
  std::set<int> slots;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string search(navigation_reference::kSearchNames[i]);
    ASSERT_EQ(search.size(), 8u);
    Object object;
    std::string name;
    identify_object(catalog, console, search, object, name);
    EXPECT_EQ(object, NavigationObjects[i].object) << search;
    EXPECT_EQ(name, NavigationObjects[i].name) << search;
    if (expected[i].body != 1) {
      EXPECT_EQ(object.number(), expected[i].body) << search;
      continue;
    }
    ASSERT_TRUE(object.is_star()) << search;
    const int slot = object.star_slot();
    EXPECT_EQ(catalog.names.name_2[static_cast<std::size_t>(slot - 1)], expected[i].proper)
        << search;
    EXPECT_EQ(name, expected[i].proper) << search << " matched another name of its star";
    slots.insert(slot);
  }
  // The 57 stars are the navigation stars: slots 1 to 57, each once.
  EXPECT_EQ(slots.size(), 57u);
  EXPECT_EQ(*slots.begin(), 1);
  EXPECT_EQ(*slots.rbegin(), 57);
}

// The production data against the independent computation over the year, at places from high
// south to high north, for every navigation object and a few more (Mercury, Uranus, Neptune,
// Pluto and further catalog stars).
TEST(NavigationData, AgreesWithAnIndependentComputation) {
  ReducedAccuracyAlmanac reduced;
  PlaceComputer& places = reduced.almanac.places;

  std::vector<Object> objects = {Body::sun,     Body::moon,   Body::venus,   Body::mars,
                                 Body::jupiter, Body::saturn, Body::mercury, Body::uranus,
                                 Body::neptune, Body::pluto};
  for (int slot = 1; slot <= 200; slot += (slot < 57 ? 1 : 13)) {
    objects.push_back(Object::star(slot));
  }
  const double places_of_observer[][2] = {{-90.0, 40.0},  {0.0, 0.0},     {179.9, -33.9},
                                          {-179.9, 51.5}, {-70.0, -66.6}, {35.5, 72.0},
                                          {120.25, 5.0},  {-5.0, 89.5},   {60.0, -89.0}};
  int compared = 0;
  int corrected = 0;
  for (double jd = 2446781.3; jd < 2447178.0; jd += 29.37) {
    const NavigationInstant instant = navigation_instant(jd, 55.7, Accuracy::reduced);
    for (const auto& p : places_of_observer) {
      const AssumedPosition position{p[0], p[1]};
      for (const Object object : objects) {
        const EphemerisResult<NavigationData> result =
            navigation_data(places, instant, object, position, Accuracy::reduced);
        const NavigationData* d = &result.value;
        const ref::Sight r = ref::sight(places, jd, object, p[0], p[1]);
        ASSERT_TRUE(result.ok());
        ASSERT_FALSE(r.failed);
        const std::string where = "jd " + std::to_string(jd) + " object " +
                                  std::to_string(object.number()) + " at " + std::to_string(p[0]) +
                                  " " + std::to_string(p[1]);
        EXPECT_NEAR(ref::angle_difference(d->greenwich_hour_angle, r.gha), 0.0, 0.1 * kArcminute)
            << where;
        EXPECT_GE(d->greenwich_hour_angle, 0.0) << where;
        EXPECT_LT(d->greenwich_hour_angle, 360.0) << where;
        EXPECT_NEAR(d->declination, r.dec, 0.1 * kArcminute) << where;
        EXPECT_NEAR(d->computed_altitude, r.hc, 0.1 * kArcminute) << where;
        if (std::fabs(r.hc) < 89.9) {
          EXPECT_NEAR(ref::angle_difference(d->azimuth, r.zn), 0.0, 0.1) << where;
        }
        EXPECT_GE(d->azimuth, 0.0) << where;
        EXPECT_LE(d->azimuth, 360.0) << where;
        ++compared;
        if (std::fabs(r.hc + 0.5) < 1e-6) continue;  // on the limit: either answer will do
        ASSERT_EQ(d->corrections.has_value(), r.corrected) << where;
        if (!r.corrected) continue;
        ++corrected;
        EXPECT_NEAR(d->corrections->refraction, r.refraction, 0.1) << where;
        EXPECT_NEAR(d->corrections->semidiameter, r.semidiameter, 0.1) << where;
        EXPECT_NEAR(d->corrections->parallax, r.parallax, 0.1) << where;
        EXPECT_NEAR(d->corrections->sum, r.sum, 0.1) << where;
      }
    }
  }
  EXPECT_GT(corrected, compared / 4);  // both branches well covered
}

TEST(NavigationData, EmptyWhenTheEphemerisRefusesTheDate) {
  ReducedAccuracyAlmanac reduced;
  PlaceComputer& places = reduced.almanac.places;
  const NavigationInstant instant = navigation_instant(2447300.5, 55.7, Accuracy::reduced);
  EXPECT_EQ(navigation_data(places, instant, Body::sun, {0.0, 0.0}, Accuracy::reduced).status,
            EphemerisStatus::after_span);
  EXPECT_EQ(
      navigation_data(places, instant, Object::star(18), {0.0, 0.0}, Accuracy::reduced).status,
      EphemerisStatus::after_span);
}

}  // namespace
}  // namespace zenv87
