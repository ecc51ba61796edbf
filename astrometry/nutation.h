// Nutation in longitude and obliquity from the 1980 IAU theory (106 terms, or the 4 largest at
// reduced accuracy), summed in single precision.
#pragma once

#include <cstdint>

namespace zenv87 {

// t: Julian centuries of 36525 days from JD 2451545.0 (on the caller's time scale).
// accuracy_mode: 1 full series, 2 (or more) the four-term series.
// dpsi, deps: nutation in longitude and in obliquity, arcseconds.
void nutation_angles(double t, std::int16_t accuracy_mode, double& dpsi, double& deps);

}  // namespace zenv87
