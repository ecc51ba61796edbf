/*
 * Bends an object's direction away from the Sun using the Sun–object–Earth triangle, then restores
 * its distance, with early returns where no bend is applied.
 */
#include "astrometry/light_deflection.h"

#include <cmath>

#include "math/astronomical_constants.h"
#include "math/vector_helpers.h"

namespace zenv87 {

namespace {
constexpr double kSunGm = 1.32712438e20;         // m³/s²
constexpr double kSunItself = 1e-6;              // AU from the Sun's centre
constexpr double kBehindTheSun = -0.9999999999;  // cosine limit, Sun–object–Earth in line
}  // namespace

void apply_light_deflection(const Vector3& p, const Vector3& e, Accuracy accuracy_mode,
                            Vector3& out) {
  // Set first, so that each early return below leaves p in out.
  out = p;
  if (accuracy_mode == Accuracy::reduced) return;

  // The object as seen from the Sun.
  Vector3 q{};
  vector_sum(p, e, q);
  const double p_len = vector_norm(p);
  const double e_len = vector_norm(e);
  const double q_len = vector_norm(q);
  if (q_len < kSunItself) return;

  Vector3 u{};
  Vector3 e_hat{};
  Vector3 q_hat{};
  for (int i = 0; i < 3; ++i) {
    u[i] = p[i] / p_len;
    e_hat[i] = e[i] / e_len;
    q_hat[i] = q[i] / q_len;
  }
  const double pq = dot_product(u, q_hat);
  const double ep = dot_product(e_hat, u);
  const double qe = dot_product(q_hat, e_hat);
  // Keeps the divisor f2 from falling below about 1e-10; at qe = -1 it would be zero.
  if (qe < kBehindTheSun) return;

  const double f1 =
      2.0 * kSunGm /
      (kSpeedOfLightMetresPerSecond * kSpeedOfLightMetresPerSecond * e_len * kMetresPerAu);
  const double f2 = 1.0 + qe;
  // The bend is perpendicular to u, as pq * ep - ep * pq = 0, so the length changes only at second
  // order.
  for (int i = 0; i < 3; ++i) out[i] = (u[i] + f1 * (pq * e_hat[i] - ep * q_hat[i]) / f2) * p_len;
}

}  // namespace zenv87
