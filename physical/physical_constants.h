// The constants of the physical ephemerides, stored with exactly these digits: the degree and
// the radian are the rounded values the models were fitted with, not π/180 to full precision.
#pragma once

#include "math/astronomical_constants.h"

namespace zenv87 {

struct PhysicalConstants {
  static constexpr double pi = kPi;
  static constexpr double two_pi = kTwoPi;
  static constexpr double degree = 0.01745329252;           // radians per degree
  static constexpr double radian = 57.29577951;             // degrees per radian
  static constexpr double arcsec_per_radian = 206264.8062;  // arcseconds per radian
  static constexpr double j2000 = kJ2000;
  static constexpr double au_km = kKilometresPerAu;
  static constexpr double c_km_s = kSpeedOfLightKilometresPerSecond;
};

}  // namespace zenv87
