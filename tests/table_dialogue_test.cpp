// The dialogue shared by the table commands, driven on a recording console.
#include "main/table_dialogue.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iomanip>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/recording_console.h"

namespace zenv87 {
namespace {

using Records = std::vector<std::string>;

// A fresh almanac on a recording console with `typed` as its input.
struct Session {
  explicit Session(const std::string& typed) : in(typed) {}
  std::istringstream in;
  std::ostringstream out;
  RecordingConsole console{in, out};
  Almanac almanac{console};
};

const std::string kOptionsOffer = "           Options:  Continue  /  New input  /  Menu  /  Quit ";
const std::string kShortOffer = "                 Options:  New input  /  Menu  /  Quit ";

TEST(StartCommand, SetsTheAccuracyAndCopiesTheDefaults) {
  Session s("");
  s.almanac.settings.defaults = {2446979.5, 0.5, 7, 15.0, -33.0};
  s.almanac.sidereal = {1.0, 2.0, 3, 4.0, 5.0};
  start_command(s.almanac, s.almanac.sidereal, Accuracy::reduced);
  EXPECT_EQ(s.almanac.settings.accuracy_mode, Accuracy::reduced);
  EXPECT_EQ(s.almanac.sidereal.date, 2446979.5);
  EXPECT_EQ(s.almanac.sidereal.interval, 0.5);
  EXPECT_EQ(s.almanac.sidereal.lines, 7);
  EXPECT_EQ(s.almanac.sidereal.longitude, 15.0);
  EXPECT_EQ(s.almanac.sidereal.latitude, -33.0);
}

// Each prompt line reads the field it names, in the order of the lines; a slash keeps the rest.
TEST(ReadInputs, EachLineReadsItsField) {
  Session s("-75.5,12,,870315/\n");
  constexpr std::array<PromptLine, 4> kPrompt = {{{" Longitude,", InputField::longitude},
                                                  {" lines,", InputField::lines},
                                                  {" latitude,", InputField::latitude},
                                                  {" date: ", InputField::date}}};
  CommandInputs inputs{870101.0, 1.0, 5, -90.0, 40.0};
  read_inputs(s.console, kPrompt, inputs);
  EXPECT_EQ(s.console.records(), (Records{" Longitude,", " lines,", " latitude,", " date: "}));
  EXPECT_EQ(inputs.longitude, -75.5);
  EXPECT_EQ(inputs.lines, 12);
  EXPECT_EQ(inputs.latitude, 40.0);
  EXPECT_EQ(inputs.date, 870315.0);
  EXPECT_EQ(inputs.interval, 1.0);
}

// The latitude line reads a latitude: beyond 90 degrees it is refused and the prompt asked again
// (as in Rise/set, Navigation and Set defaults); the longitude line takes any number.
TEST(ReadInputs, TheLatitudeLineRefusesBeyondNinetyDegrees) {
  Session s("1e5,-90.5\n-1e5,-90\n");
  constexpr std::array<PromptLine, 2> kPrompt = {
      {{" longitude,", InputField::longitude}, {" latitude: ", InputField::latitude}}};
  CommandInputs inputs{870101.0, 1.0, 5, -90.0, 40.0};
  read_inputs(s.console, kPrompt, inputs);
  EXPECT_EQ(s.console.records(),
            (Records{" longitude,", " latitude: ",
                     " Not a latitude from -90 to +90 degrees: \"-90.5\". Enter the values again.",
                     " longitude,", " latitude: "}));
  EXPECT_EQ(inputs.longitude, -1e5);
  EXPECT_EQ(inputs.latitude, -90.0);
}

// The interval is decoded after the date, so it follows the date's form.
TEST(DecodeInstants, TheIntervalFollowsTheFormOfTheDate) {
  SharedSettings settings;
  const LineInstants calendar = decode_instants(settings, {870315.12, 0.3, 5, 0.0, 0.0});
  EXPECT_EQ(calendar.start, 2446869.5 + 0.5);
  EXPECT_EQ(calendar.step, 1.25);  // 0.3 after a calendar date is 30 hours
  const LineInstants julian = decode_instants(settings, {2446796.5, 0.3, 5, 0.0, 0.0});
  EXPECT_EQ(julian.start, 2446796.5);
  EXPECT_EQ(julian.step, 0.3);
  // One line a day, whatever the form of the date.
  EXPECT_EQ(decode_instants(settings, 870101.0, 1.0).step, 1.0);
  EXPECT_EQ(settings.date_form, DateForm::calendar);
  EXPECT_EQ(decode_instants(settings, 2446796.5, 1.0).step, 1.0);
  EXPECT_EQ(settings.date_form, DateForm::julian);
}

// Line k is at start + k * step: the hundredth line of a 3.9713-day table is where the step
// multiplied out puts it, not where 99 additions of a rounded step have drifted to.
TEST(LineInstants, LineKIsTheStartPlusKSteps) {
  const LineInstants instants{2446796.5, 3.9713};
  double added = instants.start;
  for (int k = 0; k < 99; ++k) added += instants.step;
  EXPECT_EQ(instants.at(0), 2446796.5);
  EXPECT_EQ(instants.at(99), 2446796.5 + 99 * 3.9713);
  EXPECT_NE(instants.at(99), added);
}

struct ShownCase {
  const char* name;
  double jd;
  int second_decimals;
  std::int16_t day;
  double hours;  // expected exactly when the date moved to the next day, else within 1e-6
};

class ShownCalendarDate : public ::testing::TestWithParam<ShownCase> {};

// A time of day that rounds up to 24 h at the resolution shown belongs to the next day.
TEST_P(ShownCalendarDate, DateAndTimeRoundTogether) {
  const ShownCase& c = GetParam();
  const CalendarDate date = shown_calendar_date(c.jd, c.second_decimals);
  EXPECT_EQ(date.year, 1986);
  EXPECT_EQ(date.month_name, "Dec");
  EXPECT_EQ(date.day, c.day);
  EXPECT_NEAR(date.hours, c.hours, 1e-6);
}

constexpr double kDec19 = 2446783.5;  // 1986 December 19, 0 h
constexpr double kSecond = 1.0 / 86400.0;

INSTANTIATE_TEST_SUITE_P(
    Midnight, ShownCalendarDate,
    ::testing::Values(
        ShownCase{"Midnight", kDec19, 0, 19, 0.0},
        ShownCase{"JustUnderMidnight", kDec19 - 1e-9, 0, 19, 0.0},
        ShownCase{"FourTenthsOfASecondBefore", kDec19 - 0.4 * kSecond, 0, 19, 0.0},
        ShownCase{"SixTenthsOfASecondBefore", kDec19 - 0.6 * kSecond, 0, 18, 24.0 - 0.6 / 3600},
        ShownCase{"TenthsShownFourHundredthsBefore", kDec19 - 0.04 * kSecond, 1, 19, 0.0},
        ShownCase{"TenthsShownSixHundredthsBefore", kDec19 - 0.06 * kSecond, 1, 18,
                  24.0 - 0.06 / 3600},
        ShownCase{"MinutesShownTwentyNineSecondsBefore", kDec19 - 29 * kSecond, -1, 19, 0.0},
        ShownCase{"MinutesShownThirtyOneSecondsBefore", kDec19 - 31 * kSecond, -1, 18,
                  24.0 - 31.0 / 3600},
        ShownCase{"Noon", kDec19 - 0.5, 0, 18, 12.0}),
    [](const ::testing::TestParamInfo<ShownCase>& c) { return std::string(c.param.name); });

// Every Julian date (each double) within 3000 of the one where the time of day reaches 24 h less
// half the last place shown, on 1986 December 18: the next day exactly when the time rounds
// (halves away from zero) to 24 h at that resolution.
TEST(ShownCalendarDate, TheNextDayExactlyWhenTheTimeRoundsTo24Hours) {
  for (const int decimals : {-1, 0, 1, 2, 3, 4}) {
    double per_hour = decimals < 0 ? 60.0 : 3600.0;
    for (int i = 0; i < decimals; ++i) per_hour *= 10.0;
    double jd = kDec19 - 0.5 / (24.0 * per_hour);
    for (int i = 0; i < 3000; ++i) jd = std::nextafter(jd, 0.0);
    int next_days = 0;
    for (int i = 0; i < 6000; ++i, jd = std::nextafter(jd, 1e300)) {
      const CalendarDate plain = calendar_from_julian_date(jd);
      const bool next = std::round(plain.hours * per_hour) >= 24.0 * per_hour;
      const CalendarDate shown = shown_calendar_date(jd, decimals);
      ASSERT_EQ(shown.day, next ? plain.day + 1 : plain.day)
          << std::setprecision(17) << jd << " " << decimals;
      if (next) ++next_days;
    }
    EXPECT_GT(next_days, 0) << decimals;  // the scan crosses the change of day
    EXPECT_LT(next_days, 6000) << decimals;
  }
}

TEST(ShownCalendarDate, ADateBeyondTheCalendarStaysInvalid) {
  EXPECT_FALSE(shown_calendar_date(3.0e7).valid);
}

TEST(DateColumns, LayoutsOfTheDateColumns) {
  const double jd = 2446796.5 + 0.5 + 1.0 / 24;  // 1987 January 1, 13 h
  EXPECT_EQ(date_columns(jd), "2446797.04167  1987 Jan  1 13 00 00");
  EXPECT_EQ(date_columns(jd, kDateColumnsWideTime), "2446797.04167  1987 Jan  1  13 00 00");
  EXPECT_EQ(date_columns(jd, kDateColumnsNoYear), "2446797.04167 Jan  1 13 00 00");
  // Just before midnight the whole line moves to the next day.
  EXPECT_EQ(date_columns(kDec19 - 1e-7), "2446783.50000  1986 Dec 19  0 00 00");
}

TEST(DateHeadings, DateColumnsOfEachLayout) {
  EXPECT_EQ(date_time_heading({{43, "RA"}}), "            Date              Time        RA");
  EXPECT_EQ(date_units_heading({{41, "h"}}), "  Julian Date   Year Mon Da  h  m  s    h");
  EXPECT_EQ(date_time_heading({}, kDateColumnsWideTime), "            Date               Time");
  EXPECT_EQ(date_units_heading({}, kDateColumnsWideTime), "  Julian Date   Year Mon Da   h  m  s");
  EXPECT_EQ(date_time_heading({{31, "|"}}, kDateColumnsNoYear), "            Date        Time  |");
  EXPECT_EQ(date_units_heading({{31, "|"}}, kDateColumnsNoYear), "  Julian Date  Mon Da  h  m  s|");
}

// A column's title and units are placed from the column itself: moved ten record columns to the
// right, its line, title and units move with it, and the marks of degrees and minutes stay over
// the last digit of the degrees and over the point of the minutes.
TEST(ColumnHeadings, TitlesAndUnitsMoveWithTheirColumns) {
  constexpr TableColumn kLeft[] = {
      {"dec_degrees", 13, DegreesMinutesColumn{DegreesMinutesStyle::north_south}, {2, "Dec"}},
      {"distance_au", 22, FixedColumn{7, 4}, {1, "Dist"}, {2, "AU"}}};
  constexpr TableColumn kRight[] = {
      {"dec_degrees", 23, DegreesMinutesColumn{DegreesMinutesStyle::north_south}, {2, "Dec"}},
      {"distance_au", 32, FixedColumn{7, 4}, {1, "Dist"}, {2, "AU"}}};
  const TableCell cells[] = {number_cell(-16.385), number_cell(1.198)};
  const auto records = [&](std::span<const TableColumn> columns) {
    return std::array<std::string, 3>{record_at_columns(column_titles(columns)),
                                      record_at_columns(unit_marks(columns)),
                                      place_cells(" ", columns, cells)};
  };
  const std::array<std::string, 3> left = records(kLeft);
  EXPECT_EQ(left[0], "              Dec     Dist");
  EXPECT_EQ(left[1], "              \xF8   '    AU");
  EXPECT_EQ(left[2], "            S16 23.1  1.1980");
  const std::array<std::string, 3> right = records(kRight);
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(right[i], " " + std::string(10, ' ') + left[i].substr(1));
  }
}

// A table of lines that records what it was asked, refusing the instants in `refused`.
struct ScriptedTable {
  Console& console;
  std::vector<double> refused;
  std::vector<std::pair<std::int64_t, double>> asked;

