// The constants of the physical ephemerides, stored with exactly these digits: the degree and
// the radian are the rounded values the models were fitted with, not π/180 to full precision.
#pragma once

namespace zenv87 {

struct PhysicalConstants {
  static constexpr double pi = 3.141592653589793;
  static constexpr double two_pi = 6.283185307179586;
  static constexpr double degree = 0.01745329252;           // radians per degree
  static constexpr double radian = 57.29577951;             // degrees per radian
  static constexpr double arcsec_per_radian = 206264.8062;  // arcseconds per radian
  static constexpr double j2000 = 2451545.0;                // Julian date of J2000.0
  static constexpr double au_km = 149597870.0;              // astronomical unit, km
  static constexpr double c_km_s = 299792.458;              // speed of light, km/s
};

}  // namespace zenv87
