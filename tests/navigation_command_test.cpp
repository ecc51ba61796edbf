// Scripted dialogues of the Navigation command on a console over string streams: whole screens,
// the listing rules, the requests and refusals, and the tables read back and compared with an
// independent computation.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "astrometry/navigation.h"
#include "catalog/builtin_catalog.h"
#include "catalog/catalog.h"
#include "console/keywords.h"
#include "main/commands.h"
#include "tests/case_names.h"
#include "tests/catalog_fixtures.h"
#include "tests/navigation_reference.h"
#include "tests/program_runner.h"
#include "tests/recording_console.h"
#include "tests/reduced_almanac.h"

namespace zenv87 {
namespace {

namespace ref = navigation_reference;
using Records = std::vector<std::string>;

using program_test::Dialogue;
using program_test::joined;
using testing_support::ReducedAccuracyAlmanac;

Dialogue run_navigation(
    const std::string& typed, const std::function<void(Almanac&)>& setup = [](Almanac&) {}) {
  return program_test::run_command(navigation_command, typed, setup);
}

const Records kObjectPrompt = {" ", " * * Navigation * *", " ", " Enter object name: "};
const Records kDatePlacePrompt = {" Enter UT (GMT) date [YYMMDD.HHMMSS],",
                                  "       Longitude            [\xF1"
                                  "D.DDD],",
                                  "       Latitude             [\xF1"
                                  "D.DDD]: "};
const Records kOptions = {" ", "                 Options:  New input  /  Menu  /  Quit "};
const std::string kNotFound = " Object name not found. Try again.";

// Title, assumed location and column heads; `when` is "1987 Jan  1 at  0 00 00".
Records heading(const std::string& when, const std::string& longitude,
                const std::string& latitude) {
  return {
      " ",
      " ",
      "         Celestial Navigation Data for " + when + " UT (GMT)",
      " ",
      "                 For Assumed Location:  Longitude   " + longitude,
      "                                        Latitude    " + latitude,
      " ",
      "                     Almanac Data                   |    Altitude Corrections",
      " Object       GHA        Dec         Hc       Zn    | Refr    SD     PA     Sum",
      "              \xF8   '      \xF8   '      \xF8   '       \xF8   |   '      '      '      '",
  };
}

// The heading's texts stand at their record columns.
TEST(NavigationCommand, HeadingColumns) {
  const Dialogue d = run_navigation("SIRIUS\n870101.03,-90,40\nM\n");
  const Records& r = d.records;
  ASSERT_GE(r.size(), 17u);
  const auto at = [](const std::string& record, int column, const std::string& text) {
    return record.substr(static_cast<std::size_t>(column - 1), text.size()) == text;
  };
  const std::size_t h = kObjectPrompt.size() + kDatePlacePrompt.size();
  EXPECT_EQ(r[h], " ");
  EXPECT_EQ(r[h + 1], " ");
  const std::string& title = r[h + 2];
  EXPECT_TRUE(at(title, 10, "Celestial Navigation Data for "));
  EXPECT_TRUE(at(title, 40, "1987"));
  EXPECT_TRUE(at(title, 45, "Jan"));
  EXPECT_TRUE(at(title, 49, " 1"));
  EXPECT_TRUE(at(title, 51, " at "));
  EXPECT_TRUE(at(title, 55, " 3 00 00"));
  EXPECT_TRUE(at(title, 63, " UT (GMT)"));
  EXPECT_TRUE(at(r[h + 4], 18, "For Assumed Location:  Longitude   W  90 00.0"));
  EXPECT_TRUE(at(r[h + 5], 41, "Latitude    N  40 00.0"));
  EXPECT_TRUE(at(r[h + 7], 22, "Almanac Data"));
  EXPECT_TRUE(at(r[h + 7], 53, "|"));
  EXPECT_TRUE(at(r[h + 7], 58, "Altitude Corrections"));
  const std::string& heads = r[h + 8];
  EXPECT_TRUE(at(heads, 1, " Object "));
  EXPECT_TRUE(at(heads, 12, "   GHA  "));
  EXPECT_TRUE(at(heads, 23, "   Dec  "));
  EXPECT_TRUE(at(heads, 34, "    Hc  "));
  EXPECT_TRUE(at(heads, 45, "  Zn "));
  EXPECT_TRUE(at(heads, 52, " | Refr"));
  EXPECT_TRUE(at(heads, 59, "    SD "));
  EXPECT_TRUE(at(heads, 66, "    PA "));
  EXPECT_TRUE(at(heads, 73, "    Sum"));
  const std::string& units = r[h + 9];
  for (int column : {15, 26, 37, 49}) EXPECT_TRUE(at(units, column, "\xF8")) << column;
  for (int column : {19, 30, 41, 57, 64, 71, 78}) EXPECT_TRUE(at(units, column, "'")) << column;
  EXPECT_TRUE(at(units, 53, "|"));
  // The object line: decimal points under the "'" marks, "|" in column 53.
  const std::string& line = r[h + 10];
  EXPECT_TRUE(at(line, 2, "SIRIUS  "));
  for (int column : {19, 30, 41, 57, 64, 71, 78}) EXPECT_TRUE(at(line, column, ".")) << column;
  EXPECT_TRUE(at(line, 49, "."));
  EXPECT_TRUE(at(line, 53, "|"));
  EXPECT_EQ(line.size(), 79u);
}

// A single request: the object's line, the Sun's when it is not the object and stands at -12
// degrees or higher, then the Aries line.
struct SingleRequestCase {
  const char* name;
  const char* typed;
  const char* when;  // date and time of the title
  const char* longitude;
  const char* latitude;
  std::vector<std::string> lines;
};

void PrintTo(const SingleRequestCase& c, std::ostream* os) { *os << c.name; }

class NavigationSingleRequest : public ::testing::TestWithParam<SingleRequestCase> {};

TEST_P(NavigationSingleRequest, WholeScreen) {
  const SingleRequestCase& c = GetParam();
  const Dialogue d = run_navigation(c.typed);
  EXPECT_FALSE(d.ended_program);
  const Records expected = joined({kObjectPrompt, kDatePlacePrompt,
                                   heading(c.when, c.longitude, c.latitude), c.lines, kOptions});
  EXPECT_EQ(d.records, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, NavigationSingleRequest,
    ::testing::Values(
        // 1987 January 1, 3 h UT, 90 W 40 N: the Sun is more than 12 degrees down, not listed.
        SingleRequestCase{
            "star_above_the_horizon",
            "SIRIUS\n870101.03,-90,40\nM\n",
            "1987 Jan  1 at  3 00 00",
            "W  90 00.0",
            "N  40 00.0",
            {" SIRIUS      44 05.2   S16 41.8   +19 01.0   133.3  | -2.9    0.0    0.0   -2.9",
             " ARIES      145 14.2"}},
        SingleRequestCase{
            "body_followed_by_the_sun",
            "MOON\n870101.12,0,0\nM\n",
            "1987 Jan  1 at 12 00 00",
            "    0 00.0",
            "    0 00.0",
            {" MOON       337 12.8   S24 53.5   +56 45.1   140.1  | -0.7   16.9   34.0   50.2",
             " SUN        359 09.1   S23 01.5   +66 57.6   178.0  | -0.4   16.3    0.1   15.9",
             " ARIES      280 36.4"}},
        // Polaris seen from near the pole stands above 87 degrees, where there is no
        // refraction: every correction is an ordinary zero, none of them "-0.0".
        SingleRequestCase{
            "star_near_the_zenith_has_zero_corrections",
            "POLARIS\n870601,-10,89.99\nM\n",
            "1987 Jun  1 at  0 00 00",
            "W  10 00.0",
            "N  89 59.4",
            {" POLARIS    214 45.1   N89 12.3   +89 11.8    24.5  |  0.0    0.0    0.0    0.0",
             " SUN        180 35.2   N21 57.2   +21 56.6   350.6  | -2.5   15.8    0.1   13.5",
             " ARIES      248 56.8"}},
        SingleRequestCase{
            "the_sun_alone_gives_one_line",
            "sun\n870101.12,0,0\nM\n",
            "1987 Jan  1 at 12 00 00",
            "    0 00.0",
            "    0 00.0",
            {" SUN        359 09.1   S23 01.5   +66 57.6   178.0  | -0.4   16.3    0.1   15.9",
             " ARIES      280 36.4"}}),
    [](const ::testing::TestParamInfo<SingleRequestCase>& param) {
      return std::string(param.param.name);
    });

TEST(NavigationCommand, SingleStarBelowTheHorizonGetsTheShortLineWholeScreen) {
  // Canopus never rises at 40 N; the Sun, 7 degrees down in the evening twilight, is listed
  // without corrections.
  const Dialogue d = run_navigation("CANOPUS\n870101.0,-100,40\nM\n");
  const Records expected =
      joined({kObjectPrompt,
              kDatePlacePrompt,
              heading("1987 Jan  1 at  0 00 00", "W 100 00.0", "N  40 00.0"),
              {" CANOPUS      4 11.3   S52 41.2   -33 56.1   133.4     ---    ---    ---    ---",
               " SUN        179 12.7   S23 03.9   - 6 53.2   245.6     ---    ---    ---    ---",
               " ARIES      100 06.8"},
              kOptions});
  EXPECT_EQ(d.records, expected);
}

TEST(NavigationCommand, AllListsWhatIsUpAndTheSunInTwilightWholeScreen) {
  // Evening twilight on the first day of the year: Venus, Saturn and most of the southern
  // stars are down and left out; the Sun is listed without corrections; the Moon, just risen
  // geometrically, has its large refraction and parallax.
  const Dialogue d = run_navigation("ALL\n870101.0,-100,40\nM\n");
  program_test::expect_screen(d.screen, "navigation_all_evening_twilight.txt");
}

// The whole-sky table names its objects as bodies and slots of catalog 1: a catalog 1 file whose
// later stars bear the table's shortened search names in full, or the bodies' leading parts,
// gives the same table.
TEST(NavigationCommand, AllTakesItsStarsByTheirSlots) {
  std::string bytes = testing_support::header_bytes("200", "Catalog 1, later names changed");
  const std::array<const char*, 8> kTaken = {"ALDEBA", "BETELG", "KAUS A", "ZUBENE",
                                             "FOMALH", "SU",     "MA",     "VE"};
  for (std::size_t i = 0; i < kBuiltinStars.size(); ++i) {
    const BuiltinStar& star = kBuiltinStars[i];
    testing_support::FixtureRecord r{std::string(star.name_1), std::string(star.name_2),
                                     std::string(star.name_3), star.right_ascension,
                                     star.declination,         star.pm_right_ascension,
                                     star.pm_declination,      star.parallax,
                                     star.radial_velocity,     star.magnitude};
    if (i >= 100 && i < 100 + kTaken.size()) r.name_1 = kTaken[i - 100];
    bytes += testing_support::record_bytes(r);
  }
  testing_support::TemporaryFolder folder;
  const std::string path = folder.write("STAR1.CAT", bytes);
  const Dialogue d = run_navigation("ALL\n870101.0,-100,40\nM\n", [&](Almanac& a) {
    testing_support::QuietConsole quiet;
    ASSERT_TRUE(open_catalog(a.catalog, quiet.console, path, 1));
  });
  program_test::expect_screen(d.screen, "navigation_all_evening_twilight.txt");
}

TEST(NavigationCommand, LongitudeOfTwoHundredIsOneHundredSixtyWestAndKept) {
  std::istringstream in("AL NA\n870601.12,200,0\nN\nVEGA\n/\nM\n");
  std::ostringstream out;
  RecordingConsole console(in, out);
  Almanac almanac(console);
  navigation_command(almanac);
  EXPECT_EQ(almanac.navigation.longitude, -160.0);
  const Records& records = console.records();
  const Records first =
      joined({kObjectPrompt,
              kDatePlacePrompt,
              heading("1987 Jun  1 at 12 00 00", "W 160 00.0", "    0 00.0"),
              {" AL NA'IR    97 34.5   S47 01.2   +18 23.8   140.4  | -3.0    0.0    0.0   -3.0",
               " ARIES       69 26.3"},
              kOptions});
  // New input asks for the object again; a slash keeps the date and the corrected place.
  const Records second =
      joined({kObjectPrompt,
              kDatePlacePrompt,
              heading("1987 Jun  1 at 12 00 00", "W 160 00.0", "    0 00.0"),
              {" VEGA       150 18.3   N38 46.0   +50 13.5    11.8  | -0.8    0.0    0.0   -0.8",
               " ARIES       69 26.3"},
              kOptions});
  EXPECT_EQ(records, joined({first, second}));
}

TEST(NavigationCommand, AllRefusedWithAnotherCatalogInMemory) {
  const auto radio_catalog = [](Almanac& a) {
    std::istringstream in;
    std::ostringstream out;
    Console quiet(in, out);
    a.catalog.store.catalog_number = 3;
    ASSERT_TRUE(open_catalog(a.catalog, quiet, "RADIO1.CAT", 3));
  };
  const Dialogue d = run_navigation("ALL\nN\nMENU\n", radio_catalog);
  EXPECT_FALSE(d.ended_program);
  EXPECT_EQ(
      d.records,
      joined({kObjectPrompt, {" 'ALL' option requires catalog 1."}, kOptions, kObjectPrompt}));
  // A single object is still served; 'Q' at the options ends the run.
  const Dialogue moon = run_navigation("1\nN\nMOON\n870101.12,0,0\nQ\n", radio_catalog);
  EXPECT_TRUE(moon.ended_program);
  EXPECT_EQ(moon.records[kObjectPrompt.size()], " 'ALL' option requires catalog 1.");
  int moon_lines = 0;
  for (const std::string& r : moon.records) moon_lines += r.rfind(" MOON ", 0) == 0;
  EXPECT_EQ(moon_lines, 1);
}

TEST(NavigationCommand, NameNotFoundAsksAgain) {
  // The Earth, and 'Menu' in mixed case, are names like any other, and not found.
  const Dialogue d = run_navigation("XYZZY\nEARTH\nMenu\nE\nmenu\n");
  EXPECT_FALSE(d.ended_program);
  EXPECT_EQ(d.records, joined({kObjectPrompt,
                               {kNotFound},
                               kObjectPrompt,
                               {kNotFound},
                               kObjectPrompt,
                               {kNotFound},
                               kObjectPrompt,
                               {kNotFound},
                               kObjectPrompt}));
}

TEST(NavigationCommand, QuitAtTheObjectPromptEndsTheRun) {
  for (const char* typed : {"QUIT\n", "quit\n"}) {
    const Dialogue d = run_navigation(typed);
    EXPECT_TRUE(d.ended_program) << typed;
    EXPECT_EQ(d.records, kObjectPrompt) << typed;
  }
}

// The object lines of a table (between the column heads and the Aries line).
Records object_lines(const Records& records) {
  Records lines;
  bool in_table = false;
  for (const std::string& r : records) {
    if (r.rfind(" ARIES   ", 0) == 0) in_table = false;
    if (in_table && r.size() == 79) lines.push_back(r);
    if (r.find("|   '      '      '      '") != std::string::npos) in_table = true;
  }
  return lines;
}

std::size_t aries_lines(const Records& records) {
  std::size_t n = 0;
  for (const std::string& r : records) n += r.rfind(" ARIES      ", 0) == 0;
  return n;
}

// An instant a hair before midnight is shown as 0 h of the next day, not as 24 h.
TEST(NavigationCommand, TitleRoundsDateAndTimeTogether) {
  const Dialogue d = run_navigation("VEGA\n2446797.4999999,0,0\nM\n");
  EXPECT_NE(d.screen.find("Celestial Navigation Data for 1987 Jan  2 at  0 00 00 UT (GMT)"),
            std::string::npos);
}

// The real program, from the menu: a whole-sky table piped in as a script.
TEST(NavigationCommand, WholeSkyFromAPipedScript) {
  const auto run = program_test::run_program("6\nALL\n870101.0,-100,40\nM\nQ\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(program_test::count_of(run.output, "\nARIES      100 06.8"), 1u);
  // The 31 corrected lines and the three heading lines that carry the bar.
  EXPECT_EQ(program_test::count_of(run.output, "  |"), 31u + 3u);
  EXPECT_EQ(program_test::count_of(run.output, "    ---    ---    ---    ---"), 1u);  // the Sun
}

// The line of `name` in the table, or an empty text when it is not listed.
std::string line_of(const Records& records, const std::string& name) {
  for (const std::string& r : object_lines(records)) {
    if (r.compare(1, name.size(), name) == 0) return r;
  }
  return "";
}

// 1987 January 1, 0 h UT, 40 N, in the evening twilight: as the longitude moves west the Sun
// climbs through -12 degrees and then through -0.5 degrees, and Sirius sinks through -0.5.
struct ListingCase {
  const char* request;
  double longitude;
  const char* name;
  const char* listed;  // the Hc shown, with "|" when corrected; "" when left out
};

class NavigationListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(NavigationListing, ObjectsAroundTheLimits) {
  const ListingCase& c = GetParam();
  char input[64];
  std::snprintf(input, sizeof input, "%s\n870101.0,%.2f,40\nM\n", c.request, c.longitude);
  const std::string line = line_of(run_navigation(input).records, c.name);
  const std::string shown = line.empty() ? "" : line.substr(34, 8) + (line[52] == '|' ? "|" : "");
  EXPECT_EQ(shown, c.listed) << c.request << " " << c.longitude << " " << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, NavigationListing,
    ::testing::Values(ListingCase{"ALL", -92.7, "SUN", ""},  // below -12: left out
                      ListingCase{"VEGA", -92.7, "SUN", ""},
                      ListingCase{"ALL", -92.8, "SUN", "-11 59.3"},  // listed, no corrections
                      ListingCase{"VEGA", -92.8, "SUN", "-11 59.3"},
                      ListingCase{"ALL", -109.0, "SUN", "- 0 45.4"},
                      ListingCase{"ALL", -109.5, "SUN", "- 0 25.6|"},  // above -0.5: corrected
                      ListingCase{"VEGA", -109.5, "SUN", "- 0 25.6|"},
                      ListingCase{"ALL", -75.0, "SIRIUS", "- 0 26.1|"},
                      ListingCase{"ALL", -75.2, "SIRIUS", ""},  // a star below -0.5: left out
                      ListingCase{"SIRIUS", -75.2, "SIRIUS", "- 0 34.7"},  // unless asked for
                      ListingCase{"SIRIUS", -90.0, "SIRIUS", "-11 25.0"},
                      ListingCase{"SIRIUS", -90.0, "SUN", ""}),
    [](const ::testing::TestParamInfo<ListingCase>& test_case) {
      const ListingCase& c = test_case.param;
      return testing_support::case_name(c.request) + "_at_" +
             testing_support::number_name(c.longitude) + "_" + testing_support::case_name(c.name);
    });

TEST(NavigationCommand, AllRequestedByKeywordNumberAndPrefixNotByStarNames) {
  for (const char* typed : {"ALL", "all", "A", "AL", "1"}) {
    const Dialogue d = run_navigation(std::string(typed) + "\n870101.0,-100,40\nM\n");
    EXPECT_EQ(object_lines(d.records).size(), 32u) << typed;
  }
  const Dialogue altair = run_navigation("ALTAIR\n870101.0,-100,40\nM\n");
  const Records altair_lines = object_lines(altair.records);
  ASSERT_EQ(altair_lines.size(), 2u);  // and the Sun
  EXPECT_EQ(altair_lines[0].substr(0, 10), " ALTAIR   ");
  const Dialogue al_na = run_navigation("AL NA\n870101.0,-100,40\nM\n");
  const Records al_na_lines = object_lines(al_na.records);
  ASSERT_EQ(al_na_lines.size(), 2u);
  EXPECT_EQ(al_na_lines[0].substr(0, 10), " AL NA'IR ");
}

TEST(NavigationCommand, RefusedDateEndsTheTableWithoutTheAriesLine) {
  const Dialogue d = run_navigation("SIRIUS\n880601.0,0,0\nM\n");
  const Records head = joined({kObjectPrompt, kDatePlacePrompt,
                               heading("1988 Jun  1 at  0 00 00", "    0 00.0", "    0 00.0")});
  ASSERT_GT(d.records.size(), head.size() + kOptions.size());
  EXPECT_EQ(Records(d.records.begin(), d.records.begin() + head.size()), head);
  EXPECT_EQ(d.records[head.size()], " Julian Date after last allowed date.");
  EXPECT_EQ(aries_lines(d.records), 0u);
  EXPECT_EQ(Records(d.records.end() - 2, d.records.end()), kOptions);
  const Dialogue all = run_navigation("ALL\n860101.0,0,0\nM\n");
  EXPECT_EQ(aries_lines(all.records), 0u);
  EXPECT_TRUE(object_lines(all.records).empty());
}

TEST(NavigationCommand, ContinueAndNewInputAskForTheObjectKeepingDateAndPlace) {
  for (const char* option : {"C", "N", "", "NEW INPUT"}) {
    const Dialogue d =
        run_navigation("SIRIUS\n870101.03,-90,40\n" + std::string(option) + "\nVEGA\n/\nM\n");
    EXPECT_FALSE(d.ended_program) << option;
    EXPECT_EQ(aries_lines(d.records), 2u) << option;
    std::size_t titles = 0;
    for (const std::string& r : d.records) {
      titles += r == "         Celestial Navigation Data for 1987 Jan  1 at  3 00 00 UT (GMT)";
    }
    EXPECT_EQ(titles, 2u) << option;
  }
}

// The command starts from the default values, at reduced accuracy, whatever was set before.
TEST(NavigationCommand, StartsFromTheDefaultsAtReducedAccuracy) {
  const Dialogue d = run_navigation("SIRIUS\n/\nM\n", [](Almanac& a) {
    a.settings.accuracy_mode = Accuracy::full;
    a.settings.defaults.date = 870101.03;
    a.settings.defaults.longitude = -90.0;
    a.navigation.longitude = 55.0;  // left over from an earlier use of the command
  });
  const Dialogue same = run_navigation("SIRIUS\n870101.03,-90,40\nM\n");
  EXPECT_EQ(d.records, same.records);
}

// A table line read back: the angles in degrees, the corrections in minutes of arc.
struct ShownLine {
  std::string name;
  double gha = 0.0, dec = 0.0, hc = 0.0, zn = 0.0;
  bool corrected = false;
  double refraction = 0.0, semidiameter = 0.0, parallax = 0.0, sum = 0.0;
};

// "ddd mm.t" (an hour angle) or "Sdd mm.t" (a sign or N/S, then the degrees), in degrees.
double shown_hour_angle(const std::string& text) {
  return std::atof(text.substr(0, 3).c_str()) + std::atof(text.substr(4).c_str()) / 60.0;
}
double shown_signed(const std::string& text) {
  const double value =
      std::atof(text.substr(1, 2).c_str()) + std::atof(text.substr(4).c_str()) / 60.0;
  return (text[0] == 'S' || text[0] == '-') ? -value : value;
}

ShownLine read_line(std::string line) {
  ShownLine s;
  s.name = line.substr(1, 8);
  s.gha = shown_hour_angle(line.substr(12, 8));
  s.dec = shown_signed(line.substr(23, 8));
  s.hc = shown_signed(line.substr(34, 8));
  s.zn = std::atof(line.substr(45, 5).c_str());
  s.corrected = line.size() > 52 && line[52] == '|';
  if (s.corrected) {
    line[52] = ' ';
    s.refraction = std::atof(line.substr(51, 7).c_str());
    s.semidiameter = std::atof(line.substr(58, 7).c_str());
    s.parallax = std::atof(line.substr(65, 7).c_str());
    s.sum = std::atof(line.substr(72, 7).c_str());
  } else {
    EXPECT_EQ(line.substr(51), "    ---    ---    ---    ---");
  }
  return s;
}

// What the table should hold for one object, by the independent computation.
struct Expected {
  std::string name;
  ref::Sight sight;
};

void expect_line_agrees(const ShownLine& shown, const Expected& e, const std::string& where) {
  const double arcminute = 1.0 / 60.0;
  EXPECT_EQ(shown.name, e.name) << where;
  EXPECT_NEAR(ref::angle_difference(shown.gha, e.sight.gha), 0.0, 0.1 * arcminute) << where;
  EXPECT_NEAR(shown.dec, e.sight.dec, 0.1 * arcminute) << where;
  EXPECT_NEAR(shown.hc, e.sight.hc, 0.1 * arcminute) << where;
  if (std::fabs(e.sight.hc) < 89.0) {
    EXPECT_NEAR(ref::angle_difference(shown.zn, e.sight.zn), 0.0, 0.1) << where;
  }
  ASSERT_EQ(shown.corrected, e.sight.corrected) << where;
  if (!shown.corrected) return;
  EXPECT_NEAR(shown.refraction, e.sight.refraction, 0.1) << where;
  EXPECT_NEAR(shown.semidiameter, e.sight.semidiameter, 0.1) << where;
  EXPECT_NEAR(shown.parallax, e.sight.parallax, 0.1) << where;
  EXPECT_NEAR(shown.sum, e.sight.sum, 0.1) << where;
}

// Tables of the whole sky and of single objects over the year, at places from far south to far
// north, read back and compared line by line with the independent computation: which objects
// are listed, and every value shown.
TEST(NavigationCommand, TablesAgreeWithAnIndependentComputation) {
  ReducedAccuracyAlmanac reduced;
  Console& console = reduced.console;
  Catalog& catalog = reduced.almanac.catalog;
  PlaceComputer& places = reduced.almanac.places;
  const auto identified = [&](std::string_view name) {
    Object object;
    std::string stored;
    identify_object(catalog, console, name, object, stored);
    return std::make_pair(object, stored);
  };

  const double observers[][2] = {{-100.0, 40.0}, {0.0, 0.0},     {150.5, -33.9},
                                 {-5.25, 50.75}, {-60.0, -62.0}, {25.0, 70.0}};
  const char* singles[] = {"VEGA", "MOON", "SATURN", "RIGEL K", "POLARIS", "MERCURY", "ACRUX"};
  int tables = 0;
  int listed = 0;
  int left_out = 0;
  int single = 0;
  const int days_before_month[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  for (int month = 1; month <= 12; ++month) {
    // One instant in each month, typed as YYMMDD.HHMM, and its Julian date.
    const int day = 1 + 2 * month;
    const int hour = (month * 7) % 24;
    const double typed = 870000.0 + month * 100 + day + hour / 100.0 + 0.0017;
    const double jd = 2446795.5 + days_before_month[month - 1] + day + (hour + 17.0 / 60.0) / 24.0;
    for (const auto& p : observers) {
      char input[80];
      std::snprintf(input, sizeof input, "%.4f,%.2f,%.2f", typed, p[0], p[1]);
      const std::string where = input;
      const Dialogue all = run_navigation(std::string("ALL\n") + input + "\nM\n");
      const Records shown = object_lines(all.records);
      ASSERT_EQ(aries_lines(all.records), 1u) << where;
      ++tables;
      std::vector<Expected> expected;
      for (std::string_view search : ref::kSearchNames) {
        const auto [object, name] = identified(search);
        const ref::Sight s = ref::sight(places, jd, object, p[0], p[1]);
        ASSERT_FALSE(s.failed);
        // (No instant here puts an object within a hair of a listing limit.)
        ASSERT_GT(std::fabs(s.hc + 0.5), 1e-6);
        ASSERT_GT(std::fabs(s.hc + 12.0), 1e-6);
        if (s.corrected || (object == Body::sun && s.hc >= -12.0)) {
          expected.push_back({name, s});
        } else {
          ++left_out;
        }
      }
      ASSERT_EQ(shown.size(), expected.size()) << where;
      for (std::size_t i = 0; i < shown.size(); ++i) {
        expect_line_agrees(read_line(shown[i]), expected[i], where + " line " + std::to_string(i));
        ++listed;
      }

      for (const char* name : singles) {
        const Dialogue one = run_navigation(std::string(name) + "\n" + input + "\nM\n");
        const Records lines = object_lines(one.records);
        const auto [object, stored] = identified(pad_text(name, 8));
        std::vector<Expected> want = {{stored, ref::sight(places, jd, object, p[0], p[1])}};
        const ref::Sight sun = ref::sight(places, jd, Body::sun, p[0], p[1]);
        if (sun.hc >= -12.0) want.push_back({"SUN     ", sun});
        ASSERT_EQ(lines.size(), want.size()) << where << " " << name;
        for (std::size_t i = 0; i < lines.size(); ++i) {
          expect_line_agrees(read_line(lines[i]), want[i], where + " " + name);
        }
        ++single;
      }
    }
  }
  EXPECT_GT(left_out, 0);
  EXPECT_GT(listed, tables * 10);
  EXPECT_GT(single, 0);
}

}  // namespace
}  // namespace zenv87
