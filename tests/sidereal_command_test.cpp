// Scripted dialogues of the Sidereal times command, on a console over string streams, and one
// run of the real program.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "main/commands.h"
#include "tests/case_names.h"
#include "tests/program_runner.h"
#include "tests/recording_console.h"

namespace zenv87 {
namespace {

using Records = std::vector<std::string>;
using program_test::Dialogue;
using program_test::joined;

// Runs the command on `typed` after `setup` has prepared the almanac.
Dialogue run_sidereal(
    const std::string& typed, const std::function<void(Almanac&)>& setup = [](Almanac&) {}) {
  return program_test::run_command(sidereal_command, typed, setup);
}

const Records kInput = {
    " * * Sidereal Times * *",
    " ",
    " Enter UT date  [JD or YYMMDD.HHMMSS],",
    "       interval   [D.DD or D.HHMMSS],",
    "       number of lines          [NN],",
    "       longitude            [\xF1"
    "D.DDD]: ",
};

Records heading(const std::string& longitude_text) {
  return {
      " ",
      " ",
      "                      Sidereal Times for Longitude " + longitude_text,
      " ",
      "                                        Greenwich Sidereal Time   Local Apparent",
      "            Date              Time       Apparent      Mean        Sidereal Time",
      "  Julian Date   Year Mon Da  h  m  s   h  m  s       h  m  s        h  m  s",
  };
}

const Records kOptions = {" ", "           Options:  Continue  /  New input  /  Menu  /  Quit "};

// Records that are table lines (they start with a blank and a Julian date).
Records table_lines(const Records& records) {
  Records lines;
  for (const std::string& r : records) {
    if (r.size() == 80 && r.compare(0, 4, " 244") == 0) lines.push_back(r);
  }
  return lines;
}

// Columns of a table line, as record columns.
std::string gast_of(const std::string& line) { return line.substr(37, 14); }
std::string gmst_of(const std::string& line) { return line.substr(52, 13); }
std::string last_of(const std::string& line) { return line.substr(66, 14); }

TEST(SiderealCommand, DefaultTableWholeScreen) {
  const Dialogue d = run_sidereal("/\nM\n");
  ASSERT_FALSE(d.ended_program);
  ASSERT_EQ(d.records.size(), kInput.size() + heading("").size() + 5 + kOptions.size());
  const Records expected_start = joined({kInput, heading("W  90 00.0")});
  EXPECT_EQ(Records(d.records.begin(), d.records.begin() + expected_start.size()), expected_start);
  const Records lines = table_lines(d.records);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0],
            " 2446796.50000  1987 Jan  1  0 00 00   6 40 27.1354  6 40 27.3855   0 40 27.1354");
  EXPECT_EQ(lines[1].substr(0, 36), " 2446797.50000  1987 Jan  2  0 00 00");
  EXPECT_EQ(gast_of(lines[1]), "  6 44 23.7009");
  EXPECT_EQ(lines[4].substr(0, 36), " 2446800.50000  1987 Jan  5  0 00 00");
  EXPECT_EQ(Records(d.records.end() - 2, d.records.end()), kOptions);
}

TEST(SiderealCommand, ContinueRepeatsTheHeadingAndGoesOnFromTheNextInstant) {
  const Dialogue d = run_sidereal("/\n\nC\nM\n");
  const Records lines = table_lines(d.records);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[5].substr(0, 36), " 2446801.50000  1987 Jan  6  0 00 00");
  EXPECT_EQ(lines[14].substr(0, 36), " 2446810.50000  1987 Jan 15  0 00 00");
  const Records block =
      joined({heading("W  90 00.0"), Records(lines.begin() + 5, lines.begin() + 10), kOptions});
  const std::size_t second = kInput.size() + heading("").size() + 5 + kOptions.size();
  EXPECT_EQ(Records(d.records.begin() + second, d.records.begin() + second + block.size()), block);
}

