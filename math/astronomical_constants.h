// The astronomical and unit constants of the almanac, defined once. Include this header and use
// the names; write no copy of a value elsewhere. Where a formula of a model uses a rounder value
// than the one here, that value is named next to the formula.
#pragma once

namespace zenv87 {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = kPi + kPi;
inline constexpr double kDegreesToRadians = kPi / 180.0;
inline constexpr double kRadiansToDegrees = 180.0 / kPi;

inline constexpr double kJ2000 = 2451545.0;         // Julian date of J2000.0 (TDB)
inline constexpr double kEpoch1950 = 2433282.5;     // Julian date of 1950 January 1, 0 h
inline constexpr double kDaysPerCentury = 36525.0;  // Julian century
inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kArcsecondsPerRadian = 206264.8062470964;
inline constexpr double kSpeedOfLight = 173.1446333;                    // AU/day
inline constexpr double kSpeedOfLightMetresPerSecond = 299792458.0;     // m/s
inline constexpr double kSpeedOfLightKilometresPerSecond = 299792.458;  // km/s
inline constexpr double kKilometresPerAu = 149597870.0;
inline constexpr double kMetresPerAu = 149597870000.0;

}  // namespace zenv87
