// Constants shared by the Earth-orientation and reduction routines.
#pragma once

namespace zenv87 {

inline constexpr double kJ2000 = 2451545.0;                     // Julian date of J2000.0 (TDB)
inline constexpr double kDaysPerCentury = 36525.0;              // Julian century
inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kArcsecondsPerRadian = 206264.8062470964;
inline constexpr double kSpeedOfLight = 173.1446333;            // AU/day

}  // namespace zenv87
