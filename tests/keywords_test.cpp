/*
 * Checks how a typed answer is matched to a list of eight-character keywords, and how small
 * integers are read from text. Tables of answers drive two parameterized suites, one per keyword
 * list, and each answer passes through pad_text before match_keyword. The remaining tests call the
 * counting and number-reading functions directly with text already eight characters wide.
 */
#include "console/keywords.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "tests/case_names.h"

namespace zenv87 {
namespace {

// Order matters: the expected values below are one-based positions here, so moving an entry
// changes them.
constexpr std::array<std::string_view, 9> kMenu = {"POSITION", "PHYSICAL", "SIDEREAL",
                                                   "CATALOG ", "RISE,SET", "NAVIGATI",
                                                   "DAILYCON", "SETDEFA ", "QUIT    "};
constexpr std::array<std::string_view, 4> kOptions = {"CONTINU ", "NEW INPU", "MENU    ",
                                                      "QUIT    "};

// An expected value of 0 means that no keyword is chosen.
struct MatchCase {
  std::string_view answer;
  int expected;
};

class MenuMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MenuMatch, ChoosesCommand) {
  EXPECT_EQ(match_keyword(pad_text(GetParam().answer, 8), kMenu), GetParam().expected)
      << "answer '" << GetParam().answer << "'";
}

// Ties go to the earlier entry: "P" fits POSITION and PHYSICAL and gives 1, while "SE" rules out
// SIDEREAL and gives 8. A number selects by position, so "10" is out of range for nine entries.
INSTANTIATE_TEST_SUITE_P(
    MenuTable, MenuMatch,
    ::testing::Values(MatchCase{"P", 1}, MatchCase{"PH", 2}, MatchCase{"S", 3}, MatchCase{"SE", 8},
                      MatchCase{"c", 4}, MatchCase{"3", 3}, MatchCase{" + 3", 3}, MatchCase{"0", 0},
                      MatchCase{"10", 0}, MatchCase{"-3", 0}, MatchCase{"3-", 0},
                      MatchCase{"3A", 0}, MatchCase{"SETDEFAU", 8}, MatchCase{"QUITTING", 0},
                      MatchCase{"?", 1}, MatchCase{"??S", 1}, MatchCase{"", 0}, MatchCase{"X", 0},
                      MatchCase{"POSX", 0}, MatchCase{"Sid", 3}, MatchCase{"navigati", 6},
                      MatchCase{"setdefau", 8}, MatchCase{"RISE", 5}, MatchCase{"RISE,SET", 5},
                      MatchCase{"Q", 9}, MatchCase{"9", 9}, MatchCase{"DAILY CO", 7}),
    testing_support::NamedBy<&MatchCase::answer>());

class OptionsMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(OptionsMatch, ChoosesOption) {
  EXPECT_EQ(match_keyword(pad_text(GetParam().answer, 8), kOptions), GetParam().expected)
      << "answer '" << GetParam().answer << "'";
}

// The blank inside "NEW INPU" may be dropped or replaced by an underscore.
INSTANTIATE_TEST_SUITE_P(OptionsTable, OptionsMatch,
                         ::testing::Values(MatchCase{"NEW INPU", 2}, MatchCase{"NEWINPUT", 2},
                                           MatchCase{"NEW_INPU", 2}, MatchCase{"CONTINUE", 1},
                                           MatchCase{"NEW", 2}, MatchCase{"N", 2},
                                           MatchCase{"M", 3}, MatchCase{"3", 3}, MatchCase{"q", 4},
                                           MatchCase{"Quit", 4}, MatchCase{"QUITTING", 0}),
                         testing_support::NamedBy<&MatchCase::answer>());

// Counting goes on past inner blanks, so "RISE SET" gives 7, not 4.
TEST(CountNonblank, CountsOnlyNonBlankCharacters) {
  EXPECT_EQ(count_nonblank("        "), 0);
  EXPECT_EQ(count_nonblank("A B     "), 2);
  EXPECT_EQ(count_nonblank("RISE SET"), 7);
}

// Only the answer's case is folded, so a keyword must be stored in upper case to be matched by
// either case.
TEST(MatchPrefixCount, KeywordWithLowerCaseNeedsSameCase) {
  EXPECT_EQ(match_prefix_count("ab      ", "ab      "), 2);
  EXPECT_EQ(match_prefix_count("AB      ", "ab      "), 0);
  EXPECT_EQ(match_prefix_count("ab      ", "AB      "), 2);
}

// Blanks are skipped even between digits, so "1 2" reads as 12. The range is symmetric, and
// refused text gives 0, the same as blank text.
TEST(ParseSmallInt, ReadsSignedIntegersWithinRange) {
  const std::array<std::pair<std::string_view, int>, 12> cases = {{
      {"99999   ", 0},
      {"-32767  ", -32767},
      {"-32768  ", 0},
      {"32767   ", 32767},
      {"1 2     ", 12},
      {" + 3    ", 3},
      {"3-      ", 0},
      {"3A      ", 0},
      {"+-3     ", 0},
      {"        ", 0},
      {"   -  12", -12},
      {"99999999", 0},
  }};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(parse_small_int(text), expected) << "text '" << text << "'";
  }
}

}  // namespace
}  // namespace zenv87
