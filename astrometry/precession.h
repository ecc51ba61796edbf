// Precession of equatorial vectors between the mean equators and equinoxes of two epochs, with
// the IAU 1976 angles ζ, z, θ.
#pragma once

#include <array>
#include <cstdint>

#include "math/types.h"
#include "math/vector3.h"

namespace zenv87 {

// The rotation last built and the two epochs (Julian dates) it was built for; 0.0 matches no
// epoch in use, so the first call always builds.
struct PrecessionMatrix {
  std::array<std::array<double, 3>, 3> r{};
  double epoch_from = 0.0;
  double epoch_to = 0.0;
};

// The precession angles, arcseconds.
struct PrecessionAngles {
  double zeta = 0.0;
  double z = 0.0;
  double theta = 0.0;
};

// ζ, z and θ for precession from Julian date epoch_from to epoch_to.
PrecessionAngles precession_angles(double epoch_from, double epoch_to);

// v rotated from the mean equator and equinox of epoch_from to that of epoch_to. The matrix is
// reused while both epochs stay within 1e-6 day of those it was built for, or, at reduced
// accuracy, within 1 day; a reuse keeps the stored epochs.
Vector3 precess_vector(PrecessionMatrix& matrix, Accuracy accuracy, double epoch_from,
                       const Vector3& v, double epoch_to);

}  // namespace zenv87
