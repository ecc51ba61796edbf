// Dialogues of the Daily configuration command: whole screens on chosen dates, and every
// number of many tables against an independent computation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "main/commands.h"
#include "tests/catalog_fixtures.h"
#include "tests/physical_reference.h"
#include "tests/program_runner.h"
#include "tests/recording_console.h"
#include "tests/reduced_almanac.h"

namespace zenv87 {
namespace {

program_test::Dialogue run_daily(const std::string& typed) {
  return program_test::run_command(daily_configuration_command, typed);
}

struct ScreenCase {
  const char* name;
  const char* typed;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class DailyConfigurationScreen : public testing::TestWithParam<ScreenCase> {};

// The default date (the Moon a thin crescent a day after new); the annular-total eclipse of
// 1987 March 29 (the Moon new, no direction letter at an elongation rounding to 0, Jupiter
// mainly south of the Sun); Saturn at conjunction, mainly north, on 1987 December 16; a date
// before the span (the heading and the refusal, no lines); New input with a slash keeping the
// date typed last.
TEST_P(DailyConfigurationScreen, MatchesTheKeptScreen) {
  const program_test::Dialogue d = run_daily(GetParam().typed);
  EXPECT_FALSE(d.ended_program);
  program_test::expect_screen(d.screen, std::string("daily_") + GetParam().name + ".txt");
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DailyConfigurationScreen,
    testing::Values(ScreenCase{"defaults", "/\nM\n"},
                    ScreenCase{"eclipse_1987_mar_29", "870329.1246\nM\n"},
                    ScreenCase{"saturn_north_1987_dec_16", "871216\nM\n"},
                    ScreenCase{"before_the_span", "861101\nM\n"},
                    ScreenCase{"new_input_keeps_the_date", "870704.18\nN\n/\nM\n"}),
    [](const testing::TestParamInfo<ScreenCase>& param) { return std::string(param.param.name); });

// The table names its objects as bodies, never through the catalog in memory: a catalog whose
// stars are named SU, MO, ME, ... changes nothing, nor does one longer than 200 records whose
// file ends early (a table that paged would read to the end and report the missing record).
TEST(DailyConfiguration, CatalogStarsNamedAsTheCodesChangeNothing) {
  for (const auto& [count, records] : {std::pair{"9", 9}, std::pair{"450", 250}}) {
    testing_support::TemporaryFolder folder;
    const std::string path =
        folder.write("CODES.CAT", testing_support::body_code_catalog(count, records));
    const program_test::Dialogue d =
        program_test::run_command(daily_configuration_command, "/\nM\n", [&](Almanac& a) {
          testing_support::QuietConsole quiet;
          a.catalog.store.catalog_number = 99;
          ASSERT_TRUE(open_catalog(a.catalog, quiet.console, path, 99));
        });
    program_test::expect_screen(d.screen, "daily_defaults.txt");
  }
}

TEST(DailyConfiguration, QuitEndsTheRun) { EXPECT_TRUE(run_daily("/\nQ\n").ended_program); }

// The table lines of a screen: records that follow the units heading up to the options prompt.
std::vector<std::string> table_lines(const std::vector<std::string>& records) {
  std::vector<std::string> lines;
  bool in_table = false;
  for (const std::string& r : records) {
    if (r.find("Options:") != std::string::npos) in_table = false;
    if (in_table && r.find_first_not_of(' ') != std::string::npos) lines.push_back(r);
    if (r.find("h  m  s") != std::string::npos) in_table = true;
  }
  return lines;
}

double field(const std::string& record, int first_column, int last_column) {
  return std::strtod(
      record.substr(first_column - 1, static_cast<std::size_t>(last_column - first_column + 1))
          .c_str(),
      nullptr);
}

// "+ 1 30" / "- 0 57" to hours.
double hours_minutes(const std::string& text) {
  const double sign = text.find('-') != std::string::npos ? -1.0 : 1.0;
  std::istringstream in(text.substr(text.find_first_of("0123456789")));
  double h = 0.0, m = 0.0;
  in >> h >> m;
  return sign * (h + m / 60.0);
}

constexpr double kDeg = reference::kRad;

reference::V unit_vector(double ra_hours, double dec_degrees) {
  const double a = ra_hours * 15.0 * kDeg, d = dec_degrees * kDeg;
  return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

// The apparent direction of `object` as a unit vector (true equator and equinox of date).
reference::V apparent_direction(Almanac& almanac, double t, Body body, double* distance = nullptr) {
  const EphemerisResult<Place> place =
      almanac.places.compute_place(t, PlaceKind::apparent, body, Accuracy::reduced);
  EXPECT_TRUE(place.ok());
  if (distance != nullptr) *distance = place.value.distance;
  return unit_vector(place.value.right_ascension, place.value.declination);
}

// Every number of the tables of many dates across the span, within one unit of its last
// printed digit of a computation written apart from the command: the elongation as the angle
// between unit vectors, its sign and the hour-angle difference from the right ascensions, the
// magnitude, diameter and illuminated fraction from the independent physical ephemeris.
TEST(DailyConfiguration, EveryNumberAgreesWithAnIndependentComputation) {
  const std::map<std::string, Body> bodies = {
      {"MOON    ", Body::moon},   {"MERCURY ", Body::mercury}, {"VENUS   ", Body::venus},
      {"MARS    ", Body::mars},   {"JUPITER ", Body::jupiter}, {"SATURN  ", Body::saturn},
      {"URANUS  ", Body::uranus}, {"NEPTUNE ", Body::neptune}};
  testing_support::ReducedAccuracyAlmanac reduced;
  Almanac& almanac = reduced.almanac;

  for (double t = 2446781.25; t < 2447178.5; t += 13.7) {
    SCOPED_TRACE(testing::Message() << "TDT " << t);
    std::ostringstream typed;
    typed.precision(12);
    typed << t << "\nM\n";
    const std::vector<std::string> lines = table_lines(run_daily(typed.str()).records);
    ASSERT_EQ(lines.size(), 9u);
    const auto sun_line = std::find_if(
        lines.begin(), lines.end(), [](const std::string& r) { return r.substr(1, 3) == "SUN"; });
    ASSERT_NE(sun_line, lines.end());
    const reference::V sun = apparent_direction(almanac, t, Body::sun);

    for (const std::string& line : lines) {
      const std::string name = line.substr(1, 8);
      if (name == "SUN     ") continue;
      SCOPED_TRACE(name);
      const Body body = bodies.at(name);
      double distance = 0.0;
      const reference::V p = apparent_direction(almanac, t, body, &distance);
      const double elongation = reference::angle(p, sun) / kDeg;
      double ha = (std::atan2(sun[1], sun[0]) - std::atan2(p[1], p[0])) / kDeg / 15.0;
      if (ha > 12.0) ha -= 24.0;
      if (ha < -12.0) ha += 24.0;
      EXPECT_LE(std::fabs(field(line, 57, 60) - elongation), 0.5 + 1e-9);
      EXPECT_LE(std::fabs(hours_minutes(line.substr(44, 8)) - ha), 0.5 / 60.0 + 1e-9);
      const char letter = line[55];
      if (std::round(elongation) >= 10.0 && std::round(elongation) < 180.0) {
        EXPECT_EQ(letter, ha < 0.0 ? 'E' : 'W');
      }
      EXPECT_NEAR(field(line, 35, 41), distance, 0.5e-4 + 1e-12);

      bool ok = false;
      const PhysicalEphemeris x = reference::physical(almanac, t, body_index(body), ok);
      ASSERT_TRUE(ok);
      EXPECT_LE(std::fabs(field(line, 77, 79) - 100.0 * x.illuminated_fraction), 0.5 + 1e-6);
      if (body != Body::moon) {
        EXPECT_LE(std::fabs(field(line, 65, 68) - x.magnitude), 0.05 + 1e-6);
        EXPECT_LE(std::fabs(field(line, 72, 73) - x.equatorial_diameter), 0.5 + 1e-6);
      }
    }
  }
}

}  // namespace
}  // namespace zenv87
