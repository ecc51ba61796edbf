// Julian dates and the Gregorian calendar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zenv87 {

// Julian date of 0 h of a Gregorian date (exact from 1900 March 1 to 2100 February 28); months
// and days out of range carry into the neighbouring month or year.
double julian_date_from_calendar(std::int32_t year, std::int32_t month, std::int32_t day);

struct CalendarDate {
  std::int16_t year = 0;
  std::int16_t month = 0;
  std::int16_t day = 0;
  // "Jan" .. "Dec" ("***" when the date is beyond the calendar), a view of a constant text.
  std::string_view month_name;
  double hours = 0.0;  // time of day, hours in [0, 24) (NaN beyond the calendar)
  bool valid = true;   // false for a Julian date too far from the era for the calendar
};

// Year, month, day, month name and hours of day of a Julian date (full Gregorian inverse).
CalendarDate calendar_from_julian_date(double jd);

// "  1987 Jan  1": the year right-justified in `year_width`, a blank, the month name and the
// day right-justified in `day_width`; asterisks for a date beyond the calendar. A year width of
// 0 leaves the year out (" Jan  1").
std::string calendar_text(const CalendarDate& date, int year_width, int day_width);
// The same text appended to `out`.
void append_calendar_text(std::string& out, const CalendarDate& date, int year_width,
                          int day_width);
// Its width: the year's, a blank, the month name's three characters and the day's.
constexpr int calendar_text_width(int year_width, int day_width) {
  return (year_width < 0 ? 0 : year_width) + 4 + (day_width < 0 ? 0 : day_width);
}
// The same text written into `field`: calendar_text_width blanks, which it overwrites.
void write_calendar_text(char* field, const CalendarDate& date, int year_width, int day_width);

}  // namespace zenv87
