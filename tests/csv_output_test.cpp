// Tables written as CSV files beside the screen (--csv DIR): the screen is the same as without
// the option, every table line has its row, each value of which rounds to the text shown, each
// table is a file of its own, and no field holds a value that the screen does not show.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/table_columns.h"
#include "console/text_format.h"
#include "main/csv_tables.h"
#include "tests/catalog_fixtures.h"
#include "tests/program_runner.h"

namespace zenv87 {
namespace {

using program_test::CommandRun;
using program_test::file_text;

constexpr double kPi = 3.141592653589793;

// Returns the pieces between occurrences of `end`, without it. Text after the last one is added
// only when it is not empty, so a file ending in a line break gives no extra line. fields()
// appends a comma for this reason: "a," becomes "a,,", which yields "a" and an empty last field
// instead of losing it.
std::vector<std::string> split_lines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t p = text.find(end); p != std::string::npos; p = text.find(end, start)) {
    lines.push_back(text.substr(start, p - start));
    start = p + end.size();
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// A folder name of its own for each test process (CTest runs the tests side by side); nothing
// is there until a run creates it.
struct CsvFolder {
  explicit CsvFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() /
             ("zenv87_" + name + "_" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path);
  }
  ~CsvFolder() { std::filesystem::remove_all(path); }
  CsvFolder(const CsvFolder&) = delete;
  CsvFolder& operator=(const CsvFolder&) = delete;

  // The names of the files in the folder, in order.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> rows(const std::string& file) const;

  std::filesystem::path path;
};

// The fields of a CSV row without quoted fields (the rows of these tables have none).
std::vector<std::string> fields(const std::string& row) { return split_lines(row + ",", ","); }

std::vector<std::string> CsvFolder::rows(const std::string& file) const {
  return split_lines(file_text((path / file).string()), "\r\n");
}

const std::string kExe = std::string("'") + ZENV87_EXECUTABLE + "'";

// Runs the almanac on `script` with --csv into the folder `path`.
CommandRun run_with_csv(const std::string& path, const std::string& script) {
  return program_test::run_shell(kExe + " --csv '" + path + "'", script);
}
CommandRun run_with_csv(const CsvFolder& folder, const std::string& script) {
  return run_with_csv(folder.path.string(), script);
}

// The shell command that runs the almanac with --csv into `folder`, its files allowed to grow
// to `blocks` of 512 bytes, its screen through a pipe, and the files of `run` ("in" for the
// script; "out", "err" and "status" written).
std::string run_with_file_size_limit(int blocks, const std::string& folder,
                                     const std::string& run) {
  std::string line = "{ sh -c 'ulimit -f " + std::to_string(blocks);
  line += R"(; exec "$0" --csv "$1"' )";
  line += kExe + " '" + folder + "' < '" + run + "in' 2> '";
  line += run + "err'; echo $? > '";
  line += run + "status'; } | cat > '";
  line += run + "out'";
  return line;
}

// The screen text a field of a row must show on its line, or nothing to compare.
using ShownCheck =
    std::function<std::optional<std::string>(const std::string& field, const std::string& line)>;

// How a CSV value is shown: the screen text it must round to, at its screen column (0-based).
struct ShownValue {
  // For values whose screen text follows from the number alone. An empty field gives nothing to
  // compare, and a field that is not empty has to be readable by std::stod.
  ShownValue(std::string n, std::size_t a, std::function<std::string(double)> number)
      : name(std::move(n)),
        at(a),
        check([number = std::move(number)](const std::string& field, const std::string&) {
          return field.empty() ? std::nullopt : std::optional(number(std::stod(field)));
        }) {}
  // For checks that also need the screen line or treat an empty field specially. std::function
  // accepts only callables that fit its signature, so the parameters of the lambda passed in
  // select the constructor.
  ShownValue(std::string n, std::size_t a, ShownCheck c)
      : name(std::move(n)), at(a), check(std::move(c)) {}
  std::string name;
  std::size_t at;
  ShownCheck check;
};

// One table to check: the input that produces it, the pattern that finds its lines on the screen,
// the fields that are the same in every row, and the value columns. The order of `values` is the
// order of the CSV columns, because the expected header is built from it.
struct TableCase {
  std::string script;
  std::string line_pattern;  // the screen lines of the table match it (a regular expression)
  std::string command, table;
  std::optional<std::string> object;  // none: the name at `object_at` on each line
  std::string scale;
  std::vector<ShownValue> values;
  // How the row's instant shows on the line: the Julian date beginning it.
  std::optional<ShownValue> jd =
      ShownValue("jd", 0, [](double julian_date) { return format_fixed(julian_date, 13, 5); });
  std::size_t object_at = 0;  // where the name begins on a line
};

// Runs the almanac on the case's script (of one table) without and with --csv, and checks the
// screens are the same and that the rows of the table's file, in order, hold each screen line's
// instant and values.
void expect_rows_match_screen(const TableCase& c) {
  const CsvFolder folder("rows");
  const CommandRun plain = program_test::run_shell(kExe, c.script);
  const CommandRun with_csv = run_with_csv(folder, c.script);
  ASSERT_EQ(with_csv.status, 0) << with_csv.err;
  EXPECT_EQ(with_csv.out, plain.out) << "the screen changed with --csv";
  EXPECT_EQ(with_csv.err, "");

  std::vector<std::string> lines;
  const std::regex pattern(c.line_pattern);
  for (const std::string& line : split_lines(plain.out, "\n")) {
    if (std::regex_search(line, pattern)) lines.push_back(line);
  }
  const std::vector<std::string> files = folder.files();
  ASSERT_EQ(files.size(), 1u);
  const std::vector<std::string> rows = folder.rows(files[0]);
  ASSERT_FALSE(lines.empty());
  ASSERT_EQ(rows.size(), lines.size() + 1);
  std::string header = "command,table,object,jd,time_scale";
  for (const ShownValue& v : c.values) header += "," + v.name;
  EXPECT_EQ(rows[0], header);
  const auto expect_shown = [](const ShownValue& v, const std::string& field,
                               const std::string& line) {
    const std::optional<std::string> shown = v.check(field, line);
    if (!shown) return;
    EXPECT_EQ(*shown, line.substr(v.at, shown->size())) << v.name << " " << field << " on\n"
                                                        << line;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> f = fields(rows[i + 1]);
    ASSERT_EQ(f.size(), 5 + c.values.size()) << rows[i + 1];
    EXPECT_EQ(f[0], c.command);
    EXPECT_EQ(f[1], c.table);
    const std::string start = lines[i].substr(c.object_at, 8);
    const std::string name = start.substr(0, start.find_last_not_of(' ') + 1);
    EXPECT_EQ(f[2], c.object.value_or(name));
    EXPECT_EQ(f[4], c.scale);
    if (c.jd) expect_shown(*c.jd, f[3], lines[i]);
    for (std::size_t k = 0; k < c.values.size(); ++k) {
      expect_shown(c.values[k], f[5 + k], lines[i]);
    }
  }
}

// Texts of CSV values in hours, degrees and plain numbers, as the screen forms them.
std::function<std::string(double)> hours(int decimals, int width) {
  // Captured by value, since the returned function outlives the parameters.
  return [=](double h) {
    return format_sexagesimal(
        h, {SexagesimalUnit::hours_as_time, SignStyle::within_turn, 2,
            static_cast<std::int16_t>(decimals), static_cast<std::int16_t>(width)});
  };
}
// Takes the width first and then the decimals, the reverse of hours().
std::function<std::string(double)> fixed(int width, int decimals) {
  return [=](double x) { return format_fixed(x, width, decimals); };
}
// Degrees shown as an arc of radians with `sign_style`.
std::function<std::string(double)> arc(SignStyle sign) {
  // The CSV holds degrees while this format takes radians, hence the factor: 90 degrees is passed
  // on as about 1.5708.
  return [=](double degrees) {
    return format_sexagesimal(degrees * kPi / 180.0,
                              {SexagesimalUnit::radians_as_arc, sign, 3, 1, 14});
  };
}

TEST(CsvOutput, SiderealTimesRowsRoundToTheScreen) {
  expect_rows_match_screen({"3\n2446800.5\n0.4\n12\n-75.5\nC\nQ\n",
                            "^2446",
                            "sidereal_times",
                            "sidereal_times",
                            "",
                            "UT",
                            {{"gast_hours", 36, hours(4, 14)},
                             {"gmst_hours", 51, hours(4, 13)},
                             {"last_hours", 65, hours(4, 14)}}});
}

TEST(CsvOutput, PositionRowsRoundToTheScreen) {
  const std::vector<ShownValue> place = {
      {"ra_hours", 36, hours(3, 14)},
      {"dec_degrees", 51,
       [](double d) {
         return format_sexagesimal(
             d, {SexagesimalUnit::degrees_as_arc, SignStyle::plus_minus, 3, 2, 14});
       }},
  };
  // Only the rows of a body carry a distance. MARS is checked with this longer list and the star
  // SIRIUS with `place`, so a distance column in the star's table would fail the header check.
  std::vector<ShownValue> body_place = place;
  body_place.push_back({"distance_au", 65, fixed(12, 7)});
  const TableCase cases[] = {
      {"1\n1\nMARS\n2446900.25\n7.5\n6\nQ\n", "^2446", "position", "apparent", "MARS", "TDT",
       body_place},
      {"1\n2\nSIRIUS\n870301\n10\n3\nQ\n", "^2446", "position", "astrometric", "SIRIUS", "TDT",
       place},
      {"1\n3\nVENUS\n2446800\n30\n5\nQ\n",
       "^2446",
       "position",
       "heliocentric",
       "VENUS",
       "TDB",
       {{"longitude_degrees", 36, arc(SignStyle::within_turn)},
        {"latitude_degrees", 51, arc(SignStyle::plus_minus)},
        {"distance_au", 65, fixed(12, 7)}}},
      {"1\n4\nSUN\n2446800\n30\n5\nQ\n",
       "^2446",
       "position",
       "barycentric",
       "SUN",
       "TDB",
       {{"x_au", 35, fixed(14, 7)}, {"y_au", 49, fixed(14, 7)}, {"z_au", 63, fixed(14, 7)}}},
  };
  for (const TableCase& c : cases) {
    // Failures are reported from inside the shared function, so the script is needed to tell which
    // case failed.
    SCOPED_TRACE(c.script);
    expect_rows_match_screen(c);
  }
}

TEST(CsvOutput, PhysicalEphemerisRowsRoundToTheScreen) {
  const auto whole = [](double degrees) { return format_fixed(std::round(degrees), 4, 0); };
  // The columns adjoin, each beginning where the one before it ends: 29 + 7 = 36, and so on to 64
  // + 4 = 68 and 68 + 7 = 75. A changed width therefore moves every column after it.
  const std::vector<ShownValue> rotation = {
      {"sub_earth_longitude_degrees", 29, fixed(7, 2)},
      {"sub_earth_latitude_degrees", 36, fixed(7, 2)},
      {"sub_solar_longitude_degrees", 43, fixed(7, 2)},
      {"sub_solar_latitude_degrees", 50, fixed(7, 2)},
      {"sub_solar_distance_arcsec", 57, fixed(7, 2)},
      {"sub_solar_position_angle_degrees", 64, whole},
      {"pole_distance_arcsec", 68, fixed(7, 2)},
      {"pole_position_angle_degrees", 75, whole},
  };
  // The illumination table has two layouts. The Moon's has four values, and the planet's adds
  // light time, magnitude and surface brightness and places the shared columns elsewhere, so each
  // needs its own list.
  const TableCase cases[] = {
      {"2\nMARS\n2446900.25\n7.5\n6\nR\nQ\n", "^2446", "physical_ephemeris", "rotation", "MARS",
       "TDT", rotation},
      {"2\nMOON\n2446900.25\n0.5\n6\nI\nQ\n",
       "^2446",
       "physical_ephemeris",
       "illumination",
       "MOON",
       "TDT",
       {{"diameter_arcsec", 36, fixed(10, 2)},
        {"illuminated_fraction", 46, fixed(7, 3)},
        {"phase_angle_degrees", 53, fixed(7, 1)},
        {"defect_arcsec", 60, fixed(9, 2)}}},
      {"2\nJUPITER\n2446900.25\n7.5\n6\nI\nQ\n",
       "^2446",
       "physical_ephemeris",
       "illumination",
       "JUPITER",
       "TDT",
       {{"light_time_minutes", 35, fixed(7, 2)},
        {"magnitude", 42, fixed(5, 1)},
        {"surface_brightness_mag_per_square_arcsec", 47, fixed(4, 1)},
        {"diameter_arcsec", 51, fixed(6, 2)},
        {"illuminated_fraction", 57, fixed(6, 3)},
        {"phase_angle_degrees", 63, fixed(6, 1)},
        {"defect_arcsec", 69, fixed(6, 2)}}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.script);
    expect_rows_match_screen(c);
  }
}

// A text of degrees and minutes with tenths in `style`, as navigation and the daily
// configuration show it.
std::function<std::string(double)> degrees_minutes(DegreesMinutesStyle style) {
  return [=](double degrees) { return format_degrees_minutes(degrees, style, 8); };
}
std::function<std::string(double)> whole(int width) {
  return [=](double x) { return format_fixed(std::round(x), width, 0); };
}

TEST(CsvOutput, NavigationRowsRoundToTheScreen) {
  // Corrections are empty fields where the screen shows dashes (below the horizon).
  // The bar of the heading is written over the refraction's second column.
  const auto correction = [](std::string name, std::size_t at, bool bar = false) {
    return ShownValue(std::move(name), at,
                      [bar](const std::string& field, const std::string& line) {
                        if (field.empty()) {
                          if (line.size() < 50) return std::optional<std::string>();  // ARIES
                          return std::optional<std::string>("    ---");
                        }
                        std::string text = format_fixed(std::stod(field), 7, 1);
                        if (bar) text[1] = '|';
                        return std::optional(text);
                      });
  };
  const std::vector<ShownValue> values = {
      {"gha_degrees", 11, degrees_minutes(DegreesMinutesStyle::within_turn)},
      {"dec_degrees", 22, degrees_minutes(DegreesMinutesStyle::north_south)},
      {"hc_degrees", 33, degrees_minutes(DegreesMinutesStyle::plus_minus)},
      {"zn_degrees", 44, fixed(5, 1)},
      correction("refraction_arcmin", 50, true),
      correction("semidiameter_arcmin", 57),
      correction("parallax_arcmin", 64),
      correction("sum_arcmin", 71)};
  for (const char* script :
       {"6\nALL\n870315.00\n-75\n40\nQ\n", "6\nMOON\n870315.18\n-75\n40\nQ\n"}) {
    SCOPED_TRACE(script);
    expect_rows_match_screen({script, R"(^[A-Z][^ ]* +\d+ \d\d\.\d)", "navigation", "navigation",
                              std::nullopt, "UT", values, std::nullopt});
  }
}

TEST(CsvOutput, DailyConfigurationRowsRoundToTheScreen) {
  const std::vector<ShownValue> values = {
      {"ra_hours", 11, hours(0, 8)},
      {"dec_degrees", 22, degrees_minutes(DegreesMinutesStyle::plus_minus)},
      {"distance_au", 33, fixed(7, 4)},
      {"ha_difference_hours", 43,
       [](double h) {
         return format_sexagesimal(
             h, {SexagesimalUnit::hours_as_time, SignStyle::plus_minus, 2, -1, 8});
       }},
      {"direction", 54,
       [](const std::string& field, const std::string& line) {
         if (line.size() < 50) return std::optional<std::string>();  // the Sun
         return std::optional<std::string>(field.empty() ? " " : field);
       }},
      {"elongation_degrees", 55, whole(4)},
      {"magnitude", 63, fixed(4, 1)},
      {"diameter_arcsec", 70,
       [](const std::string& field, const std::string& line) {
         // The Moon's phase is written over its diameter.
         if (field.empty() || line.find('(') != std::string::npos) {
           return std::optional<std::string>();
         }
         return std::optional(whole(2)(std::stod(field)));
       }},
      {"illuminated_percent", 75, whole(3)},
      {"moon_phase", 61, [](const std::string& field, const std::string& line) {
         // The word shown, without the parentheses around it.
         EXPECT_EQ(field.empty(), line.find('(') == std::string::npos) << line;
         if (!field.empty()) {
           EXPECT_EQ(field.find_first_of("() "), field.find(' ')) << field;
           EXPECT_NE(line.find("(" + field + ")", 61), std::string::npos) << line;
         }
         return std::optional<std::string>();
       }}};
  for (const char* script : {"7\n870329.12\nQ\n", "7\n871216\nQ\n"}) {
    SCOPED_TRACE(script);
    expect_rows_match_screen({script, R"(^[A-Z]+ +\d+ \d\d \d\d   )", "daily_configuration",
                              "configuration", std::nullopt, "TDT", values, std::nullopt});
  }
}

TEST(CsvOutput, RiseSetAndTransitRowsRoundToTheScreen) {
  struct Place {
    std::string script, object;
    double zone;  // hours east of Greenwich of the zone times
  };
  const Place places[] = {{"5\nSUN\n870101\n10\n-75\n40\nQ\n", "SUN", -5.0},
                          // An eastern place: a first line of the previous transit alone.
                          {"5\nMOON\n870101\n30\n139.7\n35.7\nQ\n", "MOON", 9.0},
                          {"5\nSUN\n870610\n5\n20\n75\nQ\n", "SUN", 1.0},
                          {"5\nSUN\n871210\n5\n20\n75\nQ\n", "SUN", 1.0},
                          {"5\nSIRIUS\n870101\n5\n-170\n-60\nQ\n", "SIRIUS", -11.0}};
  for (const Place& place : places) {
    SCOPED_TRACE(place.script);
    // A time as a TDT Julian date shows as the zone time of day (after the day's flag).
    const auto time = [zone = place.zone](std::string name, std::size_t at) {
      return ShownValue(std::move(name), at, [zone](double jd) {
        const double x = jd + 0.5 + zone / 24.0;
        return format_sexagesimal((x - std::floor(x)) * 24.0, kRiseSetTime);
      });
    };
    const auto status = [](std::string name, std::size_t at) {
      return ShownValue(std::move(name), at, [](const std::string& field, const std::string&) {
        if (field == "below_horizon_all_day") return std::optional<std::string>(" -- --");
        if (field == "above_horizon_all_day") return std::optional<std::string>(" ** **");
        return std::optional<std::string>();
      });
    };
    const std::vector<ShownValue> values = {
        time("rise_jd", 42),
        status("rise_status", 41),
        {"rise_azimuth_degrees", 49, whole(3)},
        time("transit_jd", 55),
        {"transit_side", 62,
         [](const std::string& field, const std::string&) {
           if (field.empty()) return std::optional<std::string>();
           return std::optional<std::string>(field == "north" ? "n" : "s");
         }},
        {"transit_altitude_degrees", 63,
         [](const std::string& field, const std::string& line) {
           if (!field.empty()) return std::optional(whole(2)(std::stod(field)));
           return line.size() < 50 ? std::optional<std::string>()
                                   : std::optional<std::string>("--");
         }},
        time("set_jd", 68),
        status("set_status", 67),
        {"set_azimuth_degrees", 75, whole(3)}};
    // The lines of days (an eastern place's first line, of the previous transit alone, has no
    // row).
    expect_rows_match_screen(
        {place.script, R"(^\d{4} [A-Z][a-z]{2} [ \d]\d  244.{40})", "rise_set_transit",
         "rise_set_transit", place.object, "TDT", values,
         ShownValue("jd", 13, [](double jd) { return format_fixed(jd, 14, 6); })});
  }
}

TEST(CsvOutput, CatalogListingRowsRoundToTheScreen) {
  // A name is shown padded to 8 characters and written without the padding.
  const auto name = [](std::string column, std::size_t at) {
    // The name may have at most 8 characters: the subtraction is unsigned and would wrap to a huge
    // count for a longer one.
    return ShownValue(std::move(column), at, [](const std::string& field, const std::string&) {
      return std::optional(field + std::string(8 - field.size(), ' '));
    });
  };
  // The first name is not in this list because it is the row's object, read at `object_at`. The
  // places follow from the line: 5 columns of number and 3 blanks lead to 8, then 8 + 8 + 3 = 19
  // and 19 + 8 + 3 = 30.
  const std::vector<ShownValue> values = {
      {"number", 0, whole(5)},
      name("name_2", 19),
      name("name_3", 30),
      {"ra_hours", 38, hours(4, 16)},
      {"dec_degrees", 54, [](double d) {
         return format_sexagesimal(
             d, {SexagesimalUnit::degrees_as_arc, SignStyle::plus_minus, 2, 3, 16});
       }}};
  for (const char* script : {"4\n1\nY\nQ\n", "4\n4\nY\nQ\n"}) {
    SCOPED_TRACE(script);
    TableCase c{script,
                R"(^ +\d+ {3}.{8} {3}.{8} {3})",
                "catalog_definition",
                "catalog",
                std::nullopt,
                "TDT",
                values};
    // These lines begin with the number, so the default of 0 would take that for the name.
    c.object_at = 8;
    // The lines show no Julian date, so the check tests the field itself and returns nothing to
    // compare; its column 0 is not used.
    c.jd = ShownValue("jd", 0, [](const std::string& field, const std::string&) {
      EXPECT_EQ(field, "2451545");  // the places are for J2000.0
      return std::optional<std::string>();
    });
    expect_rows_match_screen(c);
  }
}

// An eastern place's first line, the previous Greenwich transit alone, is the screen's only.
TEST(CsvOutput, RiseSetWritesNoRowForTheLineOfThePreviousTransit) {
  const CsvFolder folder("previous_transit");
  const CommandRun r = run_with_csv(folder, "5\nMOON\n870101\n3\n139.7\n35.7\nQ\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n1987 Jan  1  2446797.066046  13 35 06.3\n"), std::string::npos) << r.out;
  const std::vector<std::string> rows = folder.rows("001-rise-set-transit-moon.csv");
  ASSERT_EQ(rows.size(), 4u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_TRUE(rows[i].find(",crossing,") != std::string::npos) << rows[i];
  }
}

