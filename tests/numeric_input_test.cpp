/*
 * Feeds typed answers to read_numeric_input and options_prompt through string streams and checks
 * the values that come back and the records the console kept. Two helpers, read_values and
 * options, build a fresh RecordingConsole for each answer, so no state passes from one case to the
 * next. The record count shows how a dialogue went: an accepted answer leaves just the prompt,
 * while a refused one adds a message and the prompt again. Input that runs out surfaces as a
 * ProgramEnd exception, which the helpers let through to the test.
 */
#include "console/numeric_input.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <string_view>

#include "console/options.h"
#include "tests/case_names.h"
#include "tests/recording_console.h"

namespace zenv87 {
namespace {

// Three reals and a line count, read from `typed`; starts from 1, 2, 5, 4.
struct Values {
  double a = 1.0, b = 2.0;
  std::int16_t lines = 5;
  double c = 4.0;
};

struct Outcome {
  Values values;
  std::vector<std::string> records;
};

// The targets point into the returned Outcome, so whatever the reader stores is already in place
// when the call ends. If the input runs out, ProgramEnd leaves this function and no Outcome is
// returned.
Outcome read_values(const std::string& typed) {
  std::istringstream in(typed);
  std::ostringstream out;
  RecordingConsole console(in, out);
  Outcome outcome;
  Values& v = outcome.values;
  const std::array<std::string_view, 2> prompt = {" Enter a, b,", " lines, c: "};
  // The order here is the order of the typed values. The third target has a null real pointer and
  // an integer pointer instead, which makes that value a line count.
  const std::array<NumericTarget, 4> targets = {NumericTarget{&v.a}, NumericTarget{&v.b},
                                                NumericTarget{nullptr, &v.lines},
                                                NumericTarget{&v.c}};
  read_numeric_input(console, prompt, targets);
  outcome.records = console.records();
  return outcome;
}

struct InputCase {
  const char* typed;
  double a, b;
  int lines;
  double c;
};

class NumericInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(NumericInput, ReadsByTheConvention) {
  const InputCase& k = GetParam();
  const Outcome o = read_values(k.typed);
  EXPECT_DOUBLE_EQ(o.values.a, k.a) << k.typed;
  EXPECT_DOUBLE_EQ(o.values.b, k.b) << k.typed;
  EXPECT_EQ(o.values.lines, k.lines) << k.typed;
  EXPECT_DOUBLE_EQ(o.values.c, k.c) << k.typed;
  // Two records are the two prompt lines; a refusal would add its message and a second prompt.
  EXPECT_EQ(o.records.size(), 2u) << "no message expected for " << k.typed;
}

// An empty place between commas keeps the starting value, so "7,,,10" gives 7, 2, 5, 10. A count
// with a star repeats: "3*6 0.5" fills three targets with 6, and "2*,12,3" skips two. A slash ends
// the answer, leaving the rest as they were, and surplus values are ignored. A line end counts as
// a blank, so values may be spread over lines, and 1d1 is read as 10.
INSTANTIATE_TEST_SUITE_P(
    Convention, NumericInput,
    ::testing::Values(
        InputCase{"/\n", 1, 2, 5, 4}, InputCase{",,10/\n", 1, 2, 10, 4},
        InputCase{"7 8 9 10\n", 7, 8, 9, 10}, InputCase{"7,8,9,10\n", 7, 8, 9, 10},
        InputCase{"  7 ,  8 ,9   10  \n", 7, 8, 9, 10}, InputCase{"7,,,10\n", 7, 2, 5, 10},
        InputCase{",8\n,\n,11\n", 1, 8, 5, 11}, InputCase{"7\n8\n9\n10\n", 7, 8, 9, 10},
        InputCase{"\n\n7 8 9 10\n", 7, 8, 9, 10}, InputCase{"3*6 0.5\n", 6, 6, 6, 0.5},
        InputCase{"2*,12,3\n", 1, 2, 12, 3}, InputCase{"2* 12 3\n", 1, 2, 12, 3},
        InputCase{"4*3\n", 3, 3, 3, 3}, InputCase{"-1.5e2 .25 -3 1d1\n", -150, 0.25, -3, 10},
        InputCase{"2446979.5, 0.5/\n", 2446979.5, 0.5, 5, 4}, InputCase{"7 8/ 9 10\n", 7, 8, 5, 4},
        InputCase{"1 2 3 4 5 6\n", 1, 2, 3, 4}, InputCase{"7 8\r\n9 10\r\n", 7, 8, 9, 10},
        InputCase{"7 8 32767 1\n", 7, 8, 32767, 1}, InputCase{"7 8 -32767 1\n", 7, 8, -32767, 1}),
    testing_support::NamedBy<&InputCase::typed>());

TEST(NumericInput, RefusedAnswerAsksAgainWithTheValuesUnchanged) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const char* kNotANumber = " Not understood as a number: \"";
  const char* kNotALineCount = " Not a whole number from -32767 to 32767: \"";
  // An overflowing real such as 1e999 is refused as no number, whereas 1e300 is a number and fails
  // only as a line count. The line range is symmetric: -32768 is refused although it fits in 16
  // bits.
  const Case cases[] = {
      {"abc", kNotANumber},
      {"7 8 x 9", kNotANumber},
      {"nan", kNotANumber},
      {"inf", kNotANumber},
      {"1e999", kNotANumber},
      {"0x10", kNotANumber},
      {"*5", kNotANumber},
      {"0*5", kNotANumber},
      {"1.2.3", kNotANumber},
      {"--1", kNotANumber},
      {"7 8 99999 1", kNotALineCount},
      {"7 8 1.5 1", kNotALineCount},
      {"7 8 -32768 1", kNotALineCount},
      {"7 8 1e300 1", kNotALineCount},
  };
  for (const Case& c : cases) {
    // The second answer keeps a, sets b to 9 and keeps the rest. For "7 8 x 9", a must therefore
    // still be 1: the 7 read before the bad item was not stored.
    const Outcome o = read_values(std::string(c.typed) + "\n,9/\n");
    EXPECT_DOUBLE_EQ(o.values.a, 1.0) << c.typed;
    EXPECT_DOUBLE_EQ(o.values.b, 9.0) << c.typed;
    EXPECT_EQ(o.values.lines, 5) << c.typed;
    // Two prompt lines, one message and the two prompt lines again; the assertion also guards the
    // indexing below.
    ASSERT_EQ(o.records.size(), 5u) << c.typed;
    EXPECT_TRUE(o.records[2].starts_with(c.message)) << c.typed << ": " << o.records[2];
    EXPECT_EQ(o.records[3], " Enter a, b,") << c.typed;
  }
}

// A latitude beyond 90 degrees either way is refused and asked for again, the values as they
// were; any longitude is taken as typed.
TEST(NumericInput, LatitudeBeyondNinetyDegreesIsRefused) {
  struct Case {
    const char* typed;
    bool refused;
    double longitude, latitude;  // after the answer (and, when refused, after "/")
  };
  // Both limits themselves are accepted, and a repeated value is checked like a plain one. A
  // refused latitude also discards the longitude typed before it, so the 10 is not kept.
  const Case cases[] = {
      {"10 91", true, -90.0, 40.0},        {"10 -91", true, -90.0, 40.0},
      {"10 90.000001", true, -90.0, 40.0}, {"10 1e308", true, -90.0, 40.0},
      {"10 2*91", true, -90.0, 40.0},      {"10 90", false, 10.0, 90.0},
      {"10 -90", false, 10.0, -90.0},      {"1e308 -45.5", false, 1e308, -45.5},
      {"-1e5,", false, -1e5, 40.0},
  };
  for (const Case& c : cases) {
    std::istringstream in(std::string(c.typed) + "\n/\n");
    std::ostringstream out;
    RecordingConsole console(in, out);
    double longitude = -90.0;
    double latitude = 40.0;
    const std::array<std::string_view, 1> prompt = {" longitude, latitude: "};
    // The third member, set to true, turns on the latitude check; the longitude target leaves it
    // out, so even 1e308 passes.
    const std::array<NumericTarget, 2> targets = {NumericTarget{&longitude},
                                                  NumericTarget{&latitude, nullptr, true}};
    read_numeric_input(console, prompt, targets);
    EXPECT_EQ(longitude, c.longitude) << c.typed;
    EXPECT_EQ(latitude, c.latitude) << c.typed;
    const std::vector<std::string>& records = console.records();
    if (!c.refused) {
      EXPECT_EQ(records.size(), 1u) << c.typed;
      continue;
    }
    ASSERT_EQ(records.size(), 3u) << c.typed;
    const std::string value = std::string(c.typed).substr(std::string(c.typed).rfind(' ') + 1);
    // The message shows the value without its repeat count: "2*91" becomes "91". With no star,
    // find returns npos, and adding 1 wraps it to 0, which keeps the whole text.
    const std::string shown = value.substr(value.find('*') + 1);
    EXPECT_EQ(records[1],
              " Not a latitude from -90 to +90 degrees: \"" + shown + "\". Enter the values again.")
        << c.typed;
    EXPECT_EQ(records[2], prompt[0]) << c.typed;
  }
}

TEST(NumericInput, RefusedTextIsShownPrintableOnOneLine) {
  struct Case {
    std::string typed;
    const char* message;
  };
  // Control characters appear as question marks. Up to 25 characters are shown whole; 26 are cut
  // to 22 plus three dots, again 25. With 30 characters before the answer and 26 after it, the
  // longest message is 81. The line count message has 43 before, which leaves 12.
  const Case cases[] = {
      {"abc", " Not understood as a number: \"abc\". Enter the values again."},
      {"\x1b[2J\x07", " Not understood as a number: \"?[2J?\". Enter the values again."},
      {"1\x7f", " Not understood as a number: \"1?\". Enter the values again."},
      {"abcdefghijklmnopqrstuvwxy",
       " Not understood as a number: \"abcdefghijklmnopqrstuvwxy\". Enter the values again."},
      {"abcdefghijklmnopqrstuvwxyz",
       " Not understood as a number: \"abcdefghijklmnopqrstuv...\". Enter the values again."},
      {std::string(100000, 'x'),
       " Not understood as a number: \"xxxxxxxxxxxxxxxxxxxxxx...\". Enter the values again."},
      // A line count: the longer text leaves room for 12 characters of the answer.
      {"7 8 1.32767308",
       " Not a whole number from -32767 to 32767: \"1.32767308\". Enter the values again."},
      {"7 8 123456789012",
       " Not a whole number from -32767 to 32767: \"123456789012\". Enter the values again."},
      {"7 8 1234567890123",
       " Not a whole number from -32767 to 32767: \"123456789...\". Enter the values again."},
  };
  for (const Case& c : cases) {
    const Outcome o = read_values(c.typed + "\n/\n");
    ASSERT_EQ(o.records.size(), 5u) << c.message;
    EXPECT_EQ(o.records[2], c.message);
    EXPECT_LE(o.records[2].size(), 81u) << c.message;  // 80 screen columns after line control
  }
}

TEST(NumericInput, EndOfInputInTheMiddleEndsTheRun) {
  // Two values are still missing when the input ends, so the reader neither accepts the part
  // answer nor asks again.
  EXPECT_THROW(read_values("7 8\n"), ProgramEnd);
  EXPECT_THROW(read_values(""), ProgramEnd);
}

constexpr OptionsMode kWithContinue = OptionsMode::with_continue;
constexpr OptionsMode kWithoutContinue = OptionsMode::without_continue;

// Records are copied out only when the prompt returns a choice; a quit throws first and leaves the
// caller's vector untouched.
OptionChoice options(const std::string& typed, OptionsMode mode,
                     std::vector<std::string>* records = nullptr) {
  std::istringstream in(typed);
  std::ostringstream out;
  RecordingConsole console(in, out);
  const OptionChoice choice = options_prompt(console, mode);
  if (records != nullptr) *records = console.records();
  return choice;
}

TEST(OptionsPrompt, ChoicesInBothModes) {
  constexpr OptionChoice kContinue = OptionChoice::continue_table;
  constexpr OptionChoice kNewInput = OptionChoice::new_input;
  constexpr OptionChoice kMenu = OptionChoice::menu;
  // Anything not recognised continues, the empty line included. The first letter alone does not
  // decide, as QUITTING shows, and CONTINUE is accepted even in the mode that does not offer it.
  const std::pair<const char*, OptionChoice> cases[] = {
      {"\n", kContinue},          {"C\n", kContinue},   {"QUITTING\n", kContinue},
      {"xyz\n", kContinue},       {"NEW\n", kNewInput}, {"N\n", kNewInput},
      {"new input\n", kNewInput}, {"M\n", kMenu},       {"3\n", kMenu},
      {"CONTINUE\n", kContinue}};
  for (const auto& [typed, expected] : cases) {
    EXPECT_EQ(options(typed, kWithContinue), expected) << typed;
    EXPECT_EQ(options(typed, kWithoutContinue), expected) << typed;
  }
}

TEST(OptionsPrompt, QuitEndsTheRun) {
  for (const char* typed : {"q\n", "Quit\n", "4\n", "QUIT\n"}) {
    EXPECT_THROW(options(typed, kWithContinue), ProgramEnd) << typed;
  }
  // An empty stream ends the run, unlike an empty line, which continues.
  EXPECT_THROW(options("", kWithContinue), ProgramEnd);
}

TEST(OptionsPrompt, OfferTexts) {
  std::vector<std::string> records;
  options("\n", kWithContinue, &records);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], " ");
  EXPECT_EQ(records[1], "           Options:  Continue  /  New input  /  Menu  /  Quit ");
  // The helper assigns the vector anew, so index 1 is this call's offer and not the earlier one.
  options("\n", kWithoutContinue, &records);
  EXPECT_EQ(records[1], "                 Options:  New input  /  Menu  /  Quit ");
}

}  // namespace
}  // namespace zenv87
