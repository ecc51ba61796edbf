// Rectangular vectors: positions in AU, velocities in AU/day, in the mean equator and equinox of
// J2000.0 unless a routine says otherwise.
//
// How to use: a Vector3 is a plain std::array of x, y, z; brace-initialise it ({x, y, z}) and
// combine vectors with the routines of math/vector_helpers.h.
#pragma once

#include <array>

namespace zenv87 {

using Vector3 = std::array<double, 3>;

}  // namespace zenv87
