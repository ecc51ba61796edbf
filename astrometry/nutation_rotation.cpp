/*
 * Builds the mean-to-true rotation from the mean obliquity and the two nutation angles, and keeps
 * it in a matrix the caller owns. nutate_vector goes through update_nutation_matrix first, so a
 * matrix already close enough in date is applied without summing the series again.
 */
#include "astrometry/nutation_rotation.h"

#include <cmath>

#include "astrometry/nutation.h"
#include "astrometry/obliquity.h"
#include "math/astronomical_constants.h"
#include "math/vector_helpers.h"

namespace zenv87 {

namespace {
constexpr double kSameDate = 1e-6;        // days
constexpr double kReducedSameDate = 1.0;  // days, at reduced accuracy
}  // namespace

void update_nutation_matrix(NutationMatrix& matrix, Accuracy accuracy, double date,
                            PendingVelocity* carried) {
  const double d = std::fabs(date - matrix.date);
  // A matrix built with the short series does not serve a full-accuracy call.
  const bool series_enough = accuracy_serves(matrix.accuracy, accuracy);
  const bool same = d < kSameDate && series_enough;
  // Either series serves here. Built for day 100.0, a reduced call at 100.9 reuses the matrix; one
  // at 101.0 rebuilds it.
  const bool close_enough = accuracy == Accuracy::reduced && d < kReducedSameDate;
  // On reuse, carried takes no steps here.
  if (!same && !close_enough) {
    const double T = (date - kJ2000) / kDaysPerCentury;
    const double eps0 = mean_obliquity(T);
    const NutationAngles angles = nutation_angles(T, accuracy, carried);
    const double dpsi = angles.dpsi / kArcsecondsPerRadian;
    const double deps = angles.deps / kArcsecondsPerRadian;
    const double eps = eps0 + deps;
    const double ce0 = std::cos(eps0);
    const double se0 = std::sin(eps0);
    const double ce = std::cos(eps);
    const double se = std::sin(eps);
    const double cpsi = std::cos(dpsi);
    const double spsi = std::sin(dpsi);
    auto& r = matrix.r;
    // Rotates by eps0 to the ecliptic, by dpsi about its pole, then back by eps; zero dpsi and
    // deps give the identity.
    r[0] = {cpsi, -spsi * ce0, -spsi * se0};
    r[1] = {spsi * ce, cpsi * ce0 * ce + se * se0, cpsi * se0 * ce - se * ce0};
    r[2] = {spsi * se, cpsi * ce0 * se - ce * se0, cpsi * se0 * se + ce0 * ce};
    // The next call's reuse test relies on these matching r.
    matrix.date = date;
    matrix.accuracy = accuracy;
  }
}

Vector3 nutate_vector(NutationMatrix& matrix, Accuracy accuracy, double date, const Vector3& v) {
  update_nutation_matrix(matrix, accuracy, date);
  const auto& r = matrix.r;
  Vector3 out{};
  for (int i = 0; i < 3; ++i) out[i] = dot_product(r[i], v);
  return out;
}

}  // namespace zenv87