  PagedTable paged(OptionsMode mode, std::int16_t lines) {
    return {
        .mode = mode,
        .instants = {100.0, 0.25},
        .lines = lines,
        .heading =
            [this](bool continued) { console.write(continued ? " heading again" : " heading"); },
        .line =
            [this](std::int64_t k, double jd) {
              asked.emplace_back(k, jd);
              for (double r : refused) {
                if (r == jd) {
                  console.write(" refused");
                  return false;
                }
              }
              console.write(" line " + std::to_string(k));
              return true;
            }};
  }
};

TEST(PageTable, ContinueGoesOnCountingLinesFromTheStart) {
  Session s("\nC\nN\n");
  ScriptedTable table{s.console, {}, {}};
  EXPECT_EQ(page_table(s.almanac, table.paged(OptionsMode::with_continue, 2)), TableEnd::new_input);
  EXPECT_EQ(s.console.records(),
            (Records{" heading", " line 0", " line 1", " ", kOptionsOffer, " heading again",
                     " line 2", " line 3", " ", kOptionsOffer, " heading again", " line 4",
                     " line 5", " ", kOptionsOffer}));
  ASSERT_EQ(table.asked.size(), 6u);
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(table.asked[k].first, static_cast<std::int64_t>(k));
    EXPECT_EQ(table.asked[k].second, 100.0 + static_cast<double>(k) * 0.25);
  }
}

