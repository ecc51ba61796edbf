// Object identification: bodies, catalog numbers and catalog names, with paging.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "catalog/catalog.h"
#include "catalog_fixtures.h"
#include "tests/case_names.h"

namespace zenv87 {
namespace {

using testing_support::FixtureRecord;
using testing_support::header_bytes;
using testing_support::numbered_catalog;
using testing_support::numbered_record;
using testing_support::QuietConsole;
using testing_support::record_bytes;
using testing_support::TemporaryFolder;
using testing_support::WorkingDirectory;

struct Lookup {
  const char* typed;
  int object;  // the object number: 0 to 10 a body, minus the slot a star, 99 not found
  const char* name;
};

void PrintTo(const Lookup& c, std::ostream* os) { *os << "'" << c.typed << "'"; }

class BuiltinLookup : public ::testing::TestWithParam<Lookup> {};

TEST_P(BuiltinLookup, FindsTheObject) {
  const Lookup& c = GetParam();
  QuietConsole quiet;
  Catalog catalog;
  Object object = Body::venus;
  std::string name = "garbage";
  identify_object(catalog, quiet.console, pad_text(c.typed, 8), object, name);
  EXPECT_EQ(object.number(), c.object);
  EXPECT_EQ(name, c.name);
  EXPECT_TRUE(quiet.console.records().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Names, BuiltinLookup,
    ::testing::Values(
        Lookup{"S", 0, "SUN     "}, Lookup{"SA", 6, "SATURN  "}, Lookup{"M", 10, "MOON    "},
        Lookup{"MA", 4, "MARS    "}, Lookup{"ME", 1, "MERCURY "}, Lookup{"E", 3, "EARTH   "},
        Lookup{"moon", 10, "MOON    "}, Lookup{"Pluto", 9, "PLUTO   "},
        Lookup{"18", -18, "ALP  CMA"}, Lookup{"1", -1, "ALP  AND"}, Lookup{"200", -200, "EPS  OPH"},
        Lookup{"141", -141, "        "}, Lookup{"0", 99, "        "}, Lookup{"201", 99, "        "},
        Lookup{"-5", -5, "-57  334"}, Lookup{"", 99, "        "}, Lookup{"SIRIUS", -18, "SIRIUS  "},
        Lookup{"sirius", -18, "SIRIUS  "}, Lookup{"ALP CMA", -18, "ALP  CMA"},
        Lookup{"ALPCMA", -18, "ALP  CMA"}, Lookup{"ALP_CMA", -18, "ALP  CMA"},
        Lookup{"ALP", -1, "ALP  AND"}, Lookup{"ALDEBARA", -10, "ALDEBARA"},
        Lookup{"RIGEL", -11, "RIGEL   "}, Lookup{"RIGEL K", -38, "RIGEL KE"},
        Lookup{"+28 4", -1, "+28    4"}, Lookup{"-56 2270", -141, "-56 2270"},
        Lookup{"-3711907", -181, "-3711907"}, Lookup{"POLARISX", -66, "POLARIS "},
        Lookup{"ZZZ", 99, "        "}, Lookup{"AL NA'IR", -55, "AL NA'IR"}),
    testing_support::NamedBy<&Lookup::typed>());

// 'ALDEBARAN' reaches the lookup cut to its 8 characters by the prompt's field.
TEST(IdentifyObject, LongAnswerIsReadAsItsFirstEightCharacters) {
  QuietConsole quiet;
  Catalog catalog;
  Object object;
  std::string name;
  identify_object(catalog, quiet.console, "ALDEBARAN", object, name);
  EXPECT_EQ(object, Object::star(10));
  EXPECT_EQ(name, "ALDEBARA");
}

struct PagedCatalog {
  TemporaryFolder folder;
  QuietConsole quiet;
  Catalog catalog;

  explicit PagedCatalog(const std::string& bytes) {
    folder.write("paged.cat", bytes);
    WorkingDirectory here(folder.path());
    EXPECT_TRUE(open_catalog(catalog, quiet.console, "paged.cat", 2));
  }
  std::int16_t find(const char* typed, std::string& name) {
    Object object;
    identify_object(catalog, quiet.console, pad_text(typed, 8), object, name);
    return object.number();
  }
};

// Stars named by leading parts of the bodies' names stand for none of them: a body's name comes
// before every catalog name, and the search reads no other block. Only numbers reach the stars.
TEST(IdentifyObject, BodyNamesComeBeforeCatalogNames) {
  PagedCatalog p(testing_support::body_code_catalog("450", 450));
  for (const Lookup& c :
       {Lookup{"SU", 0, "SUN     "}, Lookup{"MO", 10, "MOON    "}, Lookup{"ME", 1, "MERCURY "},
        Lookup{"VE", 2, "VENUS   "}, Lookup{"MA", 4, "MARS    "}, Lookup{"JU", 5, "JUPITER "},
        Lookup{"SA", 6, "SATURN  "}, Lookup{"UR", 7, "URANUS  "}, Lookup{"NE", 8, "NEPTUNE "},
        Lookup{"ma", 4, "MARS    "}, Lookup{"M", 10, "MOON    "}, Lookup{"5", -5, "MA      "},
        Lookup{"9", -9, "NE      "}}) {
    std::string name;
    EXPECT_EQ(p.find(c.typed, name), c.object) << c.typed;
    EXPECT_EQ(name, c.name) << c.typed;
    EXPECT_EQ(p.catalog.store.first_loaded, 1) << c.typed;
  }
}

TEST(IdentifyObject, NumberInALaterBlockLoadsThatBlock) {
  PagedCatalog p(numbered_catalog("450", 450));
  std::string name;
  EXPECT_EQ(p.find("300", name), -100);
  EXPECT_EQ(name, "OBJ300  ");
  EXPECT_EQ(p.catalog.store.first_loaded, 201);
  // The block that follows the last is the first: 150 is found after one more load... and two.
  EXPECT_EQ(p.find("150", name), -150);
  EXPECT_EQ(p.catalog.store.first_loaded, 1);
  EXPECT_EQ(p.find("450", name), -50);
  EXPECT_EQ(p.catalog.store.first_loaded, 401);
  EXPECT_EQ(p.find("451", name), 99);
}

TEST(IdentifyObject, NameInALaterBlockLeavesThatBlockInMemory) {
  PagedCatalog p(numbered_catalog("450", 450));
  std::string name;
  EXPECT_EQ(p.find("X420", name), -20);
  EXPECT_EQ(name, "X420    ");
  EXPECT_EQ(p.catalog.store.first_loaded, 401);
  // A name searched from block 3 wraps round to block 1.
  EXPECT_EQ(p.find("X7", name), -7);
  EXPECT_EQ(p.catalog.store.first_loaded, 1);
}

// After a failed search over p blocks, the block p - 1 loads after the starting one is in memory.
TEST(IdentifyObject, FailedSearchVisitsEveryBlockOnce) {
  PagedCatalog p(numbered_catalog("450", 450));
  std::string name;
  EXPECT_EQ(p.find("NOSUCH", name), 99);
  EXPECT_EQ(name, "        ");
  EXPECT_EQ(p.catalog.store.first_loaded, 401);
  EXPECT_EQ(p.find("NOSUCH", name), 99);
  EXPECT_EQ(p.catalog.store.first_loaded, 201);
}

// A catalog whose header promises far more than the file holds: the first search that pages
// finds the end of the data and reports it once; the catalog then has the two blocks it holds.
TEST(IdentifyObject, SearchOfAShortFileEnds) {
  PagedCatalog p(numbered_catalog("32767", 250));
  std::string name;
  const std::size_t opened = p.quiet.console.records().size();
  EXPECT_EQ(p.find("OBJ230", name), -30);
  EXPECT_EQ(p.quiet.console.records().size() - opened, 3u);
  EXPECT_EQ(p.quiet.console.records()[opened + 1], "      ERROR AT RECORD   252 IN CATALOG FILE");
  EXPECT_EQ(p.find("NOSUCH", name), 99);
  EXPECT_EQ(p.find("32767", name), 99);
  EXPECT_EQ(p.find("251", name), 99);
  EXPECT_EQ(p.find("250", name), -50);
  EXPECT_EQ(name, "OBJ250  ");
  EXPECT_EQ(p.find("OBJ1", name), -1);
  EXPECT_EQ(p.quiet.console.records().size() - opened, 3u);
  EXPECT_EQ(p.catalog.store.last_number, 250);
}

// A name typed in full is that object, wherever it lies in the catalog; a leading part still
// finds the first object in memory order.
TEST(IdentifyObject, FullNameComesBeforeLeadingParts) {
  struct Case {
    int catalog_number;  // 1: built-in stars; else opened from the data folder
    const char* typed;
    int object;
    const char* name;
    int first_loaded;
  };
  for (const Case& c : {
           Case{1, "DENEB", -53, "DENEB   ", 1},
           Case{1, "deneb", -53, "DENEB   ", 1},
           Case{1, "DENEB_", -53, "DENEB   ", 1},
           Case{1, "DENEBO", -28, "DENEBOLA", 1},
           Case{1, "DENE", -28, "DENEBOLA", 1},
           Case{1, "RIGEL", -11, "RIGEL   ", 1},
           Case{1, "RIGELKE", -38, "RIGEL KE", 1},
           Case{1, "ALP", -1, "ALP  AND", 1},
           Case{1, "M", 10, "MOON    ", 1},
           Case{1, "MIRA", -75, "MIRACH  ", 1},  // the built-in stars have no Mira
           Case{2, "MIRA", -2, "MIRA    ", 201},
           Case{2, "MIR", -9, "MIRFAK  ", 1},  // a leading part: block 1 first
           Case{2, "MIRACH", -75, "MIRACH  ", 1},
           Case{2, "DENEB", -53, "DENEB   ", 1},
           Case{3, "M", 10, "MOON    ", 1},  // every block seen, then back to the first
           Case{4, "M1", -1, "M1      ", 1},
           Case{4, "M10", -10, "M10     ", 1},
       }) {
    QuietConsole quiet;
    Catalog catalog;
    if (c.catalog_number != 1) {
      const char* file = c.catalog_number == 2   ? "STAR1.CAT"
                         : c.catalog_number == 3 ? "RADIO1.CAT"
                                                 : "MESSIER.CAT";
      ASSERT_TRUE(open_catalog(catalog, quiet.console,
                               std::string(ZENV87_SOURCE_DATA_DIR) + "/" + file,
                               static_cast<std::int16_t>(c.catalog_number)));
    }
    Object object;
    std::string name;
    identify_object(catalog, quiet.console, pad_text(c.typed, 8), object, name);
    EXPECT_EQ(object.number(), c.object) << c.typed << " in catalog " << c.catalog_number;
    EXPECT_EQ(name, c.name) << c.typed << " in catalog " << c.catalog_number;
    EXPECT_EQ(catalog.store.first_loaded, c.first_loaded) << c.typed;
  }
}

// The search names of the Navigation command find the 57 navigation stars of the built-in
// catalog, each its own, and the six bodies.
TEST(IdentifyObject, NavigationSearchNamesFindTheirObjects) {
  const std::pair<const char*, int> names[] = {
      {"SUN     ", 0},   {"MOON    ", 10},  {"VENUS   ", 2},   {"MARS    ", 4},   {"JUPITER ", 5},
      {"SATURN  ", 6},   {"ACAMAR  ", -7},  {"ACHERNAR", -5},  {"ACRUX   ", -30}, {"ADHARA  ", -19},
      {"ALDEBA  ", -10}, {"ALIOTH  ", -32}, {"ALKAID  ", -34}, {"AL NA   ", -55}, {"ALNILAM ", -15},
      {"ALPHARD ", -25}, {"ALPHECCA", -41}, {"ALPHER  ", -1},  {"ALTAIR  ", -51}, {"ANKAA   ", -2},
      {"ANTARES ", -42}, {"ARCTURUS", -37}, {"ATRIA   ", -43}, {"AVIOR   ", -22}, {"BELLATR ", -13},
      {"BETELG  ", -16}, {"CANOPUS ", -17}, {"CAPELLA ", -12}, {"DENEB_  ", -53}, {"DENEBOLA", -28},
      {"DIPHDA  ", -4},  {"DUBHE   ", -27}, {"ELNATH  ", -14}, {"ELTANI  ", -47}, {"ENIF    ", -54},
      {"FOMALH  ", -56}, {"GACRUX  ", -31}, {"GIENAH  ", -29}, {"HADAR   ", -35}, {"HAMAL   ", -6},
      {"KAUS A  ", -48}, {"KOCHAB  ", -40}, {"MARKAB  ", -57}, {"MENKAR  ", -8},  {"MENKENT ", -36},
      {"MIAPLAC ", -24}, {"MIRFAK  ", -9},  {"NUNKI   ", -50}, {"PEACOCK ", -52}, {"POLLUX  ", -21},
      {"PROCYON ", -20}, {"RASALHA ", -46}, {"REGULUS ", -26}, {"RIGEL__ ", -11}, {"RIGEL K ", -38},
      {"SABIK   ", -44}, {"SCHEDAR ", -3},  {"SHAULA  ", -45}, {"SIRIUS  ", -18}, {"SPICA   ", -33},
      {"SUHAIL  ", -23}, {"VEGA    ", -49}, {"ZUBENE  ", -39}};
  QuietConsole quiet;
  Catalog catalog;
  for (const auto& [typed, expected] : names) {
    Object object;
    std::string name;
    identify_object(catalog, quiet.console, typed, object, name);
    EXPECT_EQ(object.number(), expected) << typed;
  }
}

TEST(IdentifyObject, StoredLowerCaseIsFoundOnlyAsTyped) {
  FixtureRecord vega = numbered_record(1);
  vega.name_2 = "Vega";
  PagedCatalog p(header_bytes("1", "T") + record_bytes(vega));
  std::string name;
  EXPECT_EQ(p.find("Vega", name), -1);
  EXPECT_EQ(name, "Vega    ");
  EXPECT_EQ(p.find("vega", name), -1);  // typed lower case is also tried in upper case
  EXPECT_EQ(p.find("VEGA", name), 99);
  EXPECT_EQ(p.find("vEGA", name), 99);
}

TEST(IdentifyObject, SuppliedCatalogsFindTheirObjects) {
  struct Case {
    int catalog_number;
    const char* file;
    const char* typed;
    int object;  // the object number: 0 to 10 a body, minus the slot a star, 99 not found
    const char* name;
    int first_loaded;
  };
  for (const Case& c : {Case{4, "MESSIER.CAT", "M31", -31, "M31     ", 1},
                        Case{4, "MESSIER.CAT", "ANDROMED", -31, "ANDROMED", 1},
                        Case{4, "MESSIER.CAT", "NGC224", -31, "NGC 224 ", 1},
                        Case{4, "MESSIER.CAT", "pleiades", -45, "PLEIADES", 1},
                        Case{4, "MESSIER.CAT", "M1", -1, "M1      ", 1},
                        Case{4, "MESSIER.CAT", "M110", -110, "M110    ", 1},
                        Case{3, "RADIO1.CAT", "J0000-32", -1, "J0000-32", 1},
                        Case{3, "RADIO1.CAT", "J1229+02", -36, "J1229+02", 1801},
                        Case{3, "RADIO1.CAT", "J122906", -35, "J122906 ", 1801},
                        Case{3, "RADIO1.CAT", "3414", -14, "J2359-31", 3401},
                        Case{2, "STAR1.CAT", "PRINCEPS", -100, "PRINCEPS", 201},
                        Case{2, "STAR1.CAT", "MIRA", -2, "MIRA    ", 201},
                        Case{2, "STAR1.CAT", "1079", -79, "HD168442", 1001}}) {
    QuietConsole quiet;
    Catalog catalog;
    ASSERT_TRUE(open_catalog(catalog, quiet.console,
                             std::string(ZENV87_SOURCE_DATA_DIR) + "/" + c.file,
                             static_cast<std::int16_t>(c.catalog_number)));
    Object object;
    std::string name;
    identify_object(catalog, quiet.console, pad_text(c.typed, 8), object, name);
    EXPECT_EQ(object.number(), c.object) << c.typed;
    EXPECT_EQ(name, c.name) << c.typed;
    EXPECT_EQ(catalog.store.first_loaded, c.first_loaded) << c.typed;
  }
}

}  // namespace
}  // namespace zenv87
