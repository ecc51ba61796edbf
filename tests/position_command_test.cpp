// The Position command driven by scripted dialogues; whole tables are compared.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "main/commands.h"
#include "tests/program_runner.h"
#include "tests/recording_console.h"

namespace zenv87 {
namespace {

// Runs the whole program on `script` and returns every record written, from the first record
// of the Position command's coordinate menu on (the main banner and menu left out).
std::vector<std::string> position_dialogue(const std::string& script) {
  std::istringstream in("1\n" + script + "M\nQ\n");
  std::ostringstream out;
  RecordingConsole console(in, out);
  Almanac almanac(console);
  main_menu(almanac);
  const auto& all = console.records();
  // The main menu has 24 records before the Position command starts.
  return std::vector<std::string>(all.begin() + 24, all.end());
}

// The records of the first table: from its title to the options offer, inclusive.
std::vector<std::string> first_table(const std::vector<std::string>& records,
                                     std::size_t skip_tables = 0) {
  std::vector<std::string> table;
  bool in_table = false;
  for (const std::string& r : records) {
    if (!in_table && (r.find("Places of ") != std::string::npos ||
                      r.find("Coordinates of ") != std::string::npos)) {
      if (skip_tables == 0) {
        in_table = true;
      } else {
        --skip_tables;
      }
    }
    if (in_table) {
      table.push_back(r);
      if (r.find("Options:") != std::string::npos) break;
    }
  }
  return table;
}

const std::string kOptions = "           Options:  Continue  /  New input  /  Menu  /  Quit ";

TEST(PositionCommand, ApparentPlacesOfAPlanet) {
  const auto records = position_dialogue("1\nMARS\n2446869.5,1,3\n");
  const std::vector<std::string> expected = {
      "                           Apparent Places of MARS    ",
      " ",
      "            Date              Time        RA              Dec         Dist",
      "  Julian Date   Year Mon Da  h  m  s    h  m  s         \xF8  '  \"        AU",
      " 2446869.50000  1987 Mar 15  0 00 00    2 50 43.743  + 17 03 38.45   1.9428725",
      " 2446870.50000  1987 Mar 16  0 00 00    2 53 26.495  + 17 16 03.72   1.9506953",
      " 2446871.50000  1987 Mar 17  0 00 00    2 56 09.495  + 17 28 20.16   1.9584982",
      " ",
      kOptions};
  EXPECT_EQ(first_table(records), expected);
  EXPECT_EQ(records[10], " * * Apparent coordinates * *");
  EXPECT_EQ(records[13], " Enter TDT date [JD or YYMMDD.HHMMSS],");
}

TEST(PositionCommand, ApparentAndAstrometricPlacesOfAStarHaveNoDistance) {
  const auto records = position_dialogue("1\nSIRIUS\n870101,1,2\nM\n1\n2\n18\n870101,1,1\n");
  const std::vector<std::string> apparent = {
      "                           Apparent Places of SIRIUS  ",
      " ",
      "            Date              Time        RA              Dec",
      "  Julian Date   Year Mon Da  h  m  s    h  m  s         \xF8  '  \"",
      " 2446796.50000  1987 Jan  1  0 00 00    6 44 35.734  - 16 41 45.01",
      " 2446797.50000  1987 Jan  2  0 00 00    6 44 35.749  - 16 41 45.20",
      " ",
      kOptions};
  EXPECT_EQ(first_table(records), apparent);
  const std::vector<std::string> astrometric = {
      "                         Astrometric Places of ALP  CMA",
      " ",
      "            Date              Time        RA              Dec",
      "  Julian Date   Year Mon Da  h  m  s    h  m  s         \xF8  '  \"",
      " 2446796.50000  1987 Jan  1  0 00 00    6 45 09.398  - 16 42 42.77",
      " ",
      kOptions};
  EXPECT_EQ(first_table(records, 1), astrometric);
}

TEST(PositionCommand, AstrometricPlaceOfTheSun) {
  const auto records = position_dialogue("2\nSUN\n870101,1,1\n");
  EXPECT_EQ(first_table(records)[4],
            " 2446796.50000  1987 Jan  1  0 00 00   18 44 25.090  - 23 02 53.98   0.9833335");
}

TEST(PositionCommand, HeliocentricCoordinates) {
  const auto records = position_dialogue("3\nEARTH\n2447062.06,0.01,1\nN\nEARTH\n2446799.5,1,1\n");
  const std::vector<std::string> expected = {
      "                      Heliocentric Coordinates of EARTH   ", " ",
      "            Date              Time        Long            Lat         Dist",
      "  Julian Date   Year Mon Da  h  m  s      \xF8  '  \"        \xF8  '  \"       AU",
      // A longitude just below 0 shows as just under 360 degrees.
      " 2447062.06000  1987 Sep 23 13 26 24    359 59 32.9   +  0 00 00.1   1.0034755", " ",
      kOptions};
  EXPECT_EQ(first_table(records), expected);
  // A latitude that rounds to zero has a blank sign; the label of the prompt is TDB.
  EXPECT_EQ(first_table(records, 1)[4],
            " 2446799.50000  1987 Jan  4  0 00 00    103 05 07.7      0 00 00.0   0.9833031");
  EXPECT_EQ(records[13], " Enter TDB date [JD or YYMMDD.HHMMSS],");
}

TEST(PositionCommand, BarycentricCoordinates) {
  const auto records = position_dialogue("4\nSUN\n2446979.5,1,2\n");
  const std::vector<std::string> expected = {
      "                      Barycentric Coordinates of SUN     ",
      " ",
      "            Date              Time          X              Y            Z",
      "  Julian Date   Year Mon Da  h  m  s        AU             AU           AU",
      " 2446979.50000  1987 Jul  3  0 00 00    -0.0041175     0.0036407     0.0015898",
      " 2446980.50000  1987 Jul  4  0 00 00    -0.0041173     0.0036343     0.0015871",
      " ",
      kOptions};
  EXPECT_EQ(first_table(records), expected);
}

TEST(PositionCommand, RefusalsLeadBackToTheCoordinateMenu) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"1\nEARTH\n", " Impossible coordinate request!  Try again."},
      {"2\nEARTH\n", " Impossible coordinate request!  Try again."},
      {"3\nSUN\n", " Impossible coordinate request!  Try again."},
      {"3\nSIRIUS\n", " Choice is for solar system objects only."},
      {"4\nVEGA\n", " Choice is for solar system objects only."},
  };
  for (const Case& c : cases) {
    // After the refusal the coordinate menu is shown again; MENU there returns.
    const auto records = position_dialogue(std::string(c.script) + "MENU\n");
    ASSERT_GT(records.size(), 15u) << c.script;
    EXPECT_EQ(records[13], c.message) << c.script;
    const std::size_t menu_at = std::string(c.message).starts_with(" Impossible") ? 15 : 14;
    EXPECT_EQ(records[menu_at], "               Options: Apparent geocentric coordinates,")
        << c.script;
  }
}

