// Where an object stands relative to the Sun on the sky: its elongation, the side it lies on
// and, for the Moon, its phase angle; and objects ordered from the farthest west of the Sun to
// the farthest east.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

namespace zenv87 {

// An object's position relative to the Sun, from apparent right ascensions and declinations.
struct SunRelativePosition {
  double elongation = 0.0;             // degrees, positive west of the Sun, negative east
  double hour_angle_difference = 0.0;  // hours, positive when the object is west of the Sun
  double phase_angle = 0.0;            // the Moon's difference of ecliptic longitude from the
                                       // Sun, degrees: positive waning, negative waxing
  char direction = 'W';                // 'W', 'E', or 'N'/'S' within 10 degrees of the Sun
};

// Right ascensions and declinations in radians. `moon` asks for the phase angle as well.
SunRelativePosition position_relative_to_sun(double right_ascension, double declination,
                                             double sun_right_ascension, double sun_declination,
                                             bool moon);

// The indices 0 .. N-1 ordered by decreasing signed elongation (farthest west first), by passes
// of neighbour swaps, so that equal elongations keep their list order.
template <std::size_t N>
std::array<std::size_t, N> order_west_to_east(const std::array<double, N>& elongation) {
  std::array<std::size_t, N> order{};
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
      if (elongation[order[i]] < elongation[order[i + 1]]) {
        std::swap(order[i], order[i + 1]);
        swapped = true;
      }
    }
  }
  return order;
}

}  // namespace zenv87