// A table is what the screen shows from its first line to the options prompt; Continue goes on
// in the same file, New input and every other table begin the next one, and a table of no line
// has none. Each file has one header row.
TEST(CsvOutput, EachTableIsAFileOfItsOwnNumberedInOrder) {
  const CsvFolder folder("tables");
  const CommandRun r = run_with_csv(
      folder,
      "1\n1\nMARS\n2446800\n1\n2\nC\nN\nSIRIUS\n2446800\n1\n2\nN\nSIRIUS\n2446800\n1\n0\nM\nM\n"
      "3\n2446800\n1\n1\n0\nN\n/\nM\n2\nMARS\n2446800\n1\n1\nR\nM\n"
      "7\n870101\nM\n6\nSIRIUS\n870101\n-75\n40\nN\nALL\n/\nM\n4\n3\nY\nQ\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> expected = {"001-position-apparent-mars.csv",
                                             "002-position-apparent-sirius.csv",
                                             "003-sidereal-times.csv",
                                             "004-sidereal-times.csv",
                                             "005-physical-ephemeris-rotation-mars.csv",
                                             "006-daily-configuration.csv",
                                             "007-navigation-sirius.csv",
                                             "008-navigation-all.csv",
                                             "009-catalog-definition-radio1-cat.csv"};
  ASSERT_EQ(folder.files(), expected);
  // Rows with the header: Continue's two more lines in the first file; New input with the
  // values kept; the Sun not listed below -12 degrees; the radio sources' catalog.
  const std::size_t rows[] = {5, 3, 2, 2, 2, 10, 3, 32, 3415};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::vector<std::string> lines = folder.rows(expected[i]);
    ASSERT_FALSE(lines.empty()) << expected[i];
    EXPECT_TRUE(lines[0].starts_with("command,table,object,jd,time_scale,")) << expected[i];
    for (std::size_t k = 1; k < lines.size(); ++k) {
      EXPECT_FALSE(lines[k].starts_with("command,")) << expected[i] << " row " << k;
    }
    EXPECT_EQ(lines.size(), rows[i]) << expected[i];
  }
  EXPECT_EQ(folder.rows(expected[0])[0],
            "command,table,object,jd,time_scale,ra_hours,dec_degrees,distance_au");
  EXPECT_EQ(folder.rows(expected[1])[0], "command,table,object,jd,time_scale,ra_hours,dec_degrees");
}

