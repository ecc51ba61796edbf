#include "time/calendar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "console/text_format.h"

namespace zenv87 {

namespace {

constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

// The quotient a / b rounded toward minus infinity (b > 0). The methods below are written for
// positive day counts, where this is the plain quotient; rounding down keeps them right for
// dates before Julian date -0.5 and for negative years, months and days.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

double julian_date_from_calendar(std::int32_t year, std::int32_t month, std::int32_t day) {
  // 64-bit intermediates: the 32-bit arithmetic of the method is exact for every date it is
  // meant for, and this keeps absurd inputs from overflowing.
  const std::int64_t y = year;
  const std::int64_t m = month;
  const std::int64_t a = floor_div(m + 9, 12);
  const std::int64_t b = floor_div(7 * (y + a), 4);
  const std::int64_t c = floor_div(275 * m, 9);
  const std::int64_t n = 367 * y - b + c + day + 1721013;
  return static_cast<double>(n) + 0.5;
}

CalendarDate calendar_from_julian_date(double jd) {
  CalendarDate date;
  const double t = jd + 0.5;
  // Beyond this the year leaves 16 bits.
  if (!(std::fabs(t) < 1.0e7)) {
    date.valid = false;
    date.month_name = "***";
    date.hours = std::numeric_limits<double>::quiet_NaN();  // shown as asterisks, too
    return date;
  }
  // The day count and the time of day: the whole part of t rounded down, so that the hours
  // stay within [0, 24) before the era as well.
  double whole = std::floor(t);
  double fraction = t - whole;
  if (fraction >= 1.0) {  // t just below a whole negative number: the fraction rounded up to 1
    whole += 1.0;
    fraction = 0.0;
  }
  date.hours = fraction * 24.0;
  // Fliegel and Van Flandern (1968), with quotients rounded down.
  std::int64_t l = static_cast<std::int64_t>(whole) + 68569;
  const std::int64_t n = floor_div(4 * l, 146097);
  l = l - floor_div(146097 * n + 3, 4);
  const std::int64_t i = floor_div(4000 * (l + 1), 1461001);
  l = l - floor_div(1461 * i, 4) + 31;
  const std::int64_t j = floor_div(80 * l, 2447);
  const std::int64_t day = l - floor_div(2447 * j, 80);
  l = floor_div(j, 11);
  const std::int64_t month = j + 2 - 12 * l;
  const std::int64_t year = 100 * (n - 49) + i + l;
  date.year = static_cast<std::int16_t>(year);
  date.month = static_cast<std::int16_t>(month);
  date.day = static_cast<std::int16_t>(day);
  date.month_name = kMonthNames.substr(static_cast<std::size_t>(3 * (month - 1)), 3);
  return date;
}

void write_calendar_text(char* field, const CalendarDate& date, int year_width, int day_width) {
  year_width = std::max(year_width, 0);
  day_width = std::max(day_width, 0);
  char* const month = field + year_width + 1;
  char* const day = month + 3;
  if (!date.valid) {
    std::fill(field, field + year_width, '*');
    std::fill(month, day, '*');
    std::fill(day, day + day_width, '*');
    return;
  }
  if (year_width > 0) write_integer(field, date.year, year_width);
  date.month_name.copy(month, 3);
  write_integer(day, date.day, day_width);
}

void append_calendar_text(std::string& out, const CalendarDate& date, int year_width,
                          int day_width) {
  write_calendar_text(append_blank_field(out, calendar_text_width(year_width, day_width)), date,
                      year_width, day_width);
}

std::string calendar_text(const CalendarDate& date, int year_width, int day_width) {
  std::string text;
  append_calendar_text(text, date, year_width, day_width);
  return text;
}

}  // namespace zenv87
