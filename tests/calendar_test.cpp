/*
 * Checks the conversions between calendar dates and Julian dates in both directions, and the
 * decoding of one typed number into a Julian date or a span of days. Tables of known dates fix the
 * absolute values, and a sweep over six million days compares each date with a simple count of
 * month lengths, so gaps between the table entries are covered too. The decoding tests pass a
 * DateForm that decode_time_input both reads and updates, so in a sequence of calls the order
 * decides the results.
 */
#include "time/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/case_names.h"
#include "time/time_input.h"

namespace zenv87 {
namespace {

TEST(JulianDateFromCalendar, KnownDates) {
  struct Case {
    int year, month, day;
    double jd;
  };
  // Calendar days start at midnight, so each expected value ends in .5. 1900 March 1 lies 59 days
  // after 2415020.5 (1900 January 1), which holds only if that February has 28 days.
  const Case cases[] = {
      {1987, 1, 1, 2446796.5},
      {1987, 3, 15, 2446869.5},
      {1950, 1, 1, 2433282.5},
      {2000, 1, 1, 2451544.5},
      {1988, 2, 29, 2447220.5},
      {1900, 3, 1, 2415079.5},
      // Months and days out of range carry into the neighbouring month or year.
      {1987, 13, 1, 2447161.5},
      {1987, 3, 0, 2446854.5},
      {1987, 2, 30, 2446856.5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(julian_date_from_calendar(c.year, c.month, c.day), c.jd)
        << c.year << "-" << c.month << "-" << c.day;
  }
  // The plain spellings of two carried dates above: month 13 of 1987 is January 1988, and February
  // 30 is March 2.
  EXPECT_EQ(julian_date_from_calendar(1988, 1, 1), 2447161.5);
  EXPECT_EQ(julian_date_from_calendar(1987, 3, 2), 2446856.5);
}

TEST(CalendarFromJulianDate, KnownDates) {
  struct Case {
    double jd;
    int year, month, day;
    const char* month_name;
    double hours;
  };
  // A Julian date turns over at noon, so 2446870.0 is 12 h on March 15. 2447161.25 is 0.75 day
  // after the midnight 2447160.5, hence 18 h on December 31.
  const Case cases[] = {
      {2446870.0, 1987, 3, 15, "Mar", 12.0},   {2446869.5, 1987, 3, 15, "Mar", 0.0},
      {2447220.5, 1988, 2, 29, "Feb", 0.0},    {2415020.5, 1900, 1, 1, "Jan", 0.0},
      {2446796.5, 1987, 1, 1, "Jan", 0.0},     {2451544.5, 2000, 1, 1, "Jan", 0.0},
      {2447161.25, 1987, 12, 31, "Dec", 18.0},
  };
  for (const Case& c : cases) {
    const CalendarDate d = calendar_from_julian_date(c.jd);
    EXPECT_TRUE(d.valid);
    EXPECT_EQ(d.year, c.year) << c.jd;
    EXPECT_EQ(d.month, c.month) << c.jd;
    EXPECT_EQ(d.day, c.day) << c.jd;
    EXPECT_EQ(d.month_name, c.month_name) << c.jd;
    // A double near 2.4 million days resolves about 1e-8 hour, so the hours cannot be compared
    // exactly in general.
    EXPECT_NEAR(d.hours, c.hours, 1e-6) << c.jd;
  }
}

TEST(CalendarFromJulianDate, JustBeforeMidnightIsTheDayBefore) {
  const CalendarDate d = calendar_from_julian_date(2446869.5 - 1e-6);
  EXPECT_EQ(d.day, 14);
  EXPECT_GT(d.hours, 23.99);
  EXPECT_LT(d.hours, 24.0);
}

TEST(CalendarFromJulianDate, AbsurdDatesAreMarkedNotConverted) {
  // 1e12 days is finite, but its year would be about 2.7 thousand million, more than a 32-bit int
  // holds.
  for (double jd : {1e300, -1e300, 1e12, std::numeric_limits<double>::quiet_NaN(),
                    std::numeric_limits<double>::infinity()}) {
    const CalendarDate d = calendar_from_julian_date(jd);
    EXPECT_FALSE(d.valid) << jd;
    EXPECT_TRUE(std::isnan(d.hours)) << jd;
    // The stars fill the width of a real date: six for the year field, a blank, then six for the
    // month name and the day in its field of 3.
    EXPECT_EQ(calendar_text(d, 6, 3), "****** ******") << jd;
    EXPECT_EQ(calendar_text(d, 0, 3), " ******") << jd;
  }
  EXPECT_EQ(calendar_text(calendar_from_julian_date(2446796.5), 6, 3), "  1987 Jan  1");
  // A year width of 0 leaves the year out.
  EXPECT_EQ(calendar_text(calendar_from_julian_date(2446796.5), 0, 3), " Jan  1");
}

// Dates before Julian date -0.5 (t = jd + 0.5 below 0): whole days and the time of day are
// taken by rounding down, so the hours stay in [0, 24) and the day is the one the date falls in.
// Proleptic Gregorian calendar with astronomical year numbering (year 0 is 1 BC).
TEST(CalendarFromJulianDate, DatesBeforeTheEra) {
  struct Case {
    double jd;
    int year, month, day;
    double hours;
  };
  // For -0.75, t is -0.25: rounded down it is day -1 with 0.75 day left, which is 18 h on November
  // 23. Truncation toward zero would give day 0 and negative hours. The last two rows are 366 days
  // apart because year 0 is a leap year.
  const Case cases[] = {
      {0.0, -4713, 11, 24, 12.0},       {-0.5, -4713, 11, 24, 0.0},
      {-0.75, -4713, 11, 23, 18.0},     {-1.0, -4713, 11, 23, 12.0},
      {-1.25, -4713, 11, 23, 6.0},      {-365.5, -4714, 11, 24, 0.0},
      {-1000.0, -4715, 2, 27, 12.0},    {-32045.5, -4800, 2, 29, 0.0},  // -4800 is a leap year
      {-68569.5, -4900, 3, 1, 0.0},     {-68570.5, -4900, 2, 28, 0.0},  // -4900 is not
      {-146097.5, -5113, 11, 24, 0.0},  {-999998.0, -7451, 12, 30, 12.0},
      {-1000000.5, -7451, 12, 28, 0.0}, {-5000000.25, -18402, 5, 13, 6.0},
      {-9999998.5, -32092, 11, 1, 0.0}, {1000.0, -4710, 8, 20, 12.0},
      {1721059.5, 0, 1, 1, 0.0},        {1721425.5, 1, 1, 1, 0.0},
  };
  for (const Case& c : cases) {
    const CalendarDate d = calendar_from_julian_date(c.jd);
    ASSERT_TRUE(d.valid) << c.jd;
    EXPECT_EQ(d.year, c.year) << c.jd;
    EXPECT_EQ(d.month, c.month) << c.jd;
    EXPECT_EQ(d.day, c.day) << c.jd;
    EXPECT_NEAR(d.hours, c.hours, 1e-6) << c.jd;
  }
  EXPECT_EQ(calendar_text(calendar_from_julian_date(-999998.0), 6, 3), " -7451 Dec 30");
}

// Just below a midnight before the era the day is the one before, its hours just under 24.
TEST(CalendarFromJulianDate, HoursStayBelowTwentyFourBeforeTheEra) {
  // The nearest double below the midnight, about 1.1e-16 day away. The part of the day left is so
  // close to 1 that a careless rounding would make it a full 24 hours.
  const double just_below = std::nextafter(-0.5, -1.0);
  for (double jd : {just_below, std::nextafter(-1.5, -2.0), -2.5 - 1e-9, -1e6 - 0.5 - 1e-11}) {
    const CalendarDate d = calendar_from_julian_date(jd);
    EXPECT_GE(d.hours, 0.0) << jd;
    EXPECT_LT(d.hours, 24.0) << jd;
  }
  EXPECT_EQ(calendar_from_julian_date(just_below).day, 23);
  EXPECT_GT(calendar_from_julian_date(just_below).hours, 23.99);
  EXPECT_EQ(calendar_from_julian_date(-0.5 - 1e-9).day, 23);
}

// The day after each day, across negative Julian dates and the era: months of the right
// lengths, Gregorian leap years (every 4th, not centuries unless divisible by 400).
TEST(CalendarFromJulianDate, EveryDayFollowsTheOneBefore) {
  // The remainder of a negative year is zero or negative in C++, so comparing it only with 0 keeps
  // the rule right before year 0.
  const auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
  const auto month_length = [&](int y, int m) {
    constexpr int kLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kLength[m - 1];
  };
  // Whole Julian dates fall at noon and steps of 1.0 are exact in a double, so the hours can be
  // required to be exactly 12.
  CalendarDate before = calendar_from_julian_date(-3000000.0);
  int failures = 0;
  // Five failures end the sweep, so that a systematic error does not print millions of lines.
  for (double jd = -2999999.0; jd <= 3000000.0 && failures < 5; jd += 1.0) {
    const CalendarDate d = calendar_from_julian_date(jd);
    int y = before.year, m = before.month, day = before.day + 1;
    if (day > month_length(y, m)) {
      day = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
    if (d.year != y || d.month != m || d.day != day || d.hours != 12.0) {
      ADD_FAILURE() << "JD " << jd << " gives " << d.year << "-" << d.month << "-" << d.day;
      ++failures;
    }
    // The next day is predicted from the date just returned, not from a separate count, so one
    // wrong date does not make all later ones fail.
    before = d;
  }
}

// The conversion to a Julian date rounds its quotients down too: before year 1 the years keep
// the method's four-year rhythm (365, 365, 365, 366 days, the leap year divisible by 4).
TEST(JulianDateFromCalendar, NegativeYearsKeepTheFourYearRhythm) {
  for (int year = -12; year < 12; ++year) {
    const double length =
        julian_date_from_calendar(year + 1, 1, 1) - julian_date_from_calendar(year, 1, 1);
    EXPECT_EQ(length, (year % 4 == 0) ? 366.0 : 365.0) << year;
  }
  // Months and days below 1 carry back into the year before.
  EXPECT_EQ(julian_date_from_calendar(1987, -11, 1), julian_date_from_calendar(1986, 1, 1));
  // Day 0 of January is December 31, so day -30 is December 1; in the same way month 0 is December
  // and month -11 is January of the year before.
  EXPECT_EQ(julian_date_from_calendar(1987, 1, -30), julian_date_from_calendar(1986, 12, 1));
}

// One typed number, with the form remembered before it and the form that must be remembered after
// it.
struct DecodeCase {
  DateForm before;
  double typed;
  double expected;
  DateForm after;
};

class DecodeTimeInput : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTimeInput, DecodesByTheSizeOfTheNumber) {
  const DecodeCase& c = GetParam();
  DateForm memory = c.before;
  EXPECT_DOUBLE_EQ(decode_time_input(memory, c.typed), c.expected) << c.typed;
  EXPECT_EQ(memory, c.after) << c.typed;
}

constexpr DateForm kCal = DateForm::calendar;
constexpr DateForm kJul = DateForm::julian;

INSTANTIATE_TEST_SUITE_P(
    Forms, DecodeTimeInput,
    ::testing::Values(DecodeCase{kCal, 870101.0, 2446796.5, kCal},
                      DecodeCase{kCal, 870315.123456, 2446870.0242592595, kCal},
                      DecodeCase{kCal, 2446796.5, 2446796.5, kJul},
                      DecodeCase{kCal, 870315.5, 2446871.5833333335, kCal},
                      DecodeCase{kCal, 870315.999, 2446870.499, kCal},
                      DecodeCase{kCal, 491231.0, 2469806.5, kCal},
                      DecodeCase{kCal, 500101.0, 2433282.5, kCal},
                      DecodeCase{kCal, 1.12, 1.5, kCal}, DecodeCase{kCal, 0.06, 0.25, kCal},
                      DecodeCase{kCal, 0.3, 1.25, kCal}, DecodeCase{kCal, 1.0, 1.0, kCal},
                      DecodeCase{kCal, 0.235959, 0.999988425925926, kCal},
                      DecodeCase{kCal, -1.12, -1.12, kCal}, DecodeCase{kJul, 1.12, 1.12, kJul},
                      DecodeCase{kJul, 0.5, 0.5, kJul},
                      DecodeCase{kJul, 870101.0, 2446796.5, kCal}),
    [](const ::testing::TestParamInfo<DecodeCase>& test_case) {
      // The form is part of the name because 1.12 and 870101 occur under both forms, and
      // GoogleTest needs distinct names.
      const DecodeCase& c = test_case.param;
      return std::string(c.before == kJul ? "julian_form_" : "calendar_form_") +
             testing_support::number_name(c.typed);
    });

TEST(DecodeTimeInputSequence, IntervalFollowsTheDateTypedBeforeIt) {
  DateForm memory = DateForm::calendar;
  EXPECT_EQ(decode_time_input(memory, 2446979.5), 2446979.5);
  // The Julian date just typed makes 0.5 half a day; after 870101 the same 0.5 means 50 hours.
  EXPECT_EQ(decode_time_input(memory, 0.5), 0.5);
  EXPECT_EQ(decode_time_input(memory, 870101.0), 2446796.5);
  EXPECT_DOUBLE_EQ(decode_time_input(memory, 0.5), 50.0 / 24.0);
}

TEST(DecodeTimeInputSequence, LargeAndNegativeNumbersStayDefined) {
  DateForm memory = DateForm::calendar;
  EXPECT_TRUE(std::isfinite(decode_time_input(memory, -1e300)));
  EXPECT_TRUE(std::isfinite(decode_time_input(memory, 999999.0)));
  // Sets the form again, so that the NaN is decoded in calendar form whatever the calls above left
  // behind.
  memory = DateForm::calendar;
  EXPECT_TRUE(std::isnan(decode_time_input(memory, std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace zenv87
