// The Physical ephemeris command driven by scripted dialogues: whole screens, the refusals,
// the early stop at the ends of the span, and every printed number against the independent
// computation of tests/physical_reference.h.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "main/commands.h"
#include "tests/physical_reference.h"
#include "tests/program_runner.h"

namespace zenv87 {
namespace {

// Every record the command writes for the typed lines `script`, then Menu at the options.
std::vector<std::string> physical_dialogue(const std::string& script) {
  // The added M answers the last options offer, so a script must stop just there: after a table,
  // with its own answers to earlier offers such as C or N included.
  const program_test::Dialogue d = program_test::run_command(physical_command, script + "M\n");
  EXPECT_FALSE(d.ended_program);
  return d.records;
}

// Compared whole, trailing blank included, to find where a table ends.
const std::string kOptions = "           Options:  Continue  /  New input  /  Menu  /  Quit ";

// The records of table number `skip` (0 the first): from its title to the options offer.
std::vector<std::string> table(const std::vector<std::string>& records, int skip = 0) {
  // Stays empty until the wanted title is met, and so serves as the "not yet inside the table"
  // flag below. A dialogue with too few tables gives back an empty vector.
  std::vector<std::string> t;
  for (const std::string& r : records) {
    // The title is centred, which puts the match at index 24. The refusal " Cannot compute
    // Physical Ephemeris of Earth." holds the same words at index 15 and is passed over, as are
    // records without them.
    if (t.empty() && r.find(" Physical Ephemeris of ") != 24) continue;
    // Reached by title records alone while t is empty, so skip counts down once per table. With
    // skip = 1 the first title is dropped and its rows then fail the title test; the second title
    // starts the copy.
    if (t.empty() && skip-- > 0) continue;
    t.push_back(r);
    if (r == kOptions) break;
  }
  return t;
}

// The interval 0.12 after a calendar date is read as D.HHMMSS, 12 hours, so the rows are 0.5 day
// apart. The empty line takes the illumination table, and C answers the first options offer.
TEST(PhysicalCommand, IlluminationOfAPlanetWithContinue) {
  const auto records = physical_dialogue("MARS\n870101.12,0.12,2\n\nC\n");
  const std::vector<std::string> dialogue = {
      " * * Physical Ephemeris * *",
      " ",
      " Enter object name: ",
      " Enter TDT date [JD or YYMMDD.HHMMSS],",
      "       interval    [D.DD or D.HHMMSS],",
      "       number of lines           [NN]: ",
      " ",
      " Choose: Illumination or Rotation: ",
  };
  // The prompts come before the title, where table() does not look, so they are checked here.
  EXPECT_EQ(std::vector<std::string>(records.begin(), records.begin() + 8), dialogue);
  const std::vector<std::string> first = {
      "                         Physical Ephemeris of MARS    ",
      " ",
      "            Date              Time    Light  Vis Sq\"  Diam Phase Angle Dfect",
      "  Julian Date   Year Mon Da  h  m  s   Min   Mag Mag   \"            \xF8    \"",
      " 2446797.00000  1987 Jan  1 12 00 00  11.23  0.6 4.4  6.93 0.877  41.0  0.85",
      " 2446797.50000  1987 Jan  2  0 00 00  11.26  0.6 4.4  6.91 0.877  41.0  0.85",
      " ",
      kOptions};
  EXPECT_EQ(table(records), first);
  // Continue: the title and headings again, then the lines from the date after the last one.
  std::vector<std::string> second = first;
  // The two-line table ended at 2446797.5, so the continued one starts at 2446797.5 + 0.5 =
  // 2446798.0. Title, headings and closing records stay as in the first copy.
  second[4] = " 2446798.00000  1987 Jan  2 12 00 00  11.30  0.6 4.4  6.89 0.878  40.9  0.84";
  second[5] = " 2446798.50000  1987 Jan  3  0 00 00  11.33  0.6 4.4  6.87 0.878  40.9  0.84";
  EXPECT_EQ(table(records, 1), second);
}

// The Moon's rows have no light-time or magnitude columns, and the time of day starts one column
// further right than in the planets' table. PrintedNumbers relies on the same columns.
TEST(PhysicalCommand, IlluminationOfTheMoonHasItsOwnLayout) {
  const auto records = physical_dialogue("MOON\n870101,1,3\nIllumination\n");
  const std::vector<std::string> expected = {
      "                         Physical Ephemeris of MOON    ",
      " ",
      "            Date               Time      Diam    Phase  Angle  Defect",
      "  Julian Date   Year Mon Da   h  m  s       \"              \xF8       \"",
      " 2446796.50000  1987 Jan  1   0 00 00   2004.47  0.014  166.6  1977.20",
      " 2446797.50000  1987 Jan  2   0 00 00   1987.91  0.054  153.0  1879.58",
      " 2446798.50000  1987 Jan  3   0 00 00   1963.13  0.120  139.4  1726.83",
      " ",
      kOptions};
  EXPECT_EQ(table(records), expected);
}

// Calls run_command itself because it needs the screen as well as the records, and so types its
// own M. The "/" at the second date prompt keeps 870101,1,3, which puts both tables on the same
// dates.
TEST(PhysicalCommand, WholeScreenOfBothTablesOfTheMoon) {
  const program_test::Dialogue d =
      program_test::run_command(physical_command, "MOON\n870101,1,3\n\nN\nmoon\n/\nR\nM\n");
  program_test::expect_screen(d.screen, "physical_moon_both_tables.txt");
}

// This first heading line is also what TableChoiceByKeyword uses to tell a rotation table from an
// illumination table.
const std::string kRotationHeading1 =
    "                              |   Sub-Earth |      Sub-Solar         |North Pole";
const std::string kRotationHeading2 =
    "            Date        Time  | Long.   Lat.| Long.   Lat.  Dist.  PA| Dist.  PA";
// A hex escape takes in all the hex digits that follow it, so \xF8 must be followed by a blank,
// another non-hex character or the end of the literal.
const std::string kRotationHeading3 =
    "  Julian Date  Mon Da  h  m  s|   \xF8      \xF8  |   \xF8      \xF8      \"     \xF8|   \"   "
    "  \xF8";

// The angle is rounded for printing without being wrapped again, so 360 and 0 can both appear,
// here on successive days. The rows carry no year, unlike those of the illumination table.
TEST(PhysicalCommand, RotationOfAPlanetWithAPoleAngleOf360) {
  // Mars's pole at position angle 359.6°: printed 360.
  const auto records = physical_dialogue("MARS\n2447005.5,1,2\nR\n");
  const std::vector<std::string> expected = {
      "                         Physical Ephemeris of MARS    ",
      " ",
      kRotationHeading1,
      kRotationHeading2,
      kRotationHeading3,
      " 2447005.50000 Jul 29  0 00 00  27.61  19.67  21.89  20.52   0.17 280   1.65 360",
      " 2447006.50000 Jul 30  0 00 00  17.85  19.86  12.32  20.64   0.16 279   1.65   0",
      " ",
      kOptions};
  EXPECT_EQ(table(records), expected);
}

// The distance -231.14 fills its seven columns and touches the latitude before it. Rows must
// therefore be cut by column and not split at blanks.
TEST(PhysicalCommand, RotationOfTheMoonHasTheGeneralLayout) {
  const auto records = physical_dialogue("MOON\n870101,1,2\nrot\n");
  const std::vector<std::string> expected = {
      "                         Physical Ephemeris of MOON    ",
      " ",
      kRotationHeading1,
      kRotationHeading2,
      kRotationHeading3,
      " 2446796.50000 Jan  1  0 00 00 357.73   6.49 190.20  -1.49-231.14 282 996.36 350",
      " 2446797.50000 Jan  2  0 00 00 355.72   6.09 202.39  -1.49-449.32 264 988.85 345",
      " ",
      kOptions};
  EXPECT_EQ(table(records), expected);
}

TEST(PhysicalCommand, FarSidePoleHasANegativeDistance) {
  // Mercury's pole turned away from the Earth, at position angle 359.8°.
  const auto records = physical_dialogue("MERCURY\n2446801.0,1,1\nROTATION\n");
  // Index 5 is the first row of a rotation table: title, blank and three heading lines come before
  // it. An illumination table has two heading lines, and its rows start at index 4.
  EXPECT_EQ(table(records)[5],
            " 2446801.00000 Jan  5 12 00 00 278.15  -3.99 287.07   0.01   0.40  66  -2.34 360");
}

TEST(PhysicalCommand, ObjectRefusalsInTheirOrder) {
  const auto records =
      physical_dialogue("EARTH\nSUN\nSIRIUS\n\nXYZZY\nMenu\nVENUS\n870101,1,0\n\n");
  // What follows each object prompt.
  std::vector<std::string> answers;
  // Comparing i + 1 keeps records[i + 1] in range and also holds for an empty list, where size() -
  // 1 would wrap round.
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    // The typed name is not among the records, so the one after a prompt is the program's reply to
    // it.
    if (records[i] == " Enter object name: ") answers.push_back(records[i + 1]);
  }
  const std::vector<std::string> expected = {
      " Cannot compute Physical Ephemeris of Earth.",
      " Object must be a planet.",
      " Object must be a planet.",     // a catalog star
      " Name not found.  Try again.",  // an empty name
      " Name not found.  Try again.",
      " Name not found.  Try again.",  // only MENU and menu return to the menu
      " Enter TDT date [JD or YYMMDD.HHMMSS],",
  };
  EXPECT_EQ(answers, expected);
  // Each refusal asks again from the command's heading.
  std::size_t headings = 0;
  for (const std::string& r : records) headings += r == " * * Physical Ephemeris * *";
  // Six refused names and then VENUS make seven prompts, one heading for each.
  EXPECT_EQ(headings, 7u);
  // The name is padded to eight columns, so the title of a shorter name ends in blanks that belong
  // to the comparison.
  EXPECT_EQ(table(records)[0], "                         Physical Ephemeris of VENUS   ");
}

// These words leave the command at its first prompt, so no M is added as physical_dialogue would
// do. The prompt being the last record shows that nothing is written on the way out.
TEST(PhysicalCommand, MenuAndQuitAtTheObjectPrompt) {
  struct Case {
    const char* typed;
    bool ended_program;
  };
  for (const Case& c :
       {Case{"menu\n", false}, Case{"MENU\n", false}, Case{"quit\n", true}, Case{"QUIT\n", true}}) {
    const program_test::Dialogue d = program_test::run_command(physical_command, c.typed);
    EXPECT_EQ(d.ended_program, c.ended_program) << c.typed;
    EXPECT_EQ(d.records.back(), " Enter object name: ") << c.typed;
  }
}

// A count of zero is accepted and is no refusal: title, headings and the closing blank are still
// written, with no row between them.
TEST(PhysicalCommand, ZeroLinesGoStraightToTheOptions) {
  const auto records = physical_dialogue("JUPITER\n870101,1,0\n\n");
  const std::vector<std::string> expected = {
      "                         Physical Ephemeris of JUPITER ",
      " ",
      "            Date              Time    Light  Vis Sq\"  Diam Phase Angle Dfect",
      "  Julian Date   Year Mon Da  h  m  s   Min   Mag Mag   \"            \xF8    \"",
      " ",
      kOptions};
  EXPECT_EQ(table(records), expected);
}

// The rotation table needs one of its own answers; an empty line or an unknown word such as XYZ
// gives illumination. The digit 1 stands for rotation, although the prompt names it second.
TEST(PhysicalCommand, TableChoiceByKeyword) {
  struct Case {
    const char* answer;
    bool rotation;
  };
  const Case cases[] = {{"R", true},   {"rot", true}, {"ROTATION", true},      {"1", true},
                        {"", false},   {"I", false},  {"Illumination", false}, {"2", false},
                        {"XYZ", false}};
  for (const Case& c : cases) {
    const auto records = physical_dialogue(std::string("SATURN\n870101,1,1\n") + c.answer + "\n");
    EXPECT_EQ(table(records)[2] == kRotationHeading1, c.rotation) << c.answer;
  }
}

// The "/" brings back the whole date line while the object is typed anew. After a Julian date the
// interval counts in decimal days: 2446900.5 + 2.5 = 2446903.0.
TEST(PhysicalCommand, NewInputKeepsTheValuesTypedLast) {
  const auto records = physical_dialogue("URANUS\n2446900.5,2.5,2\n\nN\nNEPTUNE\n/\n\n");
  const auto second = table(records, 1);
  // Title, blank, two headings, two rows, blank and options make eight. The assertion stops the
  // test before the rows are indexed.
  ASSERT_EQ(second.size(), 8u);
  EXPECT_EQ(second[0], "                         Physical Ephemeris of NEPTUNE ");
  EXPECT_EQ(second[4].substr(0, 14), " 2446900.50000");
  EXPECT_EQ(second[5].substr(0, 14), " 2446903.00000");
}

TEST(PhysicalCommand, TableStopsAtTheEndOfTheSpan) {
  // The last accepted date is 2447179.5: two lines, then the messages of the refused date
  // (one per request), then the options; Continue tries the refused date again.
  const auto records = physical_dialogue("VENUS\n2447178.5,1,5\n\nC\n");
  const std::string after = " Julian Date after last allowed date.";
  const std::vector<std::string> first = table(records);
  // Four records of title and headings, two rows out of the five asked for, and six closing
  // records. Stopping here on another count keeps begin() + 6 within the vector.
  ASSERT_EQ(first.size(), 12u);
  EXPECT_EQ(first[4].substr(0, 14), " 2447178.50000");
  EXPECT_EQ(first[5].substr(0, 14), " 2447179.50000");
  EXPECT_EQ(std::vector<std::string>(first.begin() + 6, first.end()),
            (std::vector<std::string>{after, " ", after, " ", " ", kOptions}));
  const std::vector<std::string> second = table(records, 1);
  // From index 4, straight after the headings, because the continued table has no row: its first
  // date is already the refused one.
  EXPECT_EQ(std::vector<std::string>(second.begin() + 4, second.end()),
            (std::vector<std::string>{after, " ", after, " ", " ", kOptions}));
}

// The light-time of about 0.174 day takes 2446779.55 back to about 2446779.38. The title and
// headings are already out by then, so the messages start at index 5, where the first row would
// stand.
TEST(PhysicalCommand, LightTimeReachingBeforeTheSpanStopsTheTable) {
  // Pluto's light of 4 h 10 min left it before the first date of the span.
  const auto records = physical_dialogue("PLUTO\n2446779.55,1,2\nR\n");
  const std::string before = " Julian Date before first allowed date.";
  const std::vector<std::string> t = table(records);
  EXPECT_EQ(std::vector<std::string>(t.begin() + 5, t.end()),
            (std::vector<std::string>{before, " ", before, " ", " ", kOptions}));
}

// --- Every printed number against the independent computation. ---

// The number in record columns [first, last], or nothing when the field is asterisks.
struct Field {
  // Set when the number was too wide for its field; value is then 0 and means nothing.
  bool stars = false;
  double value = 0.0;
};
// Columns count from 1 and both ends belong to the field: (2, 14) takes 13 characters from index
// 1.
Field field(const std::string& record, int first, int last) {
  const std::string text = record.substr(static_cast<std::size_t>(first - 1),
                                         static_cast<std::size_t>(last - first + 1));
  if (text.find('*') != std::string::npos) {
    // A field is filled with asterisks entirely or not at all, so a mixture means that the columns
    // were cut in the wrong place.
    EXPECT_EQ(text.find_first_not_of('*'), std::string::npos) << record;
    return {true, 0.0};
  }
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Reading stops at the first character that is not part of the number, and just blanks may
  // remain. Cutting "  -1.49-231.14" one column late leaves a "-" behind and is reported. An
  // all-blank field reads as 0.
  EXPECT_EQ(std::string(end).find_first_not_of(' '), std::string::npos) << record;
  return {false, v};
}

// The printed field agrees with `expected` to one unit of its last digit, or is asterisks
// exactly when the value does not fit its width.
void expect_printed(const std::string& record, int first, int last, int decimals, double expected,
                    const char* what) {
  const Field f = field(record, first, last);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, expected);
  // The width counts sign and point: in seven columns -449.32 fits, while -1234.56 needs eight and
  // must appear as asterisks.
  const bool fits = std::string(text).size() <= static_cast<std::size_t>(last - first) + 1;
  EXPECT_EQ(f.stars, !fits) << what << ": " << record << " expected " << expected;
  if (!f.stars) {
    // One unit of the last digit, 0.01 for two decimals, lets the two computations round to
    // neighbouring values. The factor 1.000001 absorbs the binary error of the subtraction.
    EXPECT_LE(std::abs(f.value - expected), std::pow(10.0, -decimals) * 1.000001)
        << what << ": " << record << " expected " << expected;
  }
}

