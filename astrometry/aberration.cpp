/*
 * Shifts a position vector for the observer's velocity by the special-relativistic formula, one
 * light-time setting both path length and shift.
 */
#include "astrometry/aberration.h"

#include <cmath>

#include "math/astronomical_constants.h"
#include "math/vector_helpers.h"

namespace zenv87 {

void apply_aberration(const Vector3& p, const Vector3& v, double tau, Vector3& out) {
  double t_l = tau;
  double p_len = t_l * kSpeedOfLight;
  if (t_l == 0.0) {
    p_len = vector_norm(p);
    t_l = p_len / kSpeedOfLight;
  }
  const double v_len = vector_norm(v);
  const double beta = v_len / kSpeedOfLight;
  // v must be non-zero, as its length divides here.
  const double cos_theta = dot_product(p, v) / (p_len * v_len);
  const double gamma_inverse = std::sqrt(1.0 - beta * beta);
  const double k = beta * cos_theta;
  // In days, so q * v is in AU like p.
  const double q = (1.0 + k / (1.0 + gamma_inverse)) * t_l;
  const double r = 1.0 + k;
  for (int i = 0; i < 3; ++i) out[i] = (gamma_inverse * p[i] + q * v[i]) / r;
}

}  // namespace zenv87
