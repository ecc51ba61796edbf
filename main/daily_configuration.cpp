/*
 * Turns a signed phase angle into a fixed-width label by successive overrides.
 */
#include "main/daily_configuration.h"

#include <cmath>

#include "math/astronomical_constants.h"

namespace zenv87 {

std::string_view moon_phase_name(double phase_angle) {
  // The last match wins: -89 becomes gibbous, then crescent, and ends as first quarter.
  std::string_view name = "   (FULL)  ";
  if (std::fabs(phase_angle) < 177.0) name = " (GIBBOUS) ";
  if (std::fabs(phase_angle) < 90.0) name = " (CRESCENT)";
  if (std::fabs(phase_angle) <= 3.0) name = "   (NEW)   ";
  if (std::fabs(phase_angle - 90.0) <= 3.0) name = " (LAST QTR)";
  if (std::fabs(phase_angle + 90.0) <= 3.0) name = "(FIRST QTR)";
  return name;
}

}  // namespace zenv87
