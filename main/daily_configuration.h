// The Daily configuration table: where the Sun, the Moon and the planets stand relative to the
// Sun at one instant, ordered from the farthest west to the farthest east.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "astrometry/sun_relative.h"
#include "main/almanac.h"

namespace zenv87 {

// The objects of the table, the Sun first: the others are measured from it.
inline constexpr std::size_t kConfigurationObjects = 9;

// The 11-character name of the Moon's phase for a phase angle in degrees.
std::string_view moon_phase_name(double phase_angle);

// One object of the table at one instant: its apparent place and its disc.
struct ConfigurationEntry {
  std::string name;              // the stored name, 8 characters
  double right_ascension = 0.0;  // radians
  double declination = 0.0;      // radians
  double distance = 0.0;         // AU
  SunRelativePosition relative;  // zero for the Sun
  double magnitude = 0.0;
  double diameter = 0.0;  // equatorial, arcseconds
  double illuminated_fraction = 0.0;
};

// Fills the entries, in list order (the Sun first), for TDT Julian date `t` at the shared
// accuracy; false when the ephemeris refused the date (its message written).
bool configuration_entries(Almanac& almanac, double t,
                           std::array<ConfigurationEntry, kConfigurationObjects>& entries);

}  // namespace zenv87
