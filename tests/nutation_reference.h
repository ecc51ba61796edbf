// The 1980 IAU nutation over the ephemeris span, every quarter of a day, from an independent
// double-precision evaluation (tests/nutation_reference.cpp, written by
// tools/make_nutation_reference.py).
#pragma once

namespace zenv87::testing_support {

struct NutationReference {
  double jd;          // the instant; centuries t = (jd - 2451545) / 36525
  double dpsi;        // full 106-term series: nutation in longitude, arcseconds
  double deps;        // and in obliquity
  double short_dpsi;  // the four-term series of reduced accuracy
  double short_deps;
};

extern const int nutation_reference_rows;
extern const NutationReference nutation_reference[];

}  // namespace zenv87::testing_support