// The folder is taken or refused before the banner: a folder of the almanac's files is taken
// and loses its earlier tables; anything else in it, or a path that is no folder, is refused at
// once (nothing is opened, so a FIFO without a reader blocks nothing).
TEST(CsvOutput, AFolderOfOtherFilesIsRefusedBeforeTheAlmanacStarts) {
  const CsvFolder folder("refused");
  ASSERT_EQ(run_with_csv(folder, "3\n/\nN\n/\nQ\n").status, 0);
  ASSERT_EQ(folder.files().size(), 2u);
  const CommandRun again = run_with_csv(folder, "7\n870101\nQ\n");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(folder.files(), std::vector<std::string>{"001-daily-configuration.csv"});

  const std::string shown = "'" + folder.path.string() + "'";
  struct Case {
    const char* name;   // made in the folder
    const char* shell;  // how, with the name as $1
  };
  const Case cases[] = {{"notes.txt", "echo mine > \"$1\""},
                        {"002-sidereal-times.csv", "mkfifo \"$1\""},
                        {"003-sidereal-times.csv", "ln -s /dev/zero \"$1\""}};
  for (const Case& c : cases) {
    const std::string made = (folder.path / c.name).string();
    ASSERT_EQ(std::system(("sh -c '" + std::string(c.shell) + "' sh '" + made + "'").c_str()), 0);
    const CommandRun r = run_with_csv(folder, "Q\n");
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err, "zenv87: cannot write into folder " + shown + ": it holds '" + c.name +
                         "', which the almanac did not write\n");
    std::filesystem::remove(made);
  }
  EXPECT_EQ(folder.files(), std::vector<std::string>{"001-daily-configuration.csv"});

  const std::string fifo = (folder.path / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, (folder.path / "001-daily-configuration.csv").string()}) {
    const CommandRun r = run_with_csv(path, "Q\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "zenv87: '" + path + "' is not a folder\n");
  }
  const CommandRun no_folder = program_test::run_shell(kExe + " --csv", "Q\n");
  EXPECT_EQ(no_folder.status, 2);
  EXPECT_TRUE(no_folder.err.starts_with("zenv87: option '--csv' requires an argument\n"));
}

