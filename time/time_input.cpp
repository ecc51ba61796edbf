/*
 * Turns a typed number into a Julian date or a count of days by its size; for small numbers the
 * form remembered from earlier calls decides.
 */
#include "time/time_input.h"

#include <cmath>
#include <cstdint>

#include "time/calendar.h"

namespace zenv87 {

double decode_time_input(DateForm& memory, double typed) {
  const double x = typed;
  if (!std::isfinite(x)) return x;  // never typed (the reader refuses it); passed through
  if (x > 999999.0) {
    memory = DateForm::julian;
    return x;
  }
  // Memory stays julian, so further intervals are also read as decimal days.
  if (x <= 999.0 && memory == DateForm::julian) return x;

  double base = 0.0;
  if (x > 999.0) {
    // Calendar date YYMMDD.HHMMSS (here 999 < x <= 999999, so every part is small).
    const auto yy = static_cast<std::int32_t>(std::trunc(x * 0.0001));
    const auto mm = static_cast<std::int32_t>(std::trunc(std::fmod(x, 10000.0) * 0.01));
    const auto dd = static_cast<std::int32_t>(std::trunc(std::fmod(x, 100.0)));
    std::int32_t year = 1900 + yy;
    // Two-digit years span 1950 to 2049: 49 gives 2049, 50 gives 1950.
    if (year < 1950) year += 100;
    base = julian_date_from_calendar(year, mm, dd);
  } else {
    base = std::trunc(x);  // interval D.HHMMSS: whole days
  }

  const double f = std::fmod(x, 1.0);
  double result = 0.0;
  // Negative x also lands here, since fmod keeps its sign, and stays in decimal days.
  if (f > 0.9 || f < 0.0000001) {
    result = base + f;
  } else {
    // Rounding clears binary error before the digits are split: 0.123 gives 123000, so 12 h 30
    // min.
    const double t = std::round(f * 1000000.0);
    const double hh = std::trunc(t * 0.0001);
    const double mi = std::trunc(std::fmod(t, 10000.0) * 0.01);
    const double ss = std::fmod(t, 100.0);
    result = ((base + hh / 24.0) + mi / 1440.0) + ss / 86400.0;
  }
  memory = DateForm::calendar;
  return result;
}

}  // namespace zenv87
