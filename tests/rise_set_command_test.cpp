// Scripted dialogues of the Rise, set and transit times command, and its printed lines against
// the method written again apart from the almanac (tests/rise_set_reference.h).
#include "main/rise_set_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "main/commands.h"
#include "tests/program_runner.h"
#include "tests/recording_console.h"
#include "tests/reduced_almanac.h"
#include "tests/rise_set_reference.h"

namespace zenv87 {
namespace {

using Records = std::vector<std::string>;
using program_test::Dialogue;
using program_test::joined;
using namespace rise_set_reference;

Dialogue run_rise_set(
    const std::string& typed, const std::function<void(Almanac&)>& setup = [](Almanac&) {}) {
  return program_test::run_command(rise_set_command, typed, setup);
}

const Records kObjectPrompt = {" ", " * * Rise, Set, & Transit Times * *", " ",
                               " Enter object name: "};

const Records kInputPrompt = {
    " Enter date  [JD or YYMMDD],",
    "       number of lines [NN],",
    "       longitude   [\xF1"
    "D.DDD],",
    "       latitude    [\xF1"
    "D.DDD]: ",
};

// The heading of a fresh table; `zone` is what follows "UT" on its line.
Records heading(const std::string& name, const std::string& longitude, const std::string& latitude,
                const std::string& zone) {
  return {
      " ",
      " ",
      "                       Topocentric Ephemeris of " + name,
      " ",
      "            |   for Greenwich Meridian  |   for location:  Longitude " + longitude,
      "            |                           |                  Latitude  " + latitude,
      "            |                           |                  Time Zone   UT" + zone,
  };
}

const Records kColumnHeading = {
    "            |      Ephemeris Transit    |",
    "    Date    |    TDT JD       TDT Time  |  Rise (Azm)  Trans (Alt)   Set  (Azm)",
    " ",
    "                               h  m  s      h  m    \xF8    h  m    \xF8    h  m    \xF8",
};

const Records kOptions = {" ", "           Options:  Continue  /  New input  /  Menu  /  Quit "};

const Records kBeforeSpan = {" Julian Date before first allowed date.", " "};
const Records kAfterSpan = {" Julian Date after last allowed date.", " "};

// The records that are table lines (a blank, then a year of the span).
Records table_lines(const Records& records) {
  Records lines;
  for (const std::string& r : records) {
    if (r.compare(0, 4, " 198") == 0) lines.push_back(r);
  }
  return lines;
}

// Record columns `first` to `last` of a line.
std::string columns(const std::string& line, std::size_t first, std::size_t last) {
  return line.substr(first - 1, last - first + 1);
}

// The Sun from 1987 January 1 at 90 degrees west, 40 north: the defaults.
const Records kSunDefaultLines = {
    " 1987 Jan  1  2446797.002353  12 03 23.3    7 22 (120)  12 04 (s27)  16 45 (240)",
    " 1987 Jan  2  2446798.002682  12 03 51.7    7 22 (120)  12 04 (s27)  16 46 (240)",
    " 1987 Jan  3  2446799.003006  12 04 19.7    7 22 (120)  12 04 (s27)  16 47 (240)",
    " 1987 Jan  4  2446800.003325  12 04 47.3    7 22 (120)  12 05 (s27)  16 48 (241)",
    " 1987 Jan  5  2446801.003640  12 05 14.5    7 22 (119)  12 05 (s27)  16 49 (241)",
};

TEST(RiseSetCommand, DefaultsForTheSunWholeScreen) {
  const Dialogue d = run_rise_set("SUN\n/\nM\n");
  EXPECT_FALSE(d.ended_program);
  EXPECT_EQ(d.records, joined({kObjectPrompt, kInputPrompt,
                               heading("SUN     ", "W  90 00.0", "N  40 00.0", " -6"),
                               kColumnHeading, kSunDefaultLines, kOptions}));
  const std::string& first = kSunDefaultLines[0];
  EXPECT_EQ(columns(first, 2, 12), "1987 Jan  1");
  EXPECT_EQ(first[42], ' ');  // the three day flags, columns 43, 56 and 69
  EXPECT_EQ(first[55], ' ');
  EXPECT_EQ(first[68], ' ');
  const int rise_azimuth = std::atoi(columns(first, 51, 53).c_str());
  const int set_azimuth = std::atoi(columns(first, 77, 79).c_str());
  EXPECT_GT(rise_azimuth, 90);
  EXPECT_LT(rise_azimuth, 180);
  EXPECT_GT(set_azimuth, 180);
  EXPECT_LT(set_azimuth, 270);
  EXPECT_EQ(columns(first, 64, 66), "s27");
  EXPECT_EQ(first.size(), 80u);
}

// A longitude any number of turns out of range is the place it names: the heading shows it within
// -180 .. +180 with its zone, and the Sun at 40 degrees north in mid-January rises in the
// south-east in the morning and sets in the south-west in the afternoon, zone time.
TEST(RiseSetCommand, LongitudeOfManyTurnsIsThePlaceItNames) {
  struct Case {
    const char* typed;
    const char* longitude;
    const char* zone;
  };
  for (const Case& c : {Case{"1e5", "W  80 00.0", " -5"}, Case{"-1e5", "E  80 00.0", " +5"},
                        Case{"540.5", "W 179 30.0", "-12"}, Case{"-181", "E 179 00.0", "+12"},
                        Case{"360", "    0 00.0", ""}, Case{"1e308", "W  64 00.0", " -4"}}) {
    const Dialogue d = run_rise_set(std::string("SUN\n870115,3,") + c.typed + ",40\nM\n");
    const Records expected = heading("SUN     ", c.longitude, "N  40 00.0", c.zone);
    const std::size_t start = kObjectPrompt.size() + kInputPrompt.size();
    ASSERT_GE(d.records.size(), start + expected.size()) << c.typed;
    EXPECT_EQ(Records(d.records.begin() + static_cast<std::ptrdiff_t>(start),
                      d.records.begin() + static_cast<std::ptrdiff_t>(start + expected.size())),
              expected)
        << c.typed;
    int days = 0;
    for (const std::string& line : table_lines(d.records)) {
      if (line.size() < 80) continue;  // the extra first line of an eastern place
      ++days;
      EXPECT_EQ(columns(line, 43, 48).substr(0, 2), "  ") << c.typed << ": " << line;
      const int rise_hour = std::atoi(columns(line, 44, 45).c_str());
      const int set_hour = std::atoi(columns(line, 70, 71).c_str());
      EXPECT_GE(rise_hour, 6) << c.typed << ": " << line;
      EXPECT_LE(rise_hour, 8) << c.typed << ": " << line;
      EXPECT_GE(set_hour, 16) << c.typed << ": " << line;
      EXPECT_LE(set_hour, 18) << c.typed << ": " << line;
      const int rise_azimuth = std::atoi(columns(line, 51, 53).c_str());
      const int set_azimuth = std::atoi(columns(line, 77, 79).c_str());
      EXPECT_GT(rise_azimuth, 90) << c.typed;
      EXPECT_LT(rise_azimuth, 180) << c.typed;
      EXPECT_GT(set_azimuth, 180) << c.typed;
      EXPECT_LT(set_azimuth, 270) << c.typed;
    }
    EXPECT_EQ(days, 3) << c.typed;
  }
}

// A latitude beyond 90 degrees is refused with its message and the prompt again; the table
// then runs for the latitude typed next.
TEST(RiseSetCommand, LatitudeBeyondNinetyDegreesIsAskedAgain) {
  const Dialogue d = run_rise_set("SUN\n870115,3,-90,91\n870115,3,-90,40\nM\n");
  const Records expected =
      joined({kObjectPrompt,
              kInputPrompt,
              {" Not a latitude from -90 to +90 degrees: \"91\". Enter the values again."},
              kInputPrompt,
              heading("SUN     ", "W  90 00.0", "N  40 00.0", " -6")});
  ASSERT_GE(d.records.size(), expected.size());
  EXPECT_EQ(
      Records(d.records.begin(), d.records.begin() + static_cast<std::ptrdiff_t>(expected.size())),
      expected);
  EXPECT_EQ(table_lines(d.records).size(), 3u);
}

// An eastern place: the first line is the ephemeris transit alone (the one of 1987 January 1),
// and the first whole line is dated by the transit after it.
TEST(RiseSetCommand, EasternLongitudeHasAnExtraFirstLine) {
  const Dialogue d = run_rise_set("SUN\n,,90/\nM\n");
  EXPECT_EQ(d.records,
            joined({kObjectPrompt,
                    kInputPrompt,
                    heading("SUN     ", "E  90 00.0", "N  40 00.0", " +6"),
                    kColumnHeading,
                    {
                        " 1987 Jan  1  2446797.002353  12 03 23.3",
                        " 1987 Jan  2  2446798.002682  12 03 51.7    7 22 (120)  12 04 (s27)  "
                        "16 46 (240)",
                        " 1987 Jan  3  2446799.003006  12 04 19.7    7 22 (120)  12 04 (s27)  "
                        "16 46 (240)",
                        " 1987 Jan  4  2446800.003325  12 04 47.3    7 22 (120)  12 05 (s27)  "
                        "16 47 (240)",
                        " 1987 Jan  5  2446801.003640  12 05 14.5    7 22 (119)  12 05 (s27)  "
                        "16 48 (241)",
                        " 1987 Jan  6  2446802.003950  12 05 41.3    7 22 (119)  12 06 (s27)  "
                        "16 49 (241)",
                    },
                    kOptions}));
}

struct ZoneCase {
  const char* name;
  const char* longitude;  // as typed
  const char* longitude_text;
  const char* zone;  // what follows "UT"
  bool extra_line;   // the place is east of Greenwich by less than 180 degrees
};

void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class Zones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(Zones, HeadingAndExtraLine) {
  const ZoneCase& c = GetParam();
  const Dialogue d = run_rise_set(std::string("SUN\n,2,") + c.longitude + "/\nM\n");
  const Records expected_heading = heading("SUN     ", c.longitude_text, "N  40 00.0", c.zone);
  const std::size_t at = kObjectPrompt.size() + kInputPrompt.size();
  ASSERT_GE(d.records.size(), at + expected_heading.size() + kColumnHeading.size() + 2);
  EXPECT_EQ(Records(d.records.begin() + at, d.records.begin() + at + expected_heading.size()),
            expected_heading);
  const Records lines = table_lines(d.records);
  ASSERT_EQ(lines.size(), c.extra_line ? 3u : 2u);
  EXPECT_EQ(lines[0].size(), c.extra_line ? 40u : 80u);
  EXPECT_EQ(lines.back().size(), 80u);
}

INSTANTIATE_TEST_SUITE_P(
    Longitudes, Zones,
    ::testing::Values(ZoneCase{"HalfAnHourRoundsUp", "7.5", "E   7 30.0", " +1", true},
                      ZoneCase{"JustUnderHalfAnHourWest", "-7.4", "W   7 24.0", "", false},
                      ZoneCase{"HalfAnHourWestRoundsAway", "-7.5", "W   7 30.0", " -1", false},
                      ZoneCase{"Greenwich", "0", "    0 00.0", "", false},
                      ZoneCase{"TwoDigits", "150", "E 150 00.0", "+10", true},
                      ZoneCase{"DateLineWest", "-180", "W 180 00.0", "-12", false},
                      ZoneCase{"DateLineEast", "180", "E 180 00.0", "+12", false},
                      ZoneCase{"BeyondAHalfTurn", "270", "W  90 00.0", " -6", false}),
    [](const ::testing::TestParamInfo<ZoneCase>& param) { return std::string(param.param.name); });

// Stars that never set or never rise still show their transits.
struct StarLinesCase {
  const char* name;
  const char* star;
  const char* rise;     // record columns 43-54
  const char* transit;  // record columns 64-67: side and altitude
  const char* set;      // record columns 69-80
};

void PrintTo(const StarLinesCase& c, std::ostream* os) { *os << c.name; }

class StarLines : public ::testing::TestWithParam<StarLinesCase> {};

TEST_P(StarLines, EveryLine) {
  const StarLinesCase& c = GetParam();
  const Records lines = table_lines(run_rise_set(std::string(c.star) + "\n/\nM\n").records);
  ASSERT_EQ(lines.size(), 5u);
  for (const std::string& line : lines) {
    EXPECT_EQ(columns(line, 43, 54), c.rise) << line;
    EXPECT_EQ(columns(line, 64, 67), c.transit) << line;
    EXPECT_EQ(columns(line, 69, 80), c.set) << line;
    EXPECT_NE(columns(line, 31, 40), "          ") << line;
    EXPECT_NE(columns(line, 57, 61), "     ") << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    FromFortyNorth, StarLines,
    ::testing::Values(StarLinesCase{"NeverSets", "DUBHE", " ** ** (***)", "n68)", " ** ** (***)"},
                      StarLinesCase{"NeverRisesAndTransitsBelowTwoDegrees", "ACRUX", " -- -- (---)",
                                    "s--)", " -- -- (---)"},
                      // Transit 1.7 degrees below the horizon, refraction included: still shown.
                      StarLinesCase{"NeverRisesAndTransitsJustBelow", "CANOPUS", " -- -- (---)",
                                    "s-2)", " -- -- (---)"}),
    [](const ::testing::TestParamInfo<StarLinesCase>& param) {
      return std::string(param.param.name);
    });
TEST(RiseSetCommand, NorthOfTheZenithSideAndAltitudeOnEveryLine) {
  // Capella's rise and set move by about four minutes a day; its side and altitude stay.
  const Records lines = table_lines(run_rise_set("CAPELLA\n/\nM\n").records);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0],
            " 1986 Dec 31  2446796.441340  22 35 31.7   12 26 ( 19)  22 35 (n84) f 8 43 (341)");
  for (const std::string& line : lines) EXPECT_EQ(columns(line, 64, 66), "n84");
}

// Continue prints the column heading again and goes on with the sixth day, as one long table
// would.
TEST(RiseSetCommand, ContinueGoesOnWithTheSixthDay) {
  const Dialogue d = run_rise_set("SUN\n/\nC\nM\n");
  const Records ten = table_lines(run_rise_set("SUN\n,10/\nM\n").records);
  ASSERT_EQ(ten.size(), 10u);
  EXPECT_EQ(columns(ten[5], 2, 12), "1987 Jan  6");
  EXPECT_EQ(d.records, joined({kObjectPrompt, kInputPrompt,
                               heading("SUN     ", "W  90 00.0", "N  40 00.0", " -6"),
                               kColumnHeading, Records(ten.begin(), ten.begin() + 5), kOptions,
                               kColumnHeading, Records(ten.begin() + 5, ten.end()), kOptions}));
}

// New input after Continue starts afresh from the object prompt and prints the full number of
// lines again; the values typed last are kept.
TEST(RiseSetCommand, NewInputAfterContinueStartsAfresh) {
  const Dialogue d = run_rise_set("MOON\n870110,3,10,50\nC\nN\nMOON\n/\nM\n");
  const Records six = table_lines(run_rise_set("MOON\n870110,6,10,50\nM\n").records);
  ASSERT_EQ(six.size(), 7u);  // the extra line of an eastern place, then six days
  const Records fresh =
      joined({kObjectPrompt, kInputPrompt, heading("MOON    ", "E  10 00.0", "N  50 00.0", " +1"),
              kColumnHeading, Records(six.begin(), six.begin() + 4), kOptions});
  EXPECT_EQ(d.records,
            joined({fresh, kColumnHeading, Records(six.begin() + 4, six.end()), kOptions, fresh}));
}

// A start within a day of the span's first date: the first transit searched lies before the
// span. The table ends at once with the refusal, and Continue tries the same day again.
TEST(RiseSetCommand, StartWithinADayOfTheSpanRefusedCleanly) {
  const Dialogue d = run_rise_set("SUN\n2446780,3/\nC\nM\n");
  EXPECT_EQ(
      d.records,
      joined({kObjectPrompt, kInputPrompt, heading("SUN     ", "W  90 00.0", "N  40 00.0", " -6"),
              kColumnHeading, kBeforeSpan, kOptions, kColumnHeading, kBeforeSpan, kOptions}));
}

// Mercury from far south near the span's end: its last transit lies inside the span, the set
// estimate after it does not. The lines so far stay and the refusal ends the table.
TEST(RiseSetCommand, LaterPlaceOfACarefulObjectEndsTheTable) {
  const Dialogue d = run_rise_set("MERCURY\n2447170.5,12,10,-72.5\nM\n");
  const Records lines = table_lines(d.records);
  ASSERT_EQ(lines.size(), 9u);  // the extra line and eight days
  EXPECT_EQ(columns(lines.back(), 2, 12), "1988 Jan 17");
  ASSERT_GE(d.records.size(), 5u);
  EXPECT_EQ(Records(d.records.end() - 5, d.records.end()),
            joined({{lines.back()}, kAfterSpan, kOptions}));
}

TEST(RiseSetCommand, ObjectPromptAnswers) {
  // The Earth has no place to rise or set in; a name not found; Menu in mixed case is a name.
  const Dialogue d = run_rise_set("EARTH\nMenu\nquit\n");
  EXPECT_TRUE(d.ended_program);
  EXPECT_EQ(d.records,
            joined({kObjectPrompt,
                    {" The Earth does not rise or set as seen from the Earth.  Try again."},
                    kObjectPrompt,
                    {" Name not found.  Try again."},
                    kObjectPrompt}));
  const Dialogue menu = run_rise_set("MENU\n");
  EXPECT_FALSE(menu.ended_program);
  EXPECT_EQ(menu.records, kObjectPrompt);
  EXPECT_TRUE(run_rise_set("QUIT\n").ended_program);
}

TEST(RiseSetCommand, RunsAtReducedAccuracy) {
  std::istringstream in("MENU\n");
  std::ostringstream out;
  RecordingConsole console(in, out);
  Almanac almanac(console);
  almanac.settings.accuracy_mode = Accuracy::full;
  rise_set_command(almanac);
  EXPECT_EQ(almanac.settings.accuracy_mode, Accuracy::reduced);
}

// ---------------------------------------------------------------------------------------------
// The day flag and the line texts.

TEST(DayFlag, EachDayOfTheTableAndBeyond) {
  const struct {
    double hours;
    char flag;
  } cases[] = {
      {-48.0, '<'},   {-24.0001, '<'}, {-24.0, 'p'},
      {-0.0001, 'p'}, {0.0, ' '},      {23.9999, ' '},
      {24.0, 'f'},    {47.9999, 'f'},  {48.0, '>'},
      {71.9999, '>'}, {72.0, '?'},     {-48.0001, '?'},
      {1e300, '?'},   {-1e300, '?'},   {std::numeric_limits<double>::quiet_NaN(), '?'},
  };
  for (const auto& c : cases) EXPECT_EQ(day_flag(c.hours), c.flag) << c.hours;
}

// A day built by hand: 1987 January 1 at 90 degrees west (local midnight at 6 h UT).
RiseSetDay day_of(HorizonEvent rise, double altitude, char side, HorizonEvent set) {
  RiseSetDay day;
  day.t_ref = 2446797.0;  // 12 h UT
  day.t_prev = 2446796.0;
  day.midnight = 2446796.75;
  day.t_local = 2446797.25;  // 12 h local
  day.altitude = altitude;
  day.side = side;
  day.rise = rise;
  day.set = set;
  return day;
}

TEST(RiseSetLine, Columns) {
  const double m = 2446796.75;
  const HorizonEvent below{m, 0, EventStatus::below_all_day};
  const HorizonEvent above{m, 0, EventStatus::above_all_day};
  const struct {
    const char* name;
    RiseSetDay day;
    const char* tail;  // record columns 41 to 80
  } cases[] = {
      {"Crossings", day_of({m + 0.25, 120.2, {}}, 27.4, 's', {m + 0.75, 239.5, {}}),
       "    6 00 (120)  12 00 (s27)  18 00 (240)"},
      {"SmallAzimuthsAndAltitude", day_of({m + 0.25, 5.4, {}}, 5.0, 'n', {m + 0.75, 98.0, {}}),
       "    6 00 (  5)  12 00 (n 5)  18 00 ( 98)"},
      {"AzimuthRoundsToAFullTurn", day_of({m - 0.25, 359.6, {}}, -1.4, 's', {m + 1.25, 0.4, {}}),
       "  p18 00 (360)  12 00 (s-1) f 6 00 (  0)"},
      {"JustBelowTheHorizonRoundsToZero", day_of(below, -0.4, 's', below),
       "   -- -- (---)  12 00 (s 0)  -- -- (---)"},
      {"NotShownFromTwoDegreesDown", day_of(below, -2.0, 's', below),
       "   -- -- (---)  12 00 (s--)  -- -- (---)"},
      {"ShownJustAboveTwoDegreesDown", day_of(above, -1.99, 'n', above),
       "   ** ** (***)  12 00 (n-2)  ** ** (***)"},
      {"TwoDaysEachWay", day_of({m - 1.5, 90.0, {}}, 60.0, 's', {m + 2.5, 270.0, {}}),
       "  <12 00 ( 90)  12 00 (s60) >12 00 (270)"},
      {"BeyondTheTable", day_of({m - 2.5, 90.0, {}}, 60.0, 's', {m + 3.5, 270.0, {}}),
       "  ?12 00 ( 90)  12 00 (s60) ?12 00 (270)"},
  };
  for (const auto& c : cases) {
    const std::string line = rise_set_line(c.day);
    ASSERT_EQ(line.size(), 80u) << c.name;
    EXPECT_EQ(line.substr(0, 40), " 1987 Jan  1  2446797.000000  12 00 00.0") << c.name;
    EXPECT_EQ(line.substr(40), c.tail) << c.name;
  }
}

TEST(RiseSetLine, TransitTimeRoundingToTheNextDayCarriesTheDate) {
  // 23 h 59 m 59.97 s shows as 0 h of the next day, with that day's date.
  const double jd = 2446797.5 - 0.03 / 86400.0;
  EXPECT_EQ(rise_set_date_columns(jd), " 1987 Jan  2  2446797.500000   0 00 00.0");
}

// ---------------------------------------------------------------------------------------------
// Every printed line against the method written again apart from the almanac: each time within
// a minute (the printed minute rounds the instant), each azimuth and altitude within a degree,
// statuses, sides and day flags exact.

struct PrintedCase {
  const char* name;
  const char* object;
  const char* typed;  // date, lines, longitude, latitude
  Object which;
  double start, longitude, latitude;
};

void PrintTo(const PrintedCase& c, std::ostream* os) { *os << c.name; }

// Minutes of the day of a printed time "hh mm" (5 characters).
double printed_minutes(const std::string& text) {
  return std::atoi(text.substr(0, 2).c_str()) * 60.0 + std::atoi(text.substr(3, 2).c_str());
}

// Whether a printed time of day is within a minute of the instant `jd`, counted from the local
// midnight `midnight` (compared round the clock).
void expect_time(const std::string& printed, double jd, double midnight,
                 const std::string& context) {
  const double minutes = (jd - midnight) * 1440.0;
  const double difference = std::remainder(printed_minutes(printed) - minutes, 1440.0);
  EXPECT_LE(std::fabs(difference), 1.0) << context << " printed '" << printed << "'";
}

void expect_event(const std::string& text, const HorizonEvent& want, double midnight,
                  const std::string& context) {
  switch (want.status) {
    case EventStatus::below_all_day: EXPECT_EQ(text, " -- -- (---)") << context; return;
    case EventStatus::above_all_day: EXPECT_EQ(text, " ** ** (***)") << context; return;
    case EventStatus::crossing: break;
  }
  if (!near_midnight(want.instant, midnight)) {
    EXPECT_EQ(text[0], flag_of(want.instant, midnight)) << context;
  }
  expect_time(text.substr(1, 5), want.instant, midnight, context);
  EXPECT_EQ(text.substr(6, 2), " (") << context;
  const double azimuth = std::atof(text.substr(8, 3).c_str());
  EXPECT_LE(degrees_between(azimuth, want.azimuth), 1.0) << context;
}

class PrintedLines : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(PrintedLines, AgreeWithTheSameMethodWrittenApart) {
  const PrintedCase& c = GetParam();
  const Dialogue d = run_rise_set(std::string(c.object) + "\n" + c.typed + "\nM\n");
  Records lines = table_lines(d.records);
  if (!lines.empty() && lines[0].size() == 40) lines.erase(lines.begin());  // the extra line
  ASSERT_FALSE(lines.empty());

