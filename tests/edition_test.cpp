// The editions of other years: their title texts and default date, places against JPL DE200
// read directly, the refusals at the ends of their spans, navigation data with their TDT - UT,
// and the table commands over their whole spans.
#include "main/edition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "main/almanac.h"
#include "main/commands.h"
#include "tests/edition_reference.h"
#include "tests/program_runner.h"
#include "tests/recording_console.h"

namespace zenv87 {
namespace {

using program_test::CommandRun;
using program_test::Dialogue;

// Each year's edition is built on the first request and kept for the run of the test program. The
// reference returned stays good while later years are added, because inserting into a std::map
// doesn't move its existing elements.
const Edition& edition(int year) {
  static std::map<int, Edition> editions;
  auto found = editions.find(year);
  if (found == editions.end()) found = editions.emplace(year, *edition_of_year(year)).first;
  return found->second;
}

// Runs the real executable through a shell, with the script as its input. The path is quoted so
// that a blank in it survives, while the arguments stay unquoted so that "--year 2027" splits into
// two words and "" adds none.
CommandRun run_program(const std::string& arguments, const std::string& script) {
  return program_test::run_shell(std::string("'") + ZENV87_EXECUTABLE + "' " + arguments, script);
}

// Keeps a set number of decimals, so that 2451544.5 with 5 becomes "2451544.50000". The default
// precision of a stream would round a Julian date to six significant digits.
std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

struct TitleCase {
  const char* arguments;
  const char* title;
  const char* version;
  const char* date;  // the default date as Set defaults shows it
};

TEST(Edition, TitleTextsAndDefaultDateAreTheYears) {
  // The dates are numbers right-aligned in 18 columns. The date of 2005 loses its leading zero and
  // shows as 50101.00000. The row of 2000 expects the Julian date 2451544.5, which is 2000 January
  // 1 at 0 h, in place of a yymmdd number that would shrink to 101.
  const TitleCase cases[] = {
      {"--year 2027", "Zenovarkthemis for the year 2027", "Version 1.3P.27", "      270101.00000"},
      {"--year 1962", "Zenovarkthemis for the year 1962", "Version 1.3P.62", "      620101.00000"},
      {"--year 2049", "Zenovarkthemis for the year 2049", "Version 1.3P.49", "      490101.00000"},
      {"--year 2000", "Zenovarkthemis for the year 2000", "Version 1.3P.00", "     2451544.50000"},
      {"--year 2005", "Zenovarkthemis for the year 2005", "Version 1.3P.05", "       50101.00000"},
      {"", "Zenovarkthemis for the year 1987", "Version 1.3P.87", "      870101.00000"},
  };
  for (const TitleCase& c : cases) {
    const CommandRun r = run_program(c.arguments, "8\nY\nQ\n");
    EXPECT_EQ(r.status, 0) << c.arguments;
    EXPECT_EQ(r.err, "") << c.arguments;
    EXPECT_NE(r.out.find(std::string("  ") + c.title + " "), std::string::npos) << c.arguments;
    EXPECT_NE(r.out.find(std::string("\n                                ") + c.version + "\n"),
              std::string::npos)
        << c.arguments;
    // The closing newline belongs to the match, so extra digits or text after the date would fail.
    // The whole output is added to the message because the padding matters.
    EXPECT_NE(r.out.find(std::string("Current default values: Date:") + c.date + "\n"),
              std::string::npos)
        << c.arguments << r.out;
  }
}

// The default date is the one a '/' answer starts a table from: January 1, 0 h, of the year.
TEST(Edition, SlashStartsATableOnJanuaryFirst) {
  for (const int year : {1962, 2000, 2027, 2049}) {
    const Dialogue d = program_test::run_command(
        sidereal_command, "/\nM\n", [](Almanac&) {}, edition(year));
    // The span starts on December 15 of the year before, so 17 days later is January 1.
    const std::string first_line = " " + fixed(edition(year).tables->span.first_date + 17.0, 5) +
                                   "  " + std::to_string(year) + " Jan  1  0 00 00";
    bool found = false;
    for (const std::string& r : d.records) found = found || r.starts_with(first_line);
    EXPECT_TRUE(found) << year;
  }
}

TEST(Edition, NoOptionIsTheEditionOf1987) {
  // One session passes through several menu choices before it quits, so the comparison below
  // covers the output of all of them, byte for byte.
  const std::string script = "1\n1\nMOON\n/\nM\n5\nSUN\n/\nM\n6\nALL\n/\nM\n8\nY\nQ\n";
  const CommandRun plain = run_program("", script);
  const CommandRun named = run_program("--year 1987", script);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, named.out);
  // Compares addresses, not contents: the built-in edition has to point at the built-in tables
  // themselves, and a copy with equal values would fail.
  EXPECT_EQ(&built_in_edition().tables->span, &built_in_ephemeris_tables.span);
  EXPECT_EQ(built_in_edition().tdt_minus_ut, 55.7);
}

// Every place of the reference, apparent and astrometric, within one unit of the last printed
// digit: 0.001 s of right ascension, 0.01" of declination, 1e-7 AU of distance.
TEST(Edition, PlacesAgreeWithDe200ReadDirectly) {
  std::map<int, std::unique_ptr<Almanac>> almanacs;
  std::istringstream in;
  std::ostringstream out;
  RecordingConsole console(in, out);
  int compared = 0;
  for (const edition_reference::ReferencePlace& r : edition_reference::kPlaces) {
    // One almanac serves all the reference places of its year. It is made when the first of them
    // comes up, and operator[] supplies the empty pointer tested on the next line.
    auto& almanac = almanacs[r.year];
    if (!almanac) almanac = std::make_unique<Almanac>(console, edition(r.year));
    const Object object = Object::from_number(static_cast<std::int16_t>(r.object));
    const auto apparent =
        almanac->places.compute_place(r.tdt, PlaceKind::apparent, object, Accuracy::full);
    const auto astrometric =
        almanac->places.compute_place(r.tdt, PlaceKind::astrometric, object, Accuracy::full);
    ASSERT_TRUE(apparent.ok() && astrometric.ok()) << r.year << " " << r.tdt << " " << r.object;
    // Right ascension wraps at 24 h, so the difference is taken to the nearest whole turn. For
    // 23.9999 h and 0.0001 h the remainder is 0.0002 h in size, or 0.72 s, where plain subtraction
    // would give nearly 24 h.
    const auto ra_seconds = [](double a, double b) {
      return std::abs(std::remainder(a - b, 24.0)) * 3600.0;
    };
    const std::string what =
        std::to_string(r.year) + " JD " + fixed(r.tdt, 4) + " object " + std::to_string(r.object);
    EXPECT_LE(ra_seconds(apparent.value.right_ascension, r.apparent_ra), 0.001) << what;
    EXPECT_LE(std::abs(apparent.value.declination - r.apparent_dec) * 3600.0, 0.01) << what;
    EXPECT_LE(ra_seconds(astrometric.value.right_ascension, r.astrometric_ra), 0.001) << what;
    EXPECT_LE(std::abs(astrometric.value.declination - r.astrometric_dec) * 3600.0, 0.01) << what;
    // For negative object numbers the directions alone are compared. The others are also held to
    // one reference distance, which serves both the apparent and the astrometric place.
    if (r.object >= 0) {
      EXPECT_LE(std::abs(apparent.value.distance - r.distance), 1e-7) << what;
      EXPECT_LE(std::abs(astrometric.value.distance - r.distance), 1e-7) << what;
    }
    ++compared;
  }
  EXPECT_EQ(compared, static_cast<int>(std::size(edition_reference::kPlaces)));
}

// The first and last dates of the span are served; a step beyond either end is refused with the
// messages of the 1987 almanac.
TEST(Edition, SpanEndsAreServedAndAStepBeyondIsRefused) {
  for (const int year : {1962, 2027, 2049}) {
    const EphemerisSpan& span = edition(year).tables->span;
    const std::string first = fixed(span.first_date, 5);
    const std::string last = fixed(span.last_date, 5);
    // Three tables with a step of one day. The first starts a day early and asks for two lines,
    // the second asks for the first date alone, and the third starts a day before the last date
    // and asks for three lines, so its third line falls beyond the end.
    const std::string typed = "3\nEARTH\n" + fixed(span.first_date - 1.0, 5) + ",1,2\nN\nEARTH\n" +
                              first + ",1,1\nN\nEARTH\n" + fixed(span.last_date - 1.0, 5) +
                              ",1,3\nM\n";
    const Dialogue d = program_test::run_command(
        position_command, typed, [](Almanac&) {}, edition(year));
    std::vector<std::string> kept;
    for (const std::string& r : d.records) {
      if (r.starts_with(" Julian Date")) kept.push_back(r);
      // Thirty-six characters hold a blank, the 13 of the Julian date, two blanks and the 20 of
      // the calendar date and time. The position columns after them are left out of the
      // comparison.
      if (r.starts_with(" 24")) kept.push_back(r.substr(0, 36));
    }
    // The first date appears once, from the second table: the first table must stop at its refusal
    // and not go on to its second line, which would be a valid date.
    const std::vector<std::string> expected = {
        " Julian Date before first allowed date.",
        " " + first + "  " + std::to_string(year - 1) + " Dec 15  0 00 00",
        " " + fixed(span.last_date - 1.0, 5) + "  " + std::to_string(year + 1) + " Jan 18  0 00 00",
        " " + last + "  " + std::to_string(year + 1) + " Jan 19  0 00 00",
        " Julian Date after last allowed date.",
    };
    EXPECT_EQ(kept, expected) << year;
  }
}

// The digits after the point of a typed date are hours, so 620701.06 is 1962 July 1 at 6 h, as the
// expected title shows.
struct NavigationCase {
  int year;
  const char* typed;  // date, longitude, latitude
  const char* title;
};

// Whole-sky navigation data within 0.1' of the independent computation (GHA, declination and
// computed altitude; the azimuth within its printed 0.1 degree), with the edition's TDT - UT.
TEST(Edition, NavigationAgreesWithAnIndependentComputation) {
  const NavigationCase cases[] = {
      {2027, "270301.0,-100,40", "Celestial Navigation Data for 2027 Mar  1 at  0 00 00 UT (GMT)"},
      {1962, "620701.06,20,-35", "Celestial Navigation Data for 1962 Jul  1 at  6 00 00 UT (GMT)"},
      {2049, "491120.18,150,60", "Celestial Navigation Data for 2049 Nov 20 at 18 00 00 UT (GMT)"},
  };
  // Groups 2 and 3 are the degrees and minutes of GHA, 4 to 6 the declination with its N or S, 7
  // to 9 the signed altitude, and 10 the azimuth. Headings and other records that don't fit the
  // whole pattern are passed over.
  const std::regex line(
      R"(^ (.{8}) +(\d+) (\d\d\.\d) +([NS]) *(\d+) (\d\d\.\d) +([-+]) *(\d+) (\d\d\.\d) +(\d+\.\d) .*)");
  for (const NavigationCase& c : cases) {
    const edition_reference::ReferenceNavigation* reference = nullptr;
    for (const auto& n : edition_reference::kNavigation) {
      if (n.year == c.year) reference = &n;
    }
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(edition(c.year).tdt_minus_ut, reference->tdt_minus_ut) << c.year;
    const Dialogue d = program_test::run_command(
        navigation_command, std::string("ALL\n") + c.typed + "\nM\n", [](Almanac&) {},
        edition(c.year));
    EXPECT_NE(d.screen.find(c.title), std::string::npos) << c.year;
    int listed = 0;
    for (const std::string& r : d.records) {
      std::smatch m;
      if (!std::regex_match(r, m, line) || m[1].str().starts_with("ARIES")) continue;
      const auto value = [&m](int degrees, int minutes) {
        return std::stod(m[degrees].str()) + std::stod(m[minutes].str()) / 60.0;
      };
      const double gha = value(2, 3);
      // The sign is applied after degrees and minutes are joined. An altitude of "- 0 30.0" thus
      // gives -0.5, where a sign read with the degrees would be lost on the zero.
      const double dec = (m[4].str() == "S" ? -1.0 : 1.0) * value(5, 6);
      const double hc = (m[7].str() == "-" ? -1.0 : 1.0) * value(8, 9);
      const double zn = std::stod(m[10].str());
      std::string name = m[1].str();
      // The name column is padded to eight characters, and the reference names are matched
      // exactly, so the trailing blanks have to go first.
      name.erase(name.find_last_not_of(' ') + 1);
      const edition_reference::ReferenceSight* sight = nullptr;
      for (const auto& s : reference->sights) {
        if (name == s.name) sight = &s;
      }
      ASSERT_NE(sight, nullptr) << c.year << " " << name;
      // A tenth of a minute in degrees, with a little room for rounding in the binary arithmetic.
      const double tolerance = 0.1 / 60.0 + 1e-9;
      EXPECT_LE(std::abs(std::remainder(gha - sight->gha, 360.0)), tolerance) << c.year << name;
      EXPECT_LE(std::abs(dec - sight->dec), tolerance) << c.year << " " << name;
      EXPECT_LE(std::abs(hc - sight->hc), tolerance) << c.year << " " << name;
      EXPECT_LE(std::abs(std::remainder(zn - sight->zn, 360.0)), 0.1 + 1e-9) << c.year << name;
      ++listed;
    }
    // Without this count the test would pass if no record fitted the pattern, since the loop would
    // then compare nothing.
    EXPECT_GT(listed, 20) << c.year;  // the objects above the horizon, Sun and planets among them
  }
}

// The number of records that start with `start`.
int count_lines(const std::vector<std::string>& records, const std::string& start) {
  int n = 0;
  for (const std::string& r : records) n += r.starts_with(start) ? 1 : 0;
  return n;
}

// Whether a date was refused (" Julian Date before first allowed date." or after the last).
bool has_refusal(const std::vector<std::string>& records) {
  // The words "allowed date" occur in both refusals, so one search finds either.
  return std::ranges::any_of(
      records, [](const std::string& r) { return r.find("allowed date") != std::string::npos; });
}

// Rise and set, physical ephemeris, daily configuration and sidereal times over the span.
TEST(Edition, TableCommandsRunOverTheWholeSpan) {
  for (const int year : {1962, 2027, 2049}) {
    const Edition& e = edition(year);
    const EphemerisSpan& span = e.tables->span;
    const std::string yy = fixed(year % 100, 0);
    // Gives the typed form yymmdd, such as 270101 for 2027.
    const std::string jan1 = (year % 100 < 10 ? "0" : "") + yy + "0101";
    const auto run = [&e](void (*command)(Almanac&), const std::string& typed) {
      return program_test::run_command(
                 command, typed, [](Almanac&) {}, e)
          .records;
    };
    // The Sun every day of the year and the Moon over 365 lines from January 1 (its transits,
    // into the next January), at two places.
    for (const char* place : {"-100,40", "30,-55"}) {
      const auto sun = run(rise_set_command, "SUN\n" + jan1 + ",365," + place + "\nM\n");
      EXPECT_FALSE(has_refusal(sun)) << year << place;
      // None of the three years is a leap year, so 365 daily lines starting on January 1 all carry
      // the same year.
      EXPECT_EQ(count_lines(sun, " " + std::to_string(year) + " "), 365) << year << place;
      const auto moon = run(rise_set_command, "MOON\n" + jan1 + ",365," + place + "\nM\n");
      EXPECT_FALSE(has_refusal(moon)) << year << place;
      // The Moon's transits come about 50 minutes later each day, so 365 of them take some 378
      // days. About 353 fall in the year itself and the remaining dozen in the next January; the
      // limits leave room on both counts.
      EXPECT_GE(count_lines(moon, " " + std::to_string(year) + " "), 340) << year << place;
      EXPECT_GE(count_lines(moon, " " + std::to_string(year + 1) + " Jan"), 5) << year << place;
    }
    // Every planet from a day after the first date to the last, every 13 days.
    const std::string from = fixed(span.first_date + 1.0, 5) + ",13,31\n";
    for (const char* planet :
         {"MERCURY", "VENUS", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE", "PLUTO", "MOON"}) {
      const auto records = run(physical_command, std::string(planet) + "\n" + from + "\nM\n");
      EXPECT_FALSE(has_refusal(records)) << year << planet;
      EXPECT_EQ(count_lines(records, " 24"), 31) << year << " " << planet;
    }
    const auto sidereal = run(sidereal_command, fixed(span.first_date, 5) + ",40,11,-100\nM\n");
    EXPECT_EQ(count_lines(sidereal, " 24"), 11) << year;
    for (const double day : {1.0, 100.0, 200.0, 300.0, 399.0}) {
      const auto daily =
          run(daily_configuration_command, fixed(span.first_date + day, 5) + "\nM\n");
      EXPECT_FALSE(has_refusal(daily)) << year << " " << day;
      for (const char* body : {"SUN  ", "MOON  ", "MERCURY ", "NEPTUNE "}) {
        // Exactly one row per body: a missing row and a repeated one both fail.
        EXPECT_EQ(count_lines(daily, std::string(" ") + body), 1) << year << " " << body << day;
      }
    }
  }
}

}  // namespace
}  // namespace zenv87