// A refused instant ends the block at once; Continue tries the same instant again.
TEST(PageTable, ARefusalStopsTheBlockAndContinueRetriesIt) {
  Session s("C\nM\n");
  ScriptedTable table{s.console, {100.5}, {}};
  EXPECT_EQ(page_table(s.almanac, table.paged(OptionsMode::with_continue, 5)), TableEnd::menu);
  EXPECT_EQ(s.console.records(),
            (Records{" heading", " line 0", " line 1", " refused", " ", kOptionsOffer,
                     " heading again", " refused", " ", kOptionsOffer}));
}

TEST(PageTable, NoLinesGivesTheHeadingThenTheOptions) {
  for (const std::int16_t lines : {std::int16_t{0}, std::int16_t{-4}}) {
    Session s("M\n");
    ScriptedTable table{s.console, {}, {}};
    EXPECT_EQ(page_table(s.almanac, table.paged(OptionsMode::with_continue, lines)),
              TableEnd::menu);
    EXPECT_EQ(s.console.records(), (Records{" heading", " ", kOptionsOffer})) << lines;
  }
}

// Without Continue on offer, Continue (or an answer that matches nothing) is New input.
TEST(PageTable, WithoutContinueEveryOtherAnswerIsNewInput) {
  for (const char* answer : {"C", "", "N", "whatever"}) {
    Session s(std::string(answer) + "\n");
    ScriptedTable table{s.console, {}, {}};
    EXPECT_EQ(page_table(s.almanac, table.paged(OptionsMode::without_continue, 1)),
              TableEnd::new_input)
        << answer;
    EXPECT_EQ(s.console.records(), (Records{" heading", " line 0", " ", kShortOffer})) << answer;
  }
}

