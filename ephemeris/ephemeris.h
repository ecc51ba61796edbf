// Evaluation of the built-in Chebyshev ephemeris of the Sun, Moon and planets.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "ephemeris/vector3.h"

namespace zenv87 {

// Sums the Chebyshev series c[0]/2 + c[1] T1(s) + ... + c[n-1] T(n-1)(s) by Clenshaw's
// recurrence; s is the normalised time in [-1, +1]. A count below 1 gives 0.
double chebyshev_sum(const double* c, std::int16_t n, double s);

// The Earth's barycentric position last computed for a request for the Earth itself.
struct EarthCache {
  double date = 0.0;      // TDB Julian date; 0.0 matches no date of the span
  std::int16_t mode = 0;  // accuracy_mode in force when computed
  Vector3 position{};     // AU
};

class Ephemeris {
 public:
  // `accuracy_mode` is the shared word (1 full, 2 reduced), read at every call.
  Ephemeris(Console& console, const std::int16_t& accuracy_mode)
      : console_(console), accuracy_mode_(accuracy_mode) {}

  // Position (and, for the Earth from the barycentre, velocity) of `body` (0 Sun ... 9 Pluto,
  // 10 Moon; anything else is the Sun) at TDB Julian date `tjd`, relative to the barycentre
  // (origin 0) or the Sun (origin 1). ierr: 0 ok, 1 before the span, 2 after it; on a refusal a
  // message is written and pos and vel are left untouched.
  void solar_system_ephemeris(double tjd, std::int16_t body, std::int16_t origin, Vector3& pos,
                              Vector3& vel, std::int16_t& ierr);

  EarthCache earth_cache;

 private:
  Console& console_;
  const std::int16_t& accuracy_mode_;
};

}  // namespace zenv87