// A whole-degree position angle agrees within 1° across the 0/360 seam.
void expect_angle(const std::string& record, int first, int last, double expected,
                  const char* what) {
  const Field f = field(record, first, last);
  // A fatal assertion in a helper returns from the helper alone; the calling test goes on with its
  // next field.
  ASSERT_FALSE(f.stars) << record;
  // For a printed 360 and an expected 0.4 the difference is 359.6, and the shorter way round is
  // 360 - 359.6 = 0.4, which passes.
  const double d = std::fmod(std::abs(f.value - expected), 360.0);
  EXPECT_LE(std::min(d, 360.0 - d), 1.0) << what << ": " << record << " expected " << expected;
}

// Julian date of a Gregorian calendar date and time of day (Meeus, Astronomical Algorithms).
double julian_date(int year, int month, double day) {
  // January and February count as months 13 and 14 of the year before, which puts the leap day at
  // the end of the counted year.
  if (month <= 2) year -= 1, month += 12;
  const int a = year / 100, b = 2 - a + a / 4;
  // For 1987 January 1.5 the year is 1986, the month 13, a = 19 and b = -13: 2447905 + 428 + 1.5 -
  // 13 - 1524.5 = 2446797.0, the first row of the Mars table above.
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

int month_number(const std::string& name) {
  const std::string names = "JanFebMarAprMayJunJulAugSepOctNovDec";
  // Three letters to a name: "Jul" is found at 18, and 18 / 3 + 1 = 7.
  return static_cast<int>(names.find(name) / 3) + 1;
}

// The calendar date and time of day printed from `day_column` (the day's field of 3) agree
// with the Julian date in columns 2-14, to the second.
void expect_calendar(const std::string& record, int year, int month_column, int time_column) {
  // Rebuilds the date from the printed calendar fields and compares it with the Julian date of the
  // same row, so the two must agree with each other whatever was typed.
  const double jd = field(record, 2, 14).value;
  const int month = month_number(record.substr(static_cast<std::size_t>(month_column - 1), 3));
  const int day = static_cast<int>(field(record, month_column + 3, month_column + 5).value);
  const double h = field(record, time_column, time_column + 2).value;
  const double m = field(record, time_column + 3, time_column + 5).value;
  const double s = field(record, time_column + 6, time_column + 8).value;
  // Five decimals of a day are steps of 0.864 s, so the printed Julian date may be off by 0.43 s;
  // the 0.6 s allowed covers that and little more.
  EXPECT_NEAR(julian_date(year, month, day + (h + (m + s / 60.0) / 60.0) / 24.0), jd, 0.6 / 86400)
      << record;
}

// The parameter is the body's number, which also indexes the table of names in the test.
class PrintedNumbers : public ::testing::TestWithParam<int> {};

TEST_P(PrintedNumbers, AgreeWithTheIndependentComputation) {
  const int body = GetParam();
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  Almanac independent(console);
  // The reference has its own settings, apart from those of the command that writes the records.
  // With one unit of the last digit allowed, the accuracy chosen here has to suit the command's.
  independent.settings.accuracy_mode = Accuracy::reduced;
  // Across the whole span at a step that walks through the times of day; the Moon also hour by
  // hour over two days.
  std::vector<std::string> scripts = {"2446780.3,7.93,50\n\n", "2446780.3,7.93,50\nR\n"};
  // The step is 1/24 day, and 48 lines make the two days.
  if (body == 10) {
    scripts.push_back("2446900.5,0.0416666667,48\n\n");
    scripts.push_back("2446900.5,0.0416666667,48\nR\n");
  }
  // Indexed by body number; the empty entries at 0 and 3 keep the others in place and are not used
  // by the suite.
  const char* names[] = {"",       "MERCURY", "VENUS",   "",      "MARS", "JUPITER",
                         "SATURN", "URANUS",  "NEPTUNE", "PLUTO", "MOON"};
  for (const std::string& script : scripts) {
    // A rotation script ends in "R\n" and an illumination script in an empty line, so the
    // character before the last newline tells them apart.
    const bool rotation = script.back() == '\n' && script[script.size() - 2] == 'R';
    const auto records = physical_dialogue(std::string(names[body]) + "\n" + script);
    int lines = 0;
    for (const std::string& r : table(records)) {
      // Rows are known by a Julian date starting with 244 in column 2. Titles, headings and the
      // options line fail this test. The length is checked first because compare throws when its
      // start lies beyond the end of a string.
      if (r.size() < 15 || r.compare(1, 3, "244") != 0) continue;
      ++lines;
      // The reference is computed for the date as printed. The 7.93-day script has dates of two
      // decimals, printed in full; the Moon's hourly dates are rounded to five, at most 0.43 s
      // away.
      const double jd = field(r, 2, 14).value;
      bool ok = false;
      const PhysicalEphemeris x = reference::physical(independent, jd, body, ok);
      // Without a reference there is nothing to compare, so the test of this body ends here.
      ASSERT_TRUE(ok) << r;
      if (rotation) {
        // The length is settled first, since the checks below cut the row at fixed columns.
        ASSERT_EQ(r.size(), 80u) << r;
        // No year printed: it is the year of the Julian date.
        expect_calendar(r, jd < 2446796.5 ? 1986 : jd < 2447161.5 ? 1987 : 1988, 16, 22);
        expect_printed(r, 31, 37, 2, x.sub_earth_longitude, "sub-Earth longitude");
        expect_printed(r, 38, 44, 2, x.sub_earth_latitude, "sub-Earth latitude");
        expect_printed(r, 45, 51, 2, x.sub_solar_longitude, "sub-solar longitude");
        expect_printed(r, 52, 58, 2, x.sub_solar_latitude, "sub-solar latitude");
        expect_printed(r, 59, 65, 2, x.sub_solar_distance, "sub-solar distance");
        // Close to the centre of the disc the direction of the sub-solar point is hardly defined,
        // and tiny differences in position would swing the angle by many degrees.
        if (std::abs(x.sub_solar_distance) > 1e-4) {
          expect_angle(r, 66, 69, x.sub_solar_position_angle, "sub-solar position angle");
        }
        expect_printed(r, 70, 76, 2, x.pole_distance, "pole distance");
        expect_angle(r, 77, 80, x.pole_position_angle, "pole position angle");
      } else if (body == 10) {
        ASSERT_EQ(r.size(), 70u) << r;
        expect_calendar(r, static_cast<int>(field(r, 15, 20).value), 22, 29);
        expect_printed(r, 38, 47, 2, x.equatorial_diameter, "diameter");
        expect_printed(r, 48, 54, 3, x.illuminated_fraction, "fraction");
        expect_printed(r, 55, 61, 1, x.phase_angle, "phase angle");
        expect_printed(r, 62, 70, 2, x.defect, "defect");
      } else {
        ASSERT_EQ(r.size(), 76u) << r;
        const int year = static_cast<int>(field(r, 15, 20).value);
        expect_calendar(r, year, 22, 28);
        expect_printed(r, 37, 43, 2, x.light_time, "light-time");
        expect_printed(r, 44, 48, 1, x.magnitude, "magnitude");
        expect_printed(r, 49, 52, 1, x.surface_brightness, "surface brightness");
        expect_printed(r, 53, 58, 2, x.equatorial_diameter, "diameter");
        expect_printed(r, 59, 64, 3, x.illuminated_fraction, "fraction");
        expect_printed(r, 65, 70, 1, x.phase_angle, "phase angle");
        expect_printed(r, 71, 76, 2, x.defect, "defect");
      }
    }
    // The scripts ask for 50 or 48 lines. This floor keeps the test from passing on a table that
    // stopped early or whose rows were not recognised.
    EXPECT_GE(lines, 48) << script;
  }
}

// Body 3 is left out because the command refuses the Earth.
INSTANTIATE_TEST_SUITE_P(EveryBody, PrintedNumbers, ::testing::Values(1, 2, 4, 5, 6, 7, 8, 9, 10),
                         [](const auto& test) { return "body" + std::to_string(test.param); });

}  // namespace
}  // namespace zenv87