TEST(PositionCommand, EarthAndSunAcceptedWhereTheyHaveCoordinates) {
  for (const char* script : {"3\nEARTH\n/\n", "4\nEARTH\n/\n", "4\nSUN\n/\n", "3\nMOON\n/\n"}) {
    const auto table = first_table(position_dialogue(script));
    ASSERT_EQ(table.size(), 11u) << script;  // title, blank, 2 headings, 5 lines, blank, options
  }
}

TEST(PositionCommand, UnknownNamesAndMenuAnswers) {
  const auto records = position_dialogue("X\n1\nNOSUCH\nMenu\nmenu\n");
  // An unmatched selection shows the coordinate menu again without a message.
  EXPECT_EQ(records[10], "               Options: Apparent geocentric coordinates,");
  EXPECT_EQ(records[20], " * * Apparent coordinates * *");
  EXPECT_EQ(records[23], " Name not found.  Try again.");
  // 'Menu' is a name to look up, 'menu' returns.
  EXPECT_EQ(records[25], " Name not found.  Try again.");
  EXPECT_EQ(records[26], " Enter object name: ");
  EXPECT_NE(records[27].find('\xC9'), std::string::npos);  // the main banner again
}

TEST(PositionCommand, QuitAtTheObjectPromptEndsTheProgram) {
  std::istringstream in("1\n1\nquit\n");
  std::ostringstream out;
  RecordingConsole console(in, out);
  Almanac almanac(console);
  main_menu(almanac);
  EXPECT_EQ(console.records().back(), " Stop - Program terminated.");
  EXPECT_EQ(console.records()[console.records().size() - 2], " Enter object name: ");
}

TEST(PositionCommand, ZeroLinesPrintsHeadingsOnly) {
  const auto table = first_table(position_dialogue("1\nMARS\n,,0\n"));
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[4], " ");
  EXPECT_EQ(table[5], kOptions);
}