TEST(PageTable, QuitEndsTheRun) {
  Session s("Q\n");
  ScriptedTable table{s.console, {}, {}};
  EXPECT_THROW(page_table(s.almanac, table.paged(OptionsMode::with_continue, 1)), ProgramEnd);
}

TEST(MenuRequested, OnlyTheExactWordsInEitherCase) {
  EXPECT_TRUE(menu_requested("MENU    "));
  EXPECT_TRUE(menu_requested("menu            "));
  for (const char* answer : {"Menu    ", " MENU   ", "MENUS   ", "M       ", "        "}) {
    EXPECT_FALSE(menu_requested(answer)) << answer;
  }
  EXPECT_THROW(menu_requested("QUIT    "), ProgramEnd);
  EXPECT_THROW(menu_requested("quit            "), ProgramEnd);
  EXPECT_FALSE(menu_requested("Quit    "));
}

TEST(AskObject, FindsBodiesAndStars) {
  Session s("MARS\nSIRIUS\n");
  const ObjectAnswer mars = ask_object(s.almanac);
  EXPECT_EQ(mars.kind, ObjectAnswer::Kind::found);
  EXPECT_EQ(mars.object.object, Body::mars);
  EXPECT_EQ(mars.object.name, "MARS    ");
  const ObjectAnswer sirius = ask_object(s.almanac);
  EXPECT_EQ(sirius.kind, ObjectAnswer::Kind::found);
  EXPECT_EQ(sirius.object.object, Object::star(18));
  EXPECT_EQ(s.console.records(), (Records{" Enter object name: ", " Enter object name: "}));
}

// 'Menu' in mixed case is a name to look up; nothing has it.
TEST(AskObject, MenuReturnsAndAnUnknownNameIsReported) {
  Session s("menu\nMenu\n\nNOSUCH\n");
  EXPECT_EQ(ask_object(s.almanac).kind, ObjectAnswer::Kind::menu);
  EXPECT_EQ(ask_object(s.almanac).kind, ObjectAnswer::Kind::not_found);
  EXPECT_EQ(ask_object(s.almanac).kind, ObjectAnswer::Kind::not_found);
  EXPECT_EQ(ask_object(s.almanac, " Name: ", " Object name not found. Try again.").kind,
            ObjectAnswer::Kind::not_found);
  EXPECT_EQ(s.console.records(),
            (Records{" Enter object name: ", " Enter object name: ", " Name not found.  Try again.",
                     " Enter object name: ", " Name not found.  Try again.",
                     " Name: ", " Object name not found. Try again."}));
}

TEST(AskObject, QuitEndsTheRun) {
  Session s("quit\n");
  EXPECT_THROW(ask_object(s.almanac), ProgramEnd);
}

TEST(AskYes, OnlyAnAnswerMatchingYes) {
  for (const auto& [answer, yes] : std::vector<std::pair<const char*, bool>>{{"Y", true},
                                                                             {"ye", true},
                                                                             {"YES", true},
                                                                             {"1", true},
                                                                             {"yesterday", false},
                                                                             {"", false},
                                                                             {"NO", false},
                                                                             {"2", false}}) {
    Session s(std::string(answer) + "\n");
    EXPECT_EQ(ask_yes(s.console, " OK? [Yes / No]: "), yes) << answer;
    EXPECT_EQ(s.console.records(), (Records{" OK? [Yes / No]: "})) << answer;
  }
}

}  // namespace
}  // namespace zenv87
