// The built-in catalog: the stars in memory at start, and the supplied file that restores them.
#include <gtest/gtest.h>

#include <string>

#include "catalog/catalog.h"
#include "catalog_fixtures.h"
#include "tests/case_names.h"
#include "tests/sirius.h"

namespace zenv87 {
namespace {

using testing_support::QuietConsole;

// Slots count from 1, while the catalog arrays count from 0. Names are padded with blanks to eight
// characters. The last three fields are float because the catalog holds these values to that
// precision: 0.3751f and the double 0.3751 differ, and the test compares exactly.
struct StarRow {
  int slot;
  const char* name_1;
  const char* name_2;
  const char* name_3;
  double right_ascension, declination, pm_right_ascension, pm_declination;
  float parallax, radial_velocity, magnitude;
};

class BuiltinRow : public ::testing::TestWithParam<StarRow> {};

// A default-constructed Catalog already holds the stars, so nothing is opened here. Equality is
// exact: a literal written with the same digits gives the same double, and a changed digit in the
// table shows up.
TEST_P(BuiltinRow, HoldsTheAlmanacValues) {
  const StarRow& row = GetParam();
  const Catalog catalog;
  const auto i = static_cast<std::size_t>(row.slot - 1);
  EXPECT_EQ(catalog.names.name_1[i], row.name_1);
  EXPECT_EQ(catalog.names.name_2[i], row.name_2);
  EXPECT_EQ(catalog.names.name_3[i], row.name_3);
  EXPECT_EQ(catalog.store.right_ascension[i], row.right_ascension);
  EXPECT_EQ(catalog.store.declination[i], row.declination);
  EXPECT_EQ(catalog.store.pm_right_ascension[i], row.pm_right_ascension);
  EXPECT_EQ(catalog.store.pm_declination[i], row.pm_declination);
  EXPECT_EQ(catalog.store.parallax[i], row.parallax);
  EXPECT_EQ(catalog.store.radial_velocity[i], row.radial_velocity);
  EXPECT_EQ(catalog.store.magnitude[i], row.magnitude);
}

// The rows are spread over the table: slots 1, 18 and 38 lie among the 57 navigation stars, 66 and
// 196 after them. Slot 196 also covers a star with no proper name and a parallax of zero.
INSTANTIATE_TEST_SUITE_P(
    PrintedRows, BuiltinRow,
    ::testing::Values(StarRow{1, "ALP  AND", "ALPHERAT", "+28    4", 0.139799139, 29.09045278,
                              1.0556, -16.269, 0.024f, -12.0f, 2.15f},
                      StarRow{18, "ALP  CMA", "SIRIUS  ", "-16 1591", 6.7524729166, -16.716177779,
                              -3.8115, -120.81, 0.3751f, -7.6f, -1.58f},
                      StarRow{38, "ALP  CEN", "RIGEL KE", "-60 5483", 14.6600519721, -60.835386669,
                              -49.5056, 69.934, 0.7516f, -22.2f, 0.33f},
                      StarRow{66, "ALP  UMI", "POLARIS ", "+88    8", 2.5305036111, 89.264072502,
                              21.7271, -1.571, 0.007f, -17.0f, 2.12f},
                      StarRow{196, "MU   CEN", "        ", "-41 8172", 13.8269456668, -42.473828056,
                              -0.1959, -2.263, 0.0f, 9.0f, 3.32f}),
    [](const ::testing::TestParamInfo<StarRow>& test_case) {
      // The star names hold blanks and signs, which GoogleTest does not allow in a case name; the
      // slot is unique.
      return "slot_" + std::to_string(test_case.param.slot);
    });

// The Sirius of the place tests and benchmarks is the built-in one.
TEST(BuiltinCatalog, SiriusFixtureHoldsTheBuiltInStar) {
  const Catalog builtin;
  CatalogStore fixture;
  testing_support::put_sirius(fixture);
  const auto i = static_cast<std::size_t>(testing_support::kSiriusSlot - 1);
  // The fixture has numbers only, so the name shows that this slot is Sirius's in the built-in
  // catalog before the numbers are compared.
  EXPECT_EQ(builtin.names.name_2[i], "SIRIUS  ");
  EXPECT_EQ(fixture.right_ascension[i], builtin.store.right_ascension[i]);
  EXPECT_EQ(fixture.declination[i], builtin.store.declination[i]);
  EXPECT_EQ(fixture.pm_right_ascension[i], builtin.store.pm_right_ascension[i]);
  EXPECT_EQ(fixture.pm_declination[i], builtin.store.pm_declination[i]);
  EXPECT_EQ(fixture.parallax[i], builtin.store.parallax[i]);
  EXPECT_EQ(fixture.radial_velocity[i], builtin.store.radial_velocity[i]);
  EXPECT_EQ(fixture.magnitude[i], builtin.store.magnitude[i]);
}

TEST(BuiltinCatalog, StartsAsCatalogOneWithAllTwoHundredStars) {
  const Catalog catalog;
  EXPECT_EQ(catalog.store.catalog_number, 1);
  EXPECT_EQ(catalog.store.first_number, 1);
  EXPECT_EQ(catalog.store.last_number, 200);
  // first_loaded and last_loaded bound the records now in the arrays. They cover the whole catalog
  // here, so no record has to be read from a file and none is open.
  EXPECT_EQ(catalog.store.first_loaded, 1);
  EXPECT_EQ(catalog.store.last_loaded, 200);
  EXPECT_FALSE(catalog.file.is_open());
}

// Names and numbers that tell whether each slot holds the right star: the navigation stars in
// increasing right ascension (only slots 39 and 40 reversed), the two stars known only by their
// Durchmusterung number, and places near those of the values the almanac prints.
TEST(BuiltinCatalog, NavigationStarsRunInRightAscension) {
  const Catalog catalog;
  const auto& ra = catalog.store.right_ascension;
  // Compares neighbours up to slots 56 and 57. At i = 38, slots 39 and 40 stand in reverse, less
  // than 0.01 h, or 36 s of right ascension, apart.
  for (std::size_t i = 0; i + 1 < 57; ++i) {
    if (i == 38) {
      EXPECT_GT(ra[i], ra[i + 1]);
      EXPECT_LT(ra[i] - ra[i + 1], 0.01);
    } else {
      EXPECT_LT(ra[i], ra[i + 1]) << "slot " << i + 1;
    }
  }
  EXPECT_NEAR(ra[0], 0.1398, 0.0001);
  EXPECT_NEAR(ra[56], 23.0794, 0.0001);
}

TEST(BuiltinCatalog, SlotsWithoutBayerOrProperNameHaveOnlyTheirNumber) {
  const Catalog catalog;
  // The number has three characters for sign and degrees and five for the running number, filled
  // from the left with blanks. 11907 takes all five, so -3711907 shows no gap.
  for (const auto& [slot, dm] : {std::pair{141, "-56 2270"}, std::pair{181, "-3711907"}}) {
    const auto i = static_cast<std::size_t>(slot - 1);
    EXPECT_EQ(catalog.names.name_1[i], "        ");
    EXPECT_EQ(catalog.names.name_2[i], "        ");
    EXPECT_EQ(catalog.names.name_3[i], dm);
  }
  // N Velorum (Hipparcos) and G Scorpii: RA 9 h 31 m, Dec -57 deg; RA 17 h 50 m, Dec -37 deg.
  EXPECT_NEAR(catalog.store.right_ascension[140], 9.5204, 0.0001);
  EXPECT_NEAR(catalog.store.declination[140], -57.034, 0.001);
  EXPECT_NEAR(catalog.store.right_ascension[180], 17.8310, 0.0001);
  EXPECT_NEAR(catalog.store.declination[180], -37.043, 0.001);
}

TEST(BuiltinCatalog, EveryNameIsEightPrintableCharacters) {
  const Catalog catalog;
  for (const auto* list : {&catalog.names.name_1, &catalog.names.name_2, &catalog.names.name_3}) {
    for (const std::string& name : *list) {
      EXPECT_EQ(name.size(), 8u) << "'" << name << "'";
      EXPECT_EQ(printable_text(name), name);
    }
  }
}

// Catalog 1 from the supplied star file holds exactly what was in memory at start.
TEST(BuiltinCatalog, CatalogOneOfTheStarFileRestoresIt) {
  const Catalog builtin;
  Catalog catalog;
  // Overwrites names, right ascensions and magnitudes first, so that an open which left these
  // arrays untouched could not pass the comparison with the built-in values.
  for (std::size_t i = 0; i < 200; ++i) {
    catalog.names.name_1[i] = catalog.names.name_2[i] = catalog.names.name_3[i] = "";
    catalog.store.right_ascension[i] = catalog.store.magnitude[i] = -1.0;
  }
  QuietConsole quiet;
  // The last argument picks the catalog: the same star file also serves catalog 2. The test stops
  // here if the open fails, since the comparisons below would then say nothing about the file.
  ASSERT_TRUE(
      open_catalog(catalog, quiet.console, std::string(ZENV87_SOURCE_DATA_DIR) + "/STAR1.CAT", 1));
  EXPECT_EQ(catalog.store.last_number, 200);
  EXPECT_EQ(catalog.store.last_loaded, 200);
  EXPECT_EQ(catalog.names.name_1, builtin.names.name_1);
  EXPECT_EQ(catalog.names.name_2, builtin.names.name_2);
  EXPECT_EQ(catalog.names.name_3, builtin.names.name_3);
  EXPECT_EQ(catalog.store.right_ascension, builtin.store.right_ascension);
  EXPECT_EQ(catalog.store.declination, builtin.store.declination);
  EXPECT_EQ(catalog.store.pm_right_ascension, builtin.store.pm_right_ascension);
  EXPECT_EQ(catalog.store.pm_declination, builtin.store.pm_declination);
  EXPECT_EQ(catalog.store.parallax, builtin.store.parallax);
  EXPECT_EQ(catalog.store.radial_velocity, builtin.store.radial_velocity);
  EXPECT_EQ(catalog.store.magnitude, builtin.store.magnitude);
}

}  // namespace
}  // namespace zenv87