  testing_support::ReducedAccuracyAlmanac reduced;
  const Sky sky{reduced.almanac.places, c.which, c.longitude, c.latitude};
  SameMethod method(sky, c.start);
  method.next();  // days 1 and 2 prepare
  method.next();
  for (const std::string& line : lines) {
    const MethodDay m = method.next();
    const std::string context = c.name + std::string(": ") + line;
    ASSERT_EQ(line.size(), 80u) << context;
    EXPECT_LE(std::fabs(std::atof(columns(line, 15, 28).c_str()) - m.t_ref) / kMinute, 1.0)
        << context;
    // The ephemeris transit's time of day, in hours and minutes.
    expect_time(columns(line, 31, 35), m.t_ref, std::floor(m.t_ref - 0.5) + 0.5, context);
    expect_event(columns(line, 43, 54), m.rise, m.midnight, context);
    if (!near_midnight(m.t_local, m.midnight)) {
      EXPECT_EQ(line[55], flag_of(m.t_local, m.midnight)) << context;
    }
    expect_time(columns(line, 57, 61), m.t_local, m.midnight, context);
    EXPECT_EQ(line[63], m.side) << context;
    const std::string altitude = columns(line, 65, 66);
    if (std::fabs(m.altitude + 2.0) > 0.01) {
      if (m.altitude > -2.0) {
        EXPECT_LE(std::fabs(std::atof(altitude.c_str()) - m.altitude), 1.0) << context;
      } else {
        EXPECT_EQ(altitude, "--") << context;
      }
    }
    expect_event(columns(line, 69, 80), m.set, m.midnight, context);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PrintedLines,
    ::testing::Values(
        PrintedCase{"MoonMonthW90N40", "MOON", "870101,30,-90,40", Body::moon, 2446796.5, -90, 40},
        PrintedCase{"MoonMonthE120S30", "MOON", "870411,30,120,-30", Body::moon, 2446896.5, 120,
                    -30},
        PrintedCase{"MoonMonthW60N70", "MOON", "871028,30,-60,70", Body::moon, 2447096.5, -60, 70},
        PrintedCase{"SunPolarNightN70", "SUN", "870101,10,20,70", Body::sun, 2446796.5, 20, 70},
        PrintedCase{"SunPolarDayN70", "SUN", "870615,10,20,70", Body::sun, 2446961.5, 20, 70},
        PrintedCase{"SunPolarNightS70", "SUN", "870701,10,151.2,-70", Body::sun, 2446977.5, 151.2,
                    -70},
        PrintedCase{"MercuryW90N40", "MERCURY", "870101,20,-90,40", Body::mercury, 2446796.5, -90,
                    40},
        PrintedCase{"MercuryE30S20", "MERCURY", "870531,20,30,-20", Body::mercury, 2446946.5, 30,
                    -20},
        PrintedCase{"SiriusE10S60", "SIRIUS", "870101,10,10,-60", Object::star(18), 2446796.5, 10,
                    -60},
        PrintedCase{"CircumpolarDubhe", "DUBHE", "870101,5,-90,40", Object::star(27), 2446796.5,
                    -90, 40},
        PrintedCase{"NeverRisingCanopus", "CANOPUS", "870101,5,-90,40", Object::star(17), 2446796.5,
                    -90, 40}),
    [](const ::testing::TestParamInfo<PrintedCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace zenv87
