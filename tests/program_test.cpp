// Drives the real executable through standard input and reads what it prints.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/program_runner.h"

namespace {

using zenv87::program_test::count_of;
using zenv87::program_test::ProgramRun;
using zenv87::program_test::run_program;

// Must stay above kBannerAndMenu, which is built from it: namespace-scope strings are constructed
// in the order they are defined. The text between the side bars of the banner fills the same 35
// columns.
const std::string kRule = "═══════════════════════════════════";  // 35 double horizontal lines

// Line breaks come before each line, not after it, so the text ends right behind the prompt.
// Script answers come from a file and are not echoed, so whatever the program writes next follows
// the prompt directly and expected screens can be joined with plain +.
const std::string kBannerAndMenu =
    "\n                     ╔" + kRule +
    "╗"
    "\n                     ║      Varnholdtquessimarentia      ║"
    "\n                     ║      Brisquellamondaverthine      ║"
    "\n                     ╠" +
    kRule +
    "╣"
    "\n                     ║  Zenovarkthemis for the year 1987 ║"
    "\n                     ╚" +
    kRule +
    "╝"
    "\n                                Version 1.3P.87"
    "\n"
    "\n"
    "\n              Options: Position of Sun, Moon, planets, or stars"
    "\n                       Physical ephemeris of planet"
    "\n                       Sidereal times"
    "\n                       Catalog definition"
    "\n                       Rise, set, and transit times"
    "\n                       Navigation information"
    "\n                       Daily configuration"
    "\n                       Set default date & coordinates"
    "\n                       Quit"
    "\n\n\n\n\n"
    "\nEnter selection: ";

const std::string kTermination = "\nStop - Program terminated.\n";

TEST(Program, BannerMenuAndQuitExactly) {
  const ProgramRun run = run_program("Q\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.output, kBannerAndMenu + kTermination);
}

// Seven answers miss and the eighth, 9, is Quit by its number, so no Q is needed. The first menu
// plus seven repeats give the eight copies. QUITTING shows that a word running on past the option
// name does not match.
TEST(Program, AnswersThatMatchNothingRedisplayTheMenu) {
  const ProgramRun run = run_program("\n0\n10\n-1\nX\nPOSX\nQUITTING\n9\n");
  EXPECT_EQ(run.exit_status, 0);
  std::string expected;
  for (int i = 0; i < 8; ++i) expected += kBannerAndMenu;
  EXPECT_EQ(run.output, expected + kTermination);
}

TEST(Program, EndOfInputAtTheMenuEndsLikeQuit) {
  // End of input is met at once, after an unmatched line, and after an unmatched line without its
  // line break. The number of menus shown differs between these, so just the end of the output is
  // compared.
  for (const char* script : {"", "X\n", "X"}) {
    const ProgramRun run = run_program(script);
    EXPECT_EQ(run.exit_status, 0) << script;
    EXPECT_TRUE(run.output.ends_with(kBannerAndMenu + kTermination)) << script;
  }
}

TEST(Program, SetDefaultsReachedByNumberPrefixAndLongWord) {
  // At least "se" is needed here, since "s" alone opens Sidereal Times (see the cases of the next
  // test).
  for (const char* answer : {"8", "se", "SETDEFAULTS", "setdefa"}) {
    const ProgramRun run = run_program(std::string(answer) + "\nY\nQ\n");
    EXPECT_EQ(run.exit_status, 0) << answer;
    EXPECT_EQ(count_of(run.output, "\n* * Set Defaults * *"), 1u) << answer;
    EXPECT_EQ(count_of(run.output, "Enter selection: "), 2u) << answer;
  }
}

TEST(Program, CommandsReachedByNumberPrefixAndLongWord) {
  struct Case {
    const char* answer;
    const char* first_record;  // what the command writes first
    const char* way_back;      // the answers that return to the menu
  };
  // Each way_back must use up exactly the prompts its command shows, or the final Q would answer
  // the command and not the menu. For "3", the slash takes the default values and M then leaves
  // from the options under the table.
  const Case cases[] = {
      {"3", "\n* * Sidereal Times * *", "/\nM\n"},
      {"s", "\n* * Sidereal Times * *", ",,0/\nM\n"},
      {"Sid", "\n* * Sidereal Times * *", "/\nM\n"},
      {"SIDEREAL", "\n* * Sidereal Times * *", "/\nM\n"},
      {"1", "\n              Options: Apparent geocentric coordinates,", "MENU\n"},
      {"P", "\n              Options: Apparent geocentric coordinates,", "M\n"},
      {"c", "\nEnter catalog number or file name of catalog: ", "MENU\n"},
      {"navigation", "\n\n* * Navigation * *", "MENU\n"},
      {"6", "\n\n* * Navigation * *", "ALL\n/\nM\n"},
      {"DAILY CONFIGURATION", "\n\n* * Daily Configuration * *", "/\nM\n"},
      {"7", "\n\n* * Daily Configuration * *", "871001\nMENU\n"},
      {"RISE", "\n\n* * Rise, Set, & Transit Times * *", "MENU\n"},
      {"5", "\n\n* * Rise, Set, & Transit Times * *", "SUN\n/\nM\n"},
      {"PH", "\n* * Physical Ephemeris * *", "MENU\n"},
      {"2", "\n* * Physical Ephemeris * *", "menu\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = run_program(std::string(c.answer) + "\n" + c.way_back + "Q\n");
    EXPECT_EQ(run.exit_status, 0) << c.answer;
    EXPECT_TRUE(run.output.starts_with(kBannerAndMenu + c.first_record)) << c.answer;
    // A menu directly before the termination line proves that the command returned and that Q was
    // read there.
    EXPECT_TRUE(run.output.ends_with(kBannerAndMenu + kTermination)) << c.answer;
  }
}

const std::string kDefaultsShown =
    "\n"
    "\nCurrent default values: Date:      870101.00000"
    "\n                        Interval:       1.00000"
    "\n                        No. of lines:    5"
    "\n                        Longitude:    -90.000"
    "\n                        Latitude:      40.000"
    "\nOK? [Yes / No]: ";

const std::string kDefaultsPrompt =
    "\n"
    "\nEnter date  [JD or YYMMDD.HHMMSS],"
    "\n      interval [D.DD or D.HHMMSS],"
    "\n      number of lines        [NN],"
    "\n      longitude          [±D.DDD],"
    "\n      latitude           [±D.DDD]: ";

TEST(Program, SetDefaultsShowsAndChangesTheValues) {
  // The empty answer to OK? counts as no and brings the prompt. The slash after 0.5 ends the
  // values, leaving line count, longitude and latitude as they were; "yes" then accepts the second
  // display.
  const ProgramRun run = run_program("8\n\n2446979.5, 0.5/\nyes\nQ\n");
  EXPECT_EQ(run.exit_status, 0);
  std::string changed = kDefaultsShown;
  // Old and new text are both 14 characters, the width of the number with its padding, so the
  // columns stay aligned. If the old text is no longer in kDefaultsShown, find gives npos and
  // replace throws std::out_of_range.
  changed.replace(changed.find("  870101.00000"), 14, " 2446979.50000");
  changed.replace(changed.find("       1.00000"), 14, "       0.50000");
  EXPECT_EQ(run.output, kBannerAndMenu + "\n* * Set Defaults * *" + kDefaultsShown +
                            kDefaultsPrompt + changed + kBannerAndMenu + kTermination);
}

TEST(Program, SetDefaultsSlashKeepsEverythingAndNoIsNotYes) {
  // NO and the empty line each lead to a prompt, and each slash back to the display: three
  // displays, two prompts. The 1 must count as yes, or a third prompt would appear.
  const ProgramRun run = run_program("8\nNO\n/\n\n/\n1\nQ\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(count_of(run.output, kDefaultsShown), 3u);
  EXPECT_EQ(count_of(run.output, kDefaultsPrompt), 2u);
}

TEST(Program, SetDefaultsRefusesTextAndAsksAgain) {
  const ProgramRun run = run_program("8\n\n1987 abc\n,,7/\nY\nQ\n");
  EXPECT_EQ(run.exit_status, 0);
  // substr(1) drops the first of the prompt's two line breaks: after a refusal it is repeated
  // without the blank line above it.
  EXPECT_NE(run.output.find("\nNot understood as a number: \"abc\". Enter the values again." +
                            kDefaultsPrompt.substr(1)),
            std::string::npos);
  // The date typed before the bad value was not kept; only the line count changed.
  EXPECT_NE(run.output.find("Date:      870101.00000"), std::string::npos);
  // The two commas skip date and interval, so 7 lands on the line count. The first display shows
  // 5, so this match can come only from the second.
  EXPECT_NE(run.output.find("No. of lines:    7"), std::string::npos);
}

// An answer line of 32 MB (a file piped in by mistake) is read past in the memory of a short one,
// and its first part still answers: the slash ends the values and the table follows, the screen
// the same as for the short line.
TEST(Program, AHugeAnswerLineIsReadPastInBoundedMemory) {
  // Gives both the expected screen and the base for the memory comparison.
  const ProgramRun short_run = run_program("3\n870101,1,2/\nM\nQ\n");
  // Written a piece at a time: the test holds none of it when the program starts (a forked
  // child's peak memory counts what its parent held).
  const zenv87::program_test::ScriptFile script;
  {
    // This stream has its own file position, so script.fd() still stands at the start of the file
    // for the child to read. The enclosing block closes the stream, and so flushes it, before the
    // program runs.
    std::ofstream file(script.path(), std::ios::binary);
    file << "3\n870101,1,2/";
    // 65,536 bytes written 512 times make 33,554,432 bytes, all on the answer line after its
    // slash.
    const std::string piece(std::size_t{1} << 16, 'x');
    for (int i = 0; i < 512; ++i) file << piece;
    file << "\nM\nQ\n";
  }
  const ProgramRun long_run = zenv87::program_test::run_program_on(script.fd());
  EXPECT_EQ(long_run.exit_status, 0);
  EXPECT_EQ(long_run.output, short_run.output);
  // The allowance is 4 MB, an eighth of the long line, so holding the whole line in memory would
  // fail.
  EXPECT_LT(long_run.peak_kilobytes - short_run.peak_kilobytes, 4096)
      << short_run.peak_kilobytes << " kB for the short line, " << long_run.peak_kilobytes
      << " kB for the long one";
}

TEST(Program, EndOfInputInTheMiddleOfAPromptEndsLikeQuit) {
  // Input runs out after a line of two values without a slash, at the OK? question, and at the
  // prompt for values.
  for (const char* script : {"8\n\n1 2\n", "8\n", "8\n\n"}) {
    const ProgramRun run = run_program(script);
    EXPECT_EQ(run.exit_status, 0) << script;
    EXPECT_TRUE(run.output.ends_with(kTermination)) << script;
  }
}

}  // namespace
