// Rounding of double-precision values to single precision for the routines that compute in it.
#pragma once

#include <cmath>
#include <limits>

namespace zenv87 {

// x rounded to single precision; magnitudes beyond the single-precision range become infinite
// and a NaN stays a NaN (a plain conversion of such values is not defined by the language).
inline float to_single(double x) {
  if (std::fabs(x) <= std::numeric_limits<float>::max()) return static_cast<float>(x);
  if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
  return x > 0.0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
}

}  // namespace zenv87
