// Tables written as CSV beside the screen (--csv FILE): the screen is the same as without the
// option, and every table line has its row, each value of which rounds to the text shown.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/table_columns.h"
#include "console/text_format.h"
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

// A file name of its own for each test process (CTest runs the tests side by side).
std::string temporary_csv(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("zenv87_" + name + "_" + std::to_string(getpid()) + ".csv");
}

// The fields of a CSV row without quoted fields (the rows of these tables have none).
std::vector<std::string> fields(const std::string& row) { return split_lines(row + ",", ","); }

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

// Runs the almanac on the case's script without and with --csv, and checks the screens are the
// same and that the rows, in order, hold each screen line's instant and values.
void expect_rows_match_screen(const TableCase& c) {
  const std::string path = temporary_csv("rows");
  const std::string exe = std::string("'") + ZENV87_EXECUTABLE + "'";
  const CommandRun plain = program_test::run_shell(exe, c.script);
  // The same script runs twice, so whatever differs between the two screens comes from the option.
  const CommandRun with_csv = program_test::run_shell(exe + " --csv '" + path + "'", c.script);
  ASSERT_EQ(with_csv.status, 0) << with_csv.err;
  EXPECT_EQ(with_csv.out, plain.out) << "the screen changed with --csv";
  EXPECT_EQ(with_csv.err, "");

  std::vector<std::string> lines;
  const std::regex pattern(c.line_pattern);
  for (const std::string& line : split_lines(plain.out, "\n")) {
    if (std::regex_search(line, pattern)) lines.push_back(line);
  }
  std::vector<std::string> rows = split_lines(file_text(path), "\r\n");
  // Removed as soon as it is read, so that a failing ASSERT below does not leave the file behind.
  std::remove(path.c_str());
  // Without this check a pattern that matches no line would agree with a file holding only a
  // header, and the test would pass without comparing anything.
  ASSERT_FALSE(lines.empty());
  // One header and one row for each line. The loop below relies on it when it pairs lines[i] with
  // rows[i + 1].
  ASSERT_EQ(rows.size(), lines.size() + 1);
  std::string header = "command,table,object,jd,time_scale";
  for (const ShownValue& v : c.values) header += "," + v.name;
  EXPECT_EQ(rows[0], header);
  // Compares just as many characters as the check returns, starting at the value's column. substr
  // throws when that column lies beyond the end of the line, so a check has to return nothing for
  // lines that stop short of it.
  const auto expect_shown = [](const ShownValue& v, const std::string& field,
                               const std::string& line) {
    const std::optional<std::string> shown = v.check(field, line);
    if (!shown) return;
    EXPECT_EQ(*shown, line.substr(v.at, shown->size())) << v.name << " " << field << " on\n"
                                                        << line;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> f = fields(rows[i + 1]);
    // Stops before f[5 + k] could run past the end of a short row.
    ASSERT_EQ(f.size(), 5 + c.values.size()) << rows[i + 1];
    EXPECT_EQ(f[0], c.command);
    EXPECT_EQ(f[1], c.table);
    // The name takes up to eight characters, and its trailing blanks are cut: "SUN     " becomes
    // "SUN". For eight blanks find_last_not_of gives npos, npos + 1 wraps to 0, and the name is
    // empty.
    const std::string start = lines[i].substr(c.object_at, 8);
    const std::string name = start.substr(0, start.find_last_not_of(' ') + 1);
    EXPECT_EQ(f[2], c.object.value_or(name));
    EXPECT_EQ(f[4], c.scale);
    // Tables whose lines show no Julian date pass no check here, and the jd field of their rows is
    // then not compared.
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
std::function<std::string(double)> degrees_minutes(std::int16_t style) {
  return [=](double degrees) { return format_degrees_minutes(degrees, style, 8); };
}
// Rounds before formatting, so that a half goes away from zero: 12.5 becomes 13 and -12.5 becomes
// -13.
std::function<std::string(double)> whole(int width) {
  return [=](double x) { return format_fixed(std::round(x), width, 0); };
}

TEST(CsvOutput, NavigationRowsRoundToTheScreen) {
  // Corrections are empty fields where the screen shows dashes (below the horizon).
  // The bar of the heading is written over the refraction's second column.
  const auto correction = [](std::string name, std::size_t at, bool bar = false) {
    return ShownValue(std::move(name), at,
                      [bar](const std::string& field, const std::string& line) {
                        // An empty field must show as dashes, as wide as a number would be, so a
                        // correction missing from the row but present on the screen fails. A line
                        // shorter than 50 characters ends before the first correction and has
                        // nothing to compare.
                        if (field.empty()) {
                          if (line.size() < 50) return std::optional<std::string>();  // ARIES
                          return std::optional<std::string>("    ---");
                        }
                        std::string text = format_fixed(std::stod(field), 7, 1);
                        // Index 1 of the refraction is screen column 50 + 1 = 51. A value of 1.2,
                        // formed as "    1.2", is expected as " |  1.2".
                        if (bar) text[1] = '|';
                        return std::optional(text);
                      });
  };
  const std::vector<ShownValue> values = {
      {"gha_degrees", 11, degrees_minutes(1)},   {"dec_degrees", 22, degrees_minutes(2)},
      {"hc_degrees", 33, degrees_minutes(3)},    {"zn_degrees", 44, fixed(5, 1)},
      correction("refraction_arcmin", 50, true), correction("semidiameter_arcmin", 57),
      correction("parallax_arcmin", 64),         correction("sum_arcmin", 71)};
  for (const char* script :
       {"6\nALL\n870315.00\n-75\n40\nQ\n", "6\nMOON\n870315.18\n-75\n40\nQ\n"}) {
    SCOPED_TRACE(script);
    // The pattern wants a name of one word followed by degrees and minutes with tenths, which
    // keeps the headings out. The object is left open because with ALL it changes from line to
    // line.
    expect_rows_match_screen({script, R"(^[A-Z][^ ]* +\d+ \d\d\.\d)", "navigation", "navigation",
                              std::nullopt, "UT", values, std::nullopt});
  }
}

TEST(CsvOutput, DailyConfigurationRowsRoundToTheScreen) {
  // Listed in the order of the CSV columns, not of the screen: moon_phase comes last although it
  // is shown from column 61, left of the diameter at 70.
  const std::vector<ShownValue> values = {
      {"ra_hours", 11, hours(0, 8)},
      {"dec_degrees", 22, degrees_minutes(3)},
      {"distance_au", 33, fixed(7, 4)},
      {"ha_difference_hours", 43,
       [](double h) {
         return format_sexagesimal(
             h, {SexagesimalUnit::hours_as_time, SignStyle::plus_minus, 2, -1, 8});
       }},
      {"direction", 54,
       [](const std::string& field, const std::string& line) {
         // On the longer lines an empty direction must show as a blank. It is compared and not
         // skipped, so a letter on the screen without one in the row fails.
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
         // The phase has no fixed column, so this check makes its own comparisons. The row must
         // have a phase exactly when the line has a parenthesis, and the text must occur somewhere
         // from column 61 on.
         EXPECT_EQ(field.empty(), line.find('(') == std::string::npos) << line;
         if (!field.empty()) {
           EXPECT_NE(line.find(field, 61), std::string::npos) << line;
         }
         // Nothing is left for the caller to compare.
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
  // Each zone is the longitude divided by 15 and rounded: 139.7 / 15 = 9.3 gives 9, and -170 / 15
  // = -11.3 gives -11. At latitude 75 the Sun stays up all day in June and down all day in
  // December, which brings in both status texts.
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
        // A Julian day begins at noon, so half a day is added to count from midnight. For jd
        // 2446800.25 and zone -5 the fraction is 0.25 + 0.5 - 5/24 = 0.5417, which times 24 is 13
        // hours.
        const double x = jd + 0.5 + zone / 24.0;
        return format_sexagesimal((x - std::floor(x)) * 24.0, kRiseSetTime);
      });
    };
    // The status stands where the time would be, beginning one column earlier to take in the day's
    // flag. With any other status nothing is compared here, and an empty time field is skipped by
    // time(), so the two checks share the place without conflict.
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
           // The row has the whole word and the screen one letter; anything other than "north" is
           // expected as "s".
           if (field.empty()) return std::optional<std::string>();
           return std::optional<std::string>(field == "north" ? "n" : "s");
         }},
        {"transit_altitude_degrees", 63,
         [](const std::string& field, const std::string& line) {
           // An empty altitude must show as two dashes, unless the line stops before column 50 and
           // so has no transit part.
           if (!field.empty()) return std::optional(whole(2)(std::stod(field)));
           return line.size() < 50 ? std::optional<std::string>()
                                   : std::optional<std::string>("--");
         }},
        time("set_jd", 68),
        status("set_status", 67),
        {"set_azimuth_degrees", 75, whole(3)}};
    // The calendar date fills 11 columns and two blanks follow, so the Julian date begins at
    // column 13. Its 14 characters are seven digits, the point and six decimals.
    expect_rows_match_screen(
        {place.script, R"(^\d{4} [A-Z][a-z]{2} [ \d]\d  244)", "rise_set_transit",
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

TEST(CsvOutput, AHeaderRowBeginsEveryTableWhoseColumnsDiffer) {
  const std::string path = temporary_csv("headers");
  // Mars (with a distance), Sirius (without), Sirius again, then sidereal times.
  const CommandRun r = program_test::run_shell(
      std::string("'") + ZENV87_EXECUTABLE + "' --csv '" + path + "'",
      "1\n1\nMARS\n2446800\n1\n2\nN\nSIRIUS\n2446800\n1\n2\nN\nSIRIUS\n2446800\n1\n1\nM\nM\n"
      "3\n2446800\n1\n1\n0\nQ\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> rows = split_lines(file_text(path), "\r\n");
  std::remove(path.c_str());
  std::vector<std::string> kinds;
  kinds.reserve(rows.size());
  // A header row begins with "command" and a data row with the name of its command, so the first
  // field is enough to tell where the headers stand.
  for (const std::string& row : rows) kinds.push_back(row.substr(0, row.find(',')));
  // Mars gives a header and two rows, and so does the first Sirius table. The second Sirius table
  // has the same columns and adds its one row without a header; the sidereal times need a new one.
  const std::vector<std::string> expected = {"command",  "position", "position",
                                             "command",  "position", "position",
                                             "position", "command",  "sidereal_times"};
  EXPECT_EQ(kinds, expected);
  EXPECT_EQ(rows[0], "command,table,object,jd,time_scale,ra_hours,dec_degrees,distance_au");
  // Index 3 is the second header, after the first one and the two Mars rows.
  EXPECT_EQ(rows[3], "command,table,object,jd,time_scale,ra_hours,dec_degrees");
}

TEST(CsvOutput, AFileThatCannotBeOpenedOrWrittenEndsTheRunWithStatus1) {
  const std::string exe = std::string("'") + ZENV87_EXECUTABLE + "'";
  const CommandRun missing =
      program_test::run_shell(exe + " --csv /nonexistent-folder/t.csv", "Q\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");  // the almanac did not start
  EXPECT_EQ(missing.err,
            "zenv87: cannot open '/nonexistent-folder/t.csv': No such file or directory\n");

  // Few rows (written at the end of the run) and many (written while the table runs).
  for (const char* script : {"3\n/\n/\n2\n/\nQ\n", "1\n1\nMOON\n2446780\n0.039\n9000\nQ\n"}) {
    // The message has to name the file and not standard output, and be the same whether the
    // failure comes early or late.
    const CommandRun full = program_test::run_shell(exe + " --csv /dev/full", script);
    EXPECT_EQ(full.status, 1) << script;
    EXPECT_EQ(full.err, "zenv87: cannot write '/dev/full': No space left on device\n");
  }

  const CommandRun no_file = program_test::run_shell(exe + " --csv", "Q\n");
  // A missing argument counts as a wrong command line, hence status 2 and not the 1 of a file that
  // fails.
  EXPECT_EQ(no_file.status, 2);
  EXPECT_TRUE(no_file.err.starts_with("zenv87: option '--csv' requires an argument\n"));
}

TEST(CsvOutput, NumbersArePlainDecimalsThatReadBackExactly) {
  // The values include one small enough that default formatting would use an exponent, and one
  // with more digits than a double holds.
  for (const double x : {0.0, -0.0, 2446800.5, -1.25e-7, 0.1, 123456789.123456789, -23.5}) {
    const std::string text = csv_number(x);
    EXPECT_EQ(text.find_first_of("eE+"), std::string::npos) << text;
    // This comparison cannot see the sign of zero, since -0.0 equals 0.0; the check after the loop
    // fixes the text as "0".
    EXPECT_EQ(std::stod(text), x) << text;
  }
  EXPECT_EQ(csv_number(-0.0), "0");
  EXPECT_EQ(csv_number(-23.5), "-23.5");
}

}  // namespace
}  // namespace zenv87
