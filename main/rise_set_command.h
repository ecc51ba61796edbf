// The lines of the rise, set and transit table.
#pragma once

#include <string>

#include "astrometry/rise_set.h"

namespace zenv87 {

// The day an event falls on, from its hours after the local midnight of the line: '<' two days
// early (-48 to -24 h), 'p' the previous day, ' ' the day itself (0 to 24 h), 'f' the following
// day, '>' two days late (48 to 72 h); '?' outside -48 to 72 h.
char day_flag(double hours);

// Record columns 1 to 40 of a line for the Greenwich transit at TDT Julian date `jd`: its
// calendar date, its Julian date and its time of day to tenths of a second.
std::string rise_set_date_columns(double jd);

// The whole line of one day (80 record columns).
std::string rise_set_line(const RiseSetDay& day);

}  // namespace zenv87
