// Greenwich mean and apparent sidereal time (IAU 1982 expression in UT1, plus the equation of
// the equinoxes for the apparent time).
#pragma once

#include <cstdint>

#include "math/types.h"

namespace zenv87 {

// Mean sidereal time, or apparent: the mean time plus the equation of the equinoxes.
enum class SiderealKind : std::int16_t { mean, apparent };

// Greenwich sidereal time in hours, 0 <= gst < 24 (not a number only for dates some 1e158 days
// away, where the polynomial overflows). jd_high + jd_low: the UT1 Julian date, split to keep
// precision (for example the whole day and its fraction). kind: mean (no nutation) or apparent
// sidereal time. accuracy selects the full or the four-term nutation series for the apparent
// time.
double sidereal_time(double jd_high, double jd_low, SiderealKind kind, Accuracy accuracy);

}  // namespace zenv87
