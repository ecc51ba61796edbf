#include "time/calendar.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "console/text_format.h"

namespace zenv87 {

namespace {

constexpr std::string_view kMonthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

}  // namespace

double julian_date_from_calendar(std::int32_t year, std::int32_t month, std::int32_t day) {
  // 64-bit intermediates: the 32-bit arithmetic of the method is exact for every date it is
  // meant for, and this keeps absurd inputs from overflowing.
  const std::int64_t y = year;
  const std::int64_t m = month;
  const std::int64_t a = (m + 9) / 12;
  const std::int64_t b = 7 * (y + a) / 4;
  const std::int64_t c = 275 * m / 9;
  const std::int64_t n = 367 * y - b + c + day + 1721013;
  return static_cast<double>(n) + 0.5;
}

CalendarDate calendar_from_julian_date(double jd) {
  CalendarDate date;
  const double t = jd + 0.5;
  // Beyond this the method's 32-bit products overflow and the year leaves 16 bits.
  if (!(std::fabs(t) < 1.0e7)) {
    date.valid = false;
    date.month_name = "***";
    date.hours = std::numeric_limits<double>::quiet_NaN();  // shown as asterisks, too
    return date;
  }
  auto l = static_cast<std::int32_t>(std::trunc(t));
  date.hours = (t - std::trunc(t)) * 24.0;
  l = l + 68569;
  const std::int32_t n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const std::int32_t i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const std::int32_t j = 80 * l / 2447;
  const std::int32_t day = l - 2447 * j / 80;
  l = j / 11;
  const std::int32_t month = j + 2 - 12 * l;
  const std::int32_t year = 100 * (n - 49) + i + l;
  date.year = static_cast<std::int16_t>(year);
  date.month = static_cast<std::int16_t>(month);
  date.day = static_cast<std::int16_t>(day);
  if (month >= 1 && month <= 12) {
    date.month_name = std::string(kMonthNames.substr(3 * static_cast<std::size_t>(month - 1), 3));
  } else {
    date.valid = false;
    date.month_name = "***";
  }
  return date;
}

std::string calendar_text(const CalendarDate& date, int year_width, int day_width) {
  if (!date.valid) {
    return std::string(static_cast<std::size_t>(year_width), '*') + " ***" +
           std::string(static_cast<std::size_t>(day_width), '*');
  }
  return format_integer(date.year, year_width) + " " + date.month_name +
         format_integer(date.day, day_width);
}

}  // namespace zenv87
