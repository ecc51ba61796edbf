// decode_time_input and the calendar both ways. For any typed number: a finite result, Julian
// dates taken as typed, and dates shown as a calendar date that exists, with the hours in
// [0, 24), the next day shown as the day after, and (within the years the conversion to Julian
// dates is exact for) the calendar date converting back to the same Julian date.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_checks.h"
#include "time/calendar.h"
#include "time/time_input.h"

using namespace zenv87;
using zenv87::fuzzing::check;

namespace {

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int month_length(int year, int month) {
  constexpr int kLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : kLength[month - 1];
}

// The calendar of a Julian date: a real date, and hours in [0, 24); returns whether it could
// be converted at all.
bool check_calendar(double jd, CalendarDate& date) {
  date = calendar_from_julian_date(jd);
  if (!date.valid) {
    check(!(std::fabs(jd + 0.5) < 1.0e7), "a date near the era marked beyond the calendar");
    return false;
  }
  check(date.month >= 1 && date.month <= 12, "month out of range");
  check(date.day >= 1 && date.day <= month_length(date.year, date.month), "day out of range");
  check(date.hours >= 0.0 && date.hours < 24.0, "hours out of range");
  check(date.month_name.size() == 3, "month name not 3 characters");
  return true;
}

void check_date(double jd) {
  CalendarDate d;
  if (!check_calendar(jd, d)) return;
  // The next day at the same hour is the day after (where both days can be shown).
  CalendarDate next;
  if (d.hours > 1e-6 && d.hours < 24.0 - 1e-6 && check_calendar(jd + 1.0, next)) {
    int y = d.year, m = d.month, day = d.day + 1;
    if (day > month_length(y, m)) {
      day = 1;
      if (++m > 12) {
        m = 1;
        ++y;
      }
    }
    check(next.year == y && next.month == m && next.day == day,
          "the next day is not the day after");
  }
  // Back to a Julian date, where that conversion is exact (1900 March 1 to 2100 February 28).
  const bool exact = (d.year > 1900 || (d.year == 1900 && d.month >= 3)) &&
                     (d.year < 2100 || (d.year == 2100 && d.month <= 2));
  if (exact) {
    const double midnight = julian_date_from_calendar(d.year, d.month, d.day);
    check(midnight == std::floor(jd + 0.5) - 0.5, "the calendar date does not convert back");
    check(std::fabs(midnight + d.hours / 24.0 - jd) < 1e-6, "the hours do not convert back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::ByteReader bytes(data, size);
  const auto mode = bytes.take<std::uint8_t>();
  double typed = bytes.take<double>();
  if (mode & 1) typed = static_cast<double>(bytes.take<std::int32_t>()) / 1000.0;  // a typed form
  if (!std::isfinite(typed)) return 0;  // never typed: the reader refuses it

  // Decoded in both memory states.
  for (DateForm form : {DateForm::calendar, DateForm::julian}) {
    DateForm memory = form;
    const double result = decode_time_input(memory, typed);
    check(std::isfinite(result), "decoded value not finite");
    if (typed > 999999.0) {
      check(result == typed && memory == DateForm::julian, "a Julian date not taken as typed");
    } else if (typed <= 999.0 && form == DateForm::julian) {
      check(result == typed && memory == DateForm::julian, "a decimal interval changed");
    } else {
      check(memory == DateForm::calendar, "the memory not set to calendar form");
    }
    if (typed > 999.0 && typed <= 999999.0) {
      // A calendar date of 1950 to 2049 (with its months and days carried).
      check(result > 2433282.5 - 400.0 && result < 2469807.5 + 4000.0,
            "a calendar date outside the years it stands for");
    }
    check_date(result);
  }
  check_date(typed);

  // Round trip of every real date of the years 1950 to 2049.
  const int year = 1950 + bytes.take<std::uint8_t>() % 100;
  const int month = 1 + bytes.take<std::uint8_t>() % 12;
  const int day = 1 + bytes.take<std::uint8_t>() % month_length(year, month);
  const double jd = julian_date_from_calendar(year, month, day);
  const CalendarDate back = calendar_from_julian_date(jd);
  check(back.valid && back.year == year && back.month == month && back.day == day &&
            back.hours == 0.0,
        "a calendar date does not come back");
  return 0;
}