TEST(PositionCommand, ContinueGoesOnFromTheNextInstant) {
  const auto records = position_dialogue("4\nMARS\n870101,0.12,2\nC\n\n");
  const auto first = first_table(records);
  const auto second = first_table(records, 1);
  const auto third = first_table(records, 2);
  ASSERT_EQ(second.size(), 8u);
  EXPECT_EQ(second[0], first[0]);
  EXPECT_EQ(second[4].substr(0, 36), " 2446797.50000  1987 Jan  2  0 00 00");
  EXPECT_EQ(second[5].substr(0, 36), " 2446798.00000  1987 Jan  2 12 00 00");
  EXPECT_EQ(third[4].substr(0, 36), " 2446798.50000  1987 Jan  3  0 00 00");
}

TEST(PositionCommand, NewInputStartsFromTheValuesTypedLast) {
  const auto records = position_dialogue("4\nMARS\n2446979.5,2,1\nN\nVENUS\n,,2\n");
  const auto second = first_table(records, 1);
  ASSERT_EQ(second.size(), 8u);
  EXPECT_EQ(second[0], "                      Barycentric Coordinates of VENUS   ");
  EXPECT_EQ(second[4].substr(0, 14), " 2446979.50000");
  EXPECT_EQ(second[5].substr(0, 14), " 2446981.50000");
}

TEST(PositionCommand, TableRunningPastTheLastDateStopsWithTheMessage) {
  // Barycentric coordinates are read at the typed TDB date: the last date itself is accepted.
  const auto t = first_table(position_dialogue("4\nMOON\n2447177.5,1,5\n"));
  ASSERT_EQ(t.size(), 11u);
  EXPECT_EQ(t[4].substr(0, 14), " 2447177.50000");
  EXPECT_EQ(t[6].substr(0, 14), " 2447179.50000");
  EXPECT_EQ(t[7], " Julian Date after last allowed date.");
  EXPECT_EQ(t[8], " ");
  EXPECT_EQ(t[9], " ");
  EXPECT_EQ(t[10], kOptions);
  // An apparent place reads the ephemeris at the TDB date, a little after the TDT date typed,
  // so the last date itself is already refused.
  const auto apparent = first_table(position_dialogue("1\nMOON\n2447177.5,1,5\n"));
  ASSERT_EQ(apparent.size(), 10u);
  EXPECT_EQ(apparent[5].substr(0, 14), " 2447178.50000");
  EXPECT_EQ(apparent[6], " Julian Date after last allowed date.");
  // Continue retries the refused instant: no line, the message again.
  const auto again = first_table(position_dialogue("4\nMOON\n2447180.5,1,5\nC\n"), 1);
  ASSERT_EQ(again.size(), 8u);
  EXPECT_EQ(again[4], " Julian Date after last allowed date.");
}

TEST(PositionCommand, DatesBeforeTheSpanAreRefusedForStarsToo) {
  const auto t = first_table(position_dialogue("1\nVEGA\n861201,1,3\n"));
  ASSERT_EQ(t.size(), 8u);
  EXPECT_EQ(t[4], " Julian Date before first allowed date.");
}

// Line k is at start + k * step, and a line's date and time of day are rounded together: the
// eleventh line is 1986 December 19, 0 h, never "Dec 18 24 00 00". Continue goes on with line 12.
TEST(PositionCommand, MoonAtThreeTenthsOfADayWholeScreen) {
  const program_test::Dialogue d =
      program_test::run_command(position_command, "1\nMOON\n2446780.5,0.3,12\nC\nM\nM\n");
  EXPECT_FALSE(d.ended_program);
  program_test::expect_screen(d.screen, "position_moon_0_3_days.txt");
  EXPECT_EQ(d.screen.find(" 24 00 00"), std::string::npos);
  EXPECT_NE(d.screen.find("\n2446783.50000  1986 Dec 19  0 00 00"), std::string::npos);
  EXPECT_NE(d.screen.find("\n2446784.10000  1986 Dec 19 14 24 00"), std::string::npos);
}

// The real program, from the menu: a thousand lines piped in as a script, in one block.
TEST(PositionCommand, ThousandMoonLinesFromAPipedScript) {
  const auto run = program_test::run_program("1\n1\nMOON\n861216,0.01,1000\nM\nQ\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(program_test::count_of(run.output, "\n2446"), 1000u);
}

}  // namespace
}  // namespace zenv87
