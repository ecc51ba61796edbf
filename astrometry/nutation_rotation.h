// Rotation from the mean to the true equator and equinox of a date (IAU 1976 obliquity, 1980
// nutation).
#pragma once

#include <array>
#include <cstdint>

#include "ephemeris/pending_velocity.h"
#include "math/types.h"
#include "math/vector3.h"

namespace zenv87 {

// The rotation last built, the Julian date it was built for (0.0 matches no date in use) and
// the accuracy of the nutation series it was built with.
struct NutationMatrix {
  std::array<std::array<double, 3>, 3> r{};
  double date = 0.0;
  Accuracy accuracy = Accuracy::reduced;
};

// v, referred to the mean equator and equinox of the dynamical Julian date `date`, rotated to
// the true equator and equinox of that date. The matrix is reused
// within 1e-6 day of the date it was built for, or, at reduced accuracy, within 1 day (a reuse
// keeps the stored date). A full-accuracy call never reuses a matrix built with the short nutation
// series.
Vector3 nutate_vector(NutationMatrix& matrix, Accuracy accuracy, double date, const Vector3& v);

// Brings the matrix to `date` as nutate_vector does, without rotating a vector; the nutation
// series, when evaluated, steps `carried` on (see nutation_angles).
void update_nutation_matrix(NutationMatrix& matrix, Accuracy accuracy, double date,
                            PendingVelocity* carried = nullptr);

}  // namespace zenv87