// A file that cannot be written ends the run at the row that fails: the write error of a long
// table is found while the table runs, that of a short one before its options prompt, with the
// message and status 1; the screen is complete up to the failed row's line. The almanac's files
// may not grow (ulimit -f, in blocks of 512 bytes); the screen goes through a pipe.
TEST(CsvOutput, AWriteErrorEndsTheRunAtTheRowThatFails) {
  struct Case {
    int blocks;  // the size a file may grow to
    std::string script;
    std::size_t table_lines;  // lines of the whole table
    bool during_table;        // the failure found before the table's last line
  };
  const Case cases[] = {{32, "1\n1\nMOON\n2446780\n0.039\n9000\nQ\n", 9000, true},
                        {2, "1\n1\nMOON\n2446780\n1\n20\nQ\n", 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const CsvFolder folder("full");
    const std::string run = folder.path.string() + ".";
    std::ofstream(run + "in", std::ios::binary) << c.script;
    const std::string line = run_with_file_size_limit(c.blocks, folder.path.string(), run);
    ASSERT_EQ(std::system(line.c_str()), 0);
    const std::string screen = file_text(run + "out");
    const std::string message = file_text(run + "err");
    const std::string status = file_text(run + "status");
    for (const char* part : {"in", "out", "err", "status"}) std::remove((run + part).c_str());

    const std::string path = (folder.path / "001-position-apparent-moon.csv").string();
    EXPECT_EQ(status, "1\n");
    EXPECT_EQ(message, "zenv87: cannot write '" + path + "': File too large\n");
    const std::vector<std::string> lines = split_lines(screen, "\n");
    std::size_t table_lines = 0;
    for (const std::string& l : lines) table_lines += l.starts_with("2446") ? 1 : 0;
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(screen.ends_with("\n"));
    EXPECT_TRUE(lines.back().starts_with("2446")) << lines.back();  // the failed row's line
    EXPECT_EQ(screen.find("Options:  Continue"), std::string::npos);
    if (c.during_table) {
      EXPECT_LT(table_lines, c.table_lines);
    } else {
      EXPECT_EQ(table_lines, c.table_lines);
    }
    // What reached the file is a beginning of the rows of lines shown.
    EXPECT_LE(split_lines(file_text(path), "\r\n").size(), table_lines + 1);
  }
}

// Where the screen shows asterisks (a value beyond its field) the field is empty, and only
// there; no field holds a value that is not finite. Dates, places and catalog stars far beyond
// any real one.
TEST(CsvOutput, AFieldIsEmptyWhereTheScreenShowsAsterisks) {
  struct Field {
    const char* name;
    std::size_t at, width;  // of its text on the screen line
  };
  struct Case {
    std::string script;
    std::string line_pattern;  // the table lines on the screen
    std::vector<Field> fields;
    bool asterisks;  // whether the screen shows asterisks in one field at least
  };
  const std::vector<Field> sidereal = {
      {"jd", 0, 13}, {"gast_hours", 36, 14}, {"gmst_hours", 51, 13}, {"last_hours", 65, 14}};
  const std::vector<Field> rise_set = {{"transit_jd", 54, 6}, {"transit_altitude_degrees", 63, 2}};
  const std::string rise_set_lines = R"(^\d{4} [A-Z][a-z]{2} [ \d]\d  244.{40})";
  // A longitude of 1e308 is brought into range by whole turns (it is 64 degrees west), and a
  // latitude of 1e308 is refused and the values asked again: no asterisks then, and every field
  // filled.
  const Case cases[] = {
      {"3\n1e300\n1\n2\n0\nQ\n", R"(^(\d{7}\.\d{5} |\*{13}))", sidereal, true},
      {"3\n2446800\n1\n2\n1e308\nQ\n", R"(^(\d{7}\.\d{5} |\*{13}))", sidereal, false},
      {"5\nSUN\n870101\n2\n-75\n1e308\n870101,2,-75,40\nQ\n", rise_set_lines, rise_set, false},
      {"5\nSUN\n870101\n2\n1e308\n40\nQ\n", rise_set_lines, rise_set, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const CsvFolder folder("asterisks");
    const CommandRun r = run_with_csv(folder, c.script);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines;
    const std::regex pattern(c.line_pattern);
    for (const std::string& line : split_lines(r.out, "\n")) {
      if (std::regex_search(line, pattern)) lines.push_back(line);
    }
    const std::vector<std::string> files = folder.files();
    ASSERT_EQ(files.size(), 1u);
    const std::vector<std::string> rows = folder.rows(files[0]);
    ASSERT_EQ(rows.size(), lines.size() + 1);
    const std::vector<std::string> names = fields(rows[0]);
    std::size_t asterisks = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<std::string> row = fields(rows[i + 1]);
      for (const Field& f : c.fields) {
        const auto column = std::find(names.begin(), names.end(), f.name) - names.begin();
        const std::string& field = row.at(static_cast<std::size_t>(column));
        const bool shown = lines[i].substr(f.at, f.width).find('*') == std::string::npos;
        asterisks += shown ? 0 : 1;
        EXPECT_EQ(field.empty(), !shown) << f.name << " " << field << " on\n" << lines[i];
        if (!field.empty()) {
          EXPECT_TRUE(std::isfinite(std::stod(field))) << field;
        }
      }
    }
    EXPECT_EQ(asterisks > 0, c.asterisks);
    EXPECT_FALSE(lines.empty());
  }
}

// A catalog star whose proper motion takes its place beyond any number: Position and Navigation
// refuse its place (no row), and no field holds "nan" or "inf". The catalog file is written
// here, as an older catalog tool would write it (the tool itself refuses such a star now).
TEST(CsvOutput, NoFieldHoldsAValueThatIsNotFinite) {
  const CsvFolder folder("not_finite");
  std::filesystem::create_directories(folder.path / "catalog");
  testing_support::FixtureRecord star;
  star.name_1 = "FAST";
  star.right_ascension = 6.0;
  star.declination = 20.0;
  star.pm_right_ascension = 1e300;
  star.pm_declination = 1e300;
  star.magnitude = 2.0f;
  std::ofstream(folder.path / "catalog" / "PM.CAT", std::ios::binary)
      << testing_support::header_bytes("1", "Fast star") + testing_support::record_bytes(star);
  const std::string csv = (folder.path / "tables").string();
  const CommandRun r = program_test::run_shell(
      "cd '" + (folder.path / "catalog").string() + "' && " + kExe + " --csv '" + csv + "'",
      "4\nPM.CAT\nN\n1\n1\nFAST\n870101\n1\n3\nM\nM\n1\n2\nFAST\n870101\n1\n3\nM\nM\n"
      "6\nFAST\n870101\n-75\n40\nM\nQ\n");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& entry : std::filesystem::directory_iterator(csv)) {
    const std::string text = file_text(entry.path().string());
    for (const char* word : {"nan", "inf", "NAN", "INF"}) {
      EXPECT_EQ(text.find(word), std::string::npos) << entry.path() << "\n" << text;
    }
  }
  // Apparent place, astrometric place, navigation.
  EXPECT_EQ(program_test::count_of(r.out, "\nPlace cannot be computed for this object."), 3u);
}

