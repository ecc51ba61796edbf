// Decoding of typed dates and intervals.
#pragma once

namespace zenv87 {

// Form of the last date or interval decoded: a bare interval (at most 999) follows it.
enum class DateForm { calendar, julian };

// Decodes a typed date or interval by the size of the number: above 999999 a Julian date; at
// most 999 after a Julian date an interval in decimal days; above 999 a calendar date
// YYMMDD.HHMMSS; otherwise an interval D.HHMMSS. Uses and updates the date-form memory.
// Returns the Julian date or the interval in days.
double decode_time_input(DateForm& memory, double typed);

}  // namespace zenv87
