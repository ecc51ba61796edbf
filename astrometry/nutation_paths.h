// The evaluations of the nutation series that nutation_angles chooses between, by name, so that
// the tests can run each on the same instants: every one gives the same bits as the portable one.
#pragma once

#include "astrometry/nutation.h"
#include "ephemeris/pending_velocity.h"
#include "math/types.h"

namespace zenv87 {

enum class NutationPath {
  portable,  // plain C++, any processor
  avx512,    // x86-64 processors with AVX-512F, sixteen rows of the series at a time
};

// Whether this processor (and this build) can run `path`.
bool nutation_path_available(NutationPath path);

// nutation_angles evaluated by `path` (by the portable one where `path` is not available). Only
// the AVX-512 path steps a `carried` series on; the portable one leaves it as it is.
NutationAngles nutation_angles_by(NutationPath path, double t, Accuracy accuracy,
                                  PendingVelocity* carried = nullptr);

}  // namespace zenv87