TEST(CsvOutput, NumbersArePlainDecimalsThatReadBackExactly) {
  for (const double x : {0.0, -0.0, 2446800.5, -1.25e-7, 0.1, 123456789.123456789, -23.5}) {
    const std::string text = csv_number(x);
    EXPECT_EQ(text.find_first_of("eE+"), std::string::npos) << text;
    EXPECT_EQ(std::stod(text), x) << text;
  }
  EXPECT_EQ(csv_number(-0.0), "0");
  EXPECT_EQ(csv_number(-23.5), "-23.5");
  for (const double x : {std::nan(""), HUGE_VAL, -HUGE_VAL}) EXPECT_EQ(csv_number(x), "");
}

constexpr TableColumn kWriterColumns[] = {
    {"a_degrees", 2, FixedColumn{6, 1}},
    {"", 8, TextColumn{}},
    {"b_hours", 10, kRiseSetTime},
    {"c_word", 20, TextColumn{}},
};
constexpr TableIdentity kWriterTable{"position", "apparent", "TDT"};

// One place decides, for every column: a value that is not finite, or whose screen text shows
// asterisks (its own text or the one the cell gives), is an empty field; a word is written as
// it is. The row's instant follows the same rule in the date columns' Julian date.
TEST(CsvWriter, AFieldIsEmptyWhereTheValueIsNotShown) {
  struct Case {
    double jd;
    std::vector<TableCell> cells;
    const char* row;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {2446800.5,
       {number_cell(12.25), text_cell("x"), number_cell(1.5), text_cell("(NEW)", "NEW")},
       "position,apparent,MARS,2446800.5,TDT,12.25,1.5,NEW"},
      {2446800.5,
       {number_cell(1e6), text_cell("x"), number_cell(nan), text_cell("", "")},
       "position,apparent,MARS,2446800.5,TDT,,,"},
      {1e300,
       {number_cell(HUGE_VAL), text_cell("x"), number_cell(2.0, "?*****"), TableCell{}},
       "position,apparent,MARS,,TDT,,,"},
      {nan,
       {number_cell(-999.0), text_cell("x"), number_cell(-HUGE_VAL)},
       "position,apparent,MARS,,TDT,-999,,"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    CsvWriter writer(out, "t.csv");
    writer.write_row(kWriterTable, "MARS    ", c.jd, kWriterColumns, c.cells);
    writer.finish();
    EXPECT_EQ(out.str(), std::string("command,table,object,jd,time_scale,a_degrees,b_hours,c_word"
                                     "\r\n") +
                             c.row + "\r\n");
  }
}

// The files of the tables: a table's rows are in its file once flushed (before an options
// prompt), a row of other columns begins another file with its own header, and a table of no
// row makes none.
TEST(CsvTables, EachTableAFileAndEachFileOneHeader) {
  const CsvFolder folder("tables_unit");
  constexpr TableColumn kFewer[] = {{"a_degrees", 2, FixedColumn{6, 1}}};
  const TableCell cells[] = {number_cell(1.0), text_cell("x"), number_cell(2.0), text_cell("w")};
  const std::string header = "command,table,object,jd,time_scale,a_degrees,b_hours,c_word";
  const std::string row = "position,apparent,MARS,2446800,TDT,1,2,w";
  {
    CsvTables tables(folder.path.string());
    tables.begin_table("MARS");
    tables.write_row(kWriterTable, "MARS", 2446800.0, kWriterColumns, cells, {}, false);
    tables.write_row(kWriterTable, "MARS", 2446800.0, kWriterColumns, cells, {}, false);
    tables.flush();
    EXPECT_EQ(folder.rows("001-position-apparent-mars.csv"),
              (std::vector<std::string>{header, row, row}));
    tables.write_row(kWriterTable, "MARS", 2446800.0, kFewer, cells, {}, false);
    tables.end_table();
    tables.begin_table("");
    tables.end_table();
  }
  EXPECT_EQ(folder.files(), (std::vector<std::string>{"001-position-apparent-mars.csv",
                                                      "002-position-apparent-mars.csv"}));
  EXPECT_EQ(folder.rows("002-position-apparent-mars.csv"),
            (std::vector<std::string>{"command,table,object,jd,time_scale,a_degrees",
                                      "position,apparent,MARS,2446800,TDT,1"}));
}

// A stream that takes `room` bytes and fails at the first byte beyond them, as a full disk.
class FillingStream : public std::streambuf {
 public:
  explicit FillingStream(std::size_t room) : room_(room) {}
  std::string text;

 protected:
  int_type overflow(int_type c) override {
    if (text.size() >= room_) {
      errno = ENOSPC;
      return traits_type::eof();
    }
    text += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t room_;
};

// The failure is found at the row whose bytes do not all fit, with the stream's cause; the rows
// before it are whole.
TEST(CsvWriter, AStreamThatFailsIsFoundAtTheRowThatFails) {
  const TableCell cells[] = {number_cell(1.0), text_cell("x"), number_cell(2.0), text_cell("w")};
  const std::string header = "command,table,object,jd,time_scale,a_degrees,b_hours,c_word\r\n";
  const std::string row = "position,apparent,MARS,2446800,TDT,1,2,w\r\n";
  for (const std::size_t rows_that_fit : {0u, 1u, 5u}) {
    FillingStream stream(header.size() + rows_that_fit * row.size() + row.size() / 2);
    std::ostream out(&stream);
    CsvWriter writer(out, "dir/001-position-apparent-mars.csv");
    std::size_t written = 0;
    try {
      for (; written < 10; ++written) {
        writer.write_row(kWriterTable, "MARS", 2446800.0, kWriterColumns, cells);
      }
      ADD_FAILURE() << "no failure reported";
    } catch (const CsvWriteError& failure) {
      EXPECT_EQ(failure.path, "dir/001-position-apparent-mars.csv");
      EXPECT_EQ(failure.error, ENOSPC);
    }
    EXPECT_EQ(written, rows_that_fit);
    EXPECT_TRUE(stream.text.starts_with(header));
    std::string whole = header;
    for (std::size_t k = 0; k < rows_that_fit; ++k) whole += row;
    EXPECT_TRUE(stream.text.starts_with(whole));
  }
}

}  // namespace
}  // namespace zenv87
