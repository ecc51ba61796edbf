// Conversions at the two ends of a place reduction: catalog entry to barycentric vectors,
// straight-line space motion, and rectangular vector to right ascension and declination.
#pragma once

#include "math/vector3.h"

namespace zenv87 {

// Catalog entry (mean equator, equinox and epoch of the catalog) to the star's barycentric
// position (AU) and space motion (AU/day) in the same frame.
//   right_ascension: hours; declination: degrees;
//   pm_right_ascension: seconds of time per Julian century (not multiplied by cos δ);
//   pm_declination: arcseconds per Julian century; parallax: arcseconds (0 or less is taken
//   as 1e-7″); radial_velocity: km/s, positive receding.
void star_vectors(double right_ascension, double declination, double pm_right_ascension,
                  double pm_declination, double parallax, double radial_velocity, Vector3& position,
                  Vector3& motion);

// Position at Julian date t of a star at `position` at epoch t0 moving uniformly with `motion`
// (AU/day).
void propagate_space_motion(double t0, const Vector3& position, const Vector3& motion, double t,
                            Vector3& propagated);

// Direction of a non-zero vector as right ascension (hours, 0 to under 24) and declination
// (degrees, −90 to +90) in the vector's own frame.
void vector_to_ra_dec(const Vector3& v, double& right_ascension, double& declination);

}  // namespace zenv87
