// The reduction of an observer's longitude into one half turn either side of Greenwich.
#pragma once

#include <cmath>

namespace zenv87 {

// `longitude` (degrees, east positive, finite) brought into -180 .. +180 by whole turns; a
// longitude within the range (180 and -180 included) is returned as it is. The remainder by 360
// is exact, and so is the one further turn taken from a remainder beyond 180: a longitude within
// one turn of the range gives the very value of subtracting (above 180) or adding (below -180)
// 360 once, a whole number of turns included (+0, as 360 - 360 gives).
inline double reduced_longitude(double longitude) {
  if (longitude >= -180.0 && longitude <= 180.0) return longitude;
  double reduced = std::fmod(longitude, 360.0) + 0.0;
  if (reduced > 180.0) reduced -= 360.0;
  if (reduced < -180.0) reduced += 360.0;
  return reduced;
}

}  // namespace zenv87
