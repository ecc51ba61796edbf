#include "astrometry/aberration.h"

#include <cmath>

#include "math/astronomical_constants.h"

namespace zenv87 {

void apply_aberration(const Vector3& p, const Vector3& v, double tau, Vector3& out) {
  double t_l = tau;
  double p_len = t_l * kSpeedOfLight;
  if (t_l == 0.0) {
    p_len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    t_l = p_len / kSpeedOfLight;
  }
  const double v_len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  const double beta = v_len / kSpeedOfLight;
  const double cos_theta = (p[0] * v[0] + p[1] * v[1] + p[2] * v[2]) / (p_len * v_len);
  const double gamma_inverse = std::sqrt(1.0 - beta * beta);
  const double k = beta * cos_theta;
  const double q = (1.0 + k / (1.0 + gamma_inverse)) * t_l;
  const double r = 1.0 + k;
  for (int i = 0; i < 3; ++i) out[i] = (gamma_inverse * p[i] + q * v[i]) / r;
}

}  // namespace zenv87
