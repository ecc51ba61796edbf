// Nutation in longitude and obliquity from the 1980 IAU theory (106 terms, or the 4 largest at
// reduced accuracy), summed in single precision.
#pragma once

#include <array>
#include <cstdint>

#include "ephemeris/pending_velocity.h"
#include "math/types.h"

namespace zenv87 {

// Nutation in longitude (dpsi) and in obliquity (deps), arcseconds.
struct NutationAngles {
  double dpsi = 0.0;
  double deps = 0.0;
};

// The nutation at t, Julian centuries of 36525 days from JD 2451545.0 (on the caller's time
// scale). accuracy: full, the whole series; reduced, the four-term series.
// carried: a pending velocity of the ephemeris (ephemeris/pending_velocity.h), or null. Where
// the processor allows, the evaluation steps it on between its own operations (a latency-bound
// recurrence in the spare issue slots of this throughput-bound sum); its sum is the same
// however many steps it takes, and the caller still finishes it.
NutationAngles nutation_angles(double t, Accuracy accuracy, PendingVelocity* carried = nullptr);

// The constant series (astrometry/nutation_table.cpp), row 1 first; the first four rows are the
// reduced-accuracy series.
inline constexpr int kNutationTerms = 106;
inline constexpr int kNutationRatedTerms = 20;  // rows whose coefficients change with time

// deps: coefficient of the cosine term of the obliquity; dpsi: of the sine term of the
// longitude. Units 0.0001" (rates: 0.0001" per Julian century).
struct NutationCoefficients {
  float deps;
  float dpsi;
};

// Integer multipliers of the fundamental arguments l, l', F, D, Omega, in this order.
struct NutationMultipliers {
  std::array<std::int16_t, 5> of_argument;
};

extern const NutationCoefficients nutation_coefficients[kNutationTerms];
extern const NutationCoefficients nutation_rates[kNutationRatedTerms];
extern const NutationMultipliers nutation_multipliers[kNutationTerms];

}  // namespace zenv87