// 1987 April 10, 0 h UT at Greenwich: the local time is the Greenwich apparent time, and the
// shared accuracy is set to full on entry whatever it was.
TEST(SiderealCommand, GreenwichOnAprilTenthAtFullAccuracy) {
  const Dialogue d = run_sidereal("2446895.5,1,1,0\nM\n",
                                  [](Almanac& a) { a.settings.accuracy_mode = Accuracy::reduced; });
  const Records lines = table_lines(d.records);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(gmst_of(lines[0]), "13 10 46.3668");
  EXPECT_EQ(gast_of(lines[0]), " 13 10 46.1352");
  EXPECT_EQ(last_of(lines[0]), gast_of(lines[0]));
  EXPECT_EQ(d.records[kInput.size() + 2],
            "                      Sidereal Times for Longitude     0 00.0");
}

struct LongitudeCase {
  const char* typed;
  const char* longitude_text;
  const char* last;  // at 1987 September 22, 0 h UT, where the apparent time is just past 0 h
};

class SiderealLongitude : public ::testing::TestWithParam<LongitudeCase> {};

// West of Greenwich the local time wraps back below 24 h; 270 degrees east is 90 west.
TEST_P(SiderealLongitude, LocalTimeWithinOneDay) {
  const LongitudeCase& c = GetParam();
  const Dialogue d = run_sidereal(std::string("870922,,1,") + c.typed + "\nM\n");
  const Records lines = table_lines(d.records);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(gast_of(lines[0]), "  0 01 17.9572");
  EXPECT_EQ(last_of(lines[0]), c.last);
  EXPECT_EQ(d.records[kInput.size() + 2],
            std::string("                      Sidereal Times for Longitude ") + c.longitude_text);
}

INSTANTIATE_TEST_SUITE_P(Longitudes, SiderealLongitude,
                         ::testing::Values(LongitudeCase{"-90", "W  90 00.0", " 18 01 17.9572"},
                                           LongitudeCase{"270", "W  90 00.0", " 18 01 17.9572"},
                                           LongitudeCase{"-0.5", "W   0 30.0", " 23 59 17.9572"},
                                           LongitudeCase{"15", "E  15 00.0", "  1 01 17.9572"}),
                         testing_support::NamedBy<&LongitudeCase::typed>());

TEST(SiderealCommand, NoLinesGivesTheHeadingThenTheOptions) {
  for (const char* typed : {",,0/\nM\n", ",,-3/\nM\n"}) {
    const Dialogue d = run_sidereal(typed);
    EXPECT_EQ(d.records, joined({kInput, heading("W  90 00.0"), kOptions})) << typed;
  }
}

// New input starts from the values typed last (not the defaults) and decodes the interval in
// the form of the date typed with it; a calendar interval of 0.06 is six hours.
TEST(SiderealCommand, NewInputKeepsTheValuesTypedLast) {
  const Dialogue d = run_sidereal("2446895.5,0.25,2/\nN\n/\nN\n870410,0.06,2/\nM\n");
  const Records lines = table_lines(d.records);
  ASSERT_EQ(lines.size(), 6u);
  for (std::size_t block : {0u, 1u}) {
    EXPECT_EQ(lines[2 * block].substr(0, 36), " 2446895.50000  1987 Apr 10  0 00 00");
    EXPECT_EQ(lines[2 * block + 1].substr(0, 36), " 2446895.75000  1987 Apr 10  6 00 00");
  }
  EXPECT_EQ(lines[4], lines[0]);
  EXPECT_EQ(lines[5], lines[1]);
  EXPECT_EQ(d.records.size(), 3 * (kInput.size() + heading("").size() + 2 + kOptions.size()));
}

