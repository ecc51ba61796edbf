// Rectangular vectors: positions in AU, velocities in AU/day, in the mean equator and equinox of
// J2000.0 unless a routine says otherwise.
#pragma once

#include <array>

namespace zenv87 {

using Vector3 = std::array<double, 3>;

}  // namespace zenv87