// Chosen from the menu, the command starts again from the defaults, whatever was typed before.
TEST(SiderealCommand, StartsFromTheDefaults) {
  const Dialogue d = run_sidereal("/\nM\n", [](Almanac& a) {
    a.sidereal.date = 2446895.5;
    a.sidereal.lines = 1;
    a.settings.defaults.longitude = 15.0;
    a.settings.defaults.lines = 2;
  });
  const Records lines = table_lines(d.records);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 36), " 2446796.50000  1987 Jan  1  0 00 00");
  EXPECT_EQ(last_of(lines[0]), "  7 40 27.1354");
}

TEST(SiderealCommand, QuitAtTheOptionsEndsTheProgram) {
  for (const char* answer : {"Q", "quit", "4"}) {
    const Dialogue d = run_sidereal(std::string("/\n") + answer + "\n");
    EXPECT_TRUE(d.ended_program) << answer;
    EXPECT_EQ(table_lines(d.records).size(), 5u) << answer;
  }
  EXPECT_TRUE(run_sidereal("/\n").ended_program);  // input ends at the options prompt
}

// Line k of a table is at start + k * step: after 99 steps of 3.9713 days the Greenwich mean
// sidereal time is that of 1988 January 29, 3 h 48 m 31.68 s UT itself (by the IAU 1982
// expression of Aoki et al.), not 1.2 ms later as by adding the step line by line.
TEST(SiderealCommand, HundredLinesOfALongStepWholeScreen) {
  const Dialogue d = run_sidereal("870101,3.9713,100,-90\nM\n");
  program_test::expect_screen(d.screen, "sidereal_100_lines_3_9713_days.txt");
  const Records lines = table_lines(d.records);
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines[99].substr(0, 36), " 2447189.65870  1988 Jan 29  3 48 32");

  const double jd = 2446796.5 + 99 * 3.9713;
  const double midnight = std::floor(jd - 0.5) + 0.5;
  const double t = (midnight - 2451545.0) / 36525.0;
  double gmst_seconds =
      std::fmod(24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t * t * t +
                    1.002737909350795 * (jd - midnight) * 86400.0,
                86400.0);
  if (gmst_seconds < 0.0) gmst_seconds += 86400.0;
  EXPECT_EQ(gmst_of(lines[99]).substr(0, 6), "12 19 ");
  const double printed_seconds = std::stod(gmst_of(lines[99]).substr(6));
  EXPECT_NEAR(printed_seconds, gmst_seconds - (12 * 3600 + 19 * 60), 0.00006);
}

// The console keeps no record of what it wrote: a table of 30,000 lines needs no more memory
// than one of 300.
TEST(SiderealCommand, ALongTableKeepsTheMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine";
#else
  const program_test::ProgramRun short_run =
      program_test::run_program("3\n870101,0.01,300,0\nM\nQ\n");
  const program_test::ProgramRun long_run =
      program_test::run_program("3\n870101,0.01,30000,0\nM\nQ\n");
  ASSERT_EQ(long_run.exit_status, 0);
  EXPECT_EQ(program_test::count_of(long_run.output, "\n24"), 30000u);
  EXPECT_LT(long_run.peak_kilobytes - short_run.peak_kilobytes, 512)
      << short_run.peak_kilobytes << " kB for 300 lines, " << long_run.peak_kilobytes
      << " kB for 30000";
#endif
}

TEST(SiderealCommand, ReachedFromTheMenuOfTheProgram) {
  const program_test::ProgramRun run = program_test::run_program("3\n/\nM\nQ\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_NE(run.output.find("\n                     Sidereal Times for Longitude W  90 00.0\n"),
            std::string::npos);
  EXPECT_NE(
      run.output.find(
          "\n2446796.50000  1987 Jan  1  0 00 00   6 40 27.1354  6 40 27.3855   0 40 27.1354\n"),
      std::string::npos);
  EXPECT_EQ(program_test::count_of(run.output, "Version 1.3P.87"), 2u);
  EXPECT_TRUE(run.output.ends_with("\nStop - Program terminated.\n"));
}

}  // namespace
}  // namespace zenv87
