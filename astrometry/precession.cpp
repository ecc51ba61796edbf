/*
 * Rotates an equatorial vector by precession, evaluating the angle polynomials and the
 * trigonometry only when the caller's matrix does not already fit both epochs. Calls that pass the
 * same matrix share its one rotation, so alternating between distant pairs of epochs rebuilds it
 * at each switch.
 */
#include "astrometry/precession.h"

#include <cmath>

#include "math/astronomical_constants.h"
#include "math/vector_helpers.h"

namespace zenv87 {

namespace {
constexpr double kSameEpoch = 1e-6;        // days
constexpr double kReducedSameEpoch = 1.0;  // days, at reduced accuracy
}  // namespace

PrecessionAngles precession_angles(double epoch_from, double epoch_to) {
  // T places the starting epoch relative to J2000.0 and t is the signed interval, both in Julian
  // centuries. From J2000.0 over one century, T = 0 and t = 1, so zeta = 2306.2181 + 0.30188 +
  // 0.017998 = 2306.537978 arcseconds. Equal epochs give zero angles and the identity matrix.
  const double T = (epoch_from - kJ2000) / kDaysPerCentury;
  const double t = (epoch_to - epoch_from) / kDaysPerCentury;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double rate = 2306.2181 + 1.39656 * T - 0.000139 * T * T;
  PrecessionAngles angles;
  angles.zeta = rate * t + (0.30188 - 0.000344 * T) * t2 + 0.017998 * t3;
  angles.z = rate * t + (1.09468 + 0.000066 * T) * t2 + 0.018203 * t3;
  angles.theta = (2004.3109 - 0.85330 * T - 0.000217 * T * T) * t - (0.42665 + 0.000217 * T) * t2 -
                 0.041833 * t3;
  return angles;
}

Vector3 precess_vector(PrecessionMatrix& matrix, Accuracy accuracy, double epoch_from,
                       const Vector3& v, double epoch_to) {
  const double d_from = std::fabs(epoch_from - matrix.epoch_from);
  const double d_to = std::fabs(epoch_to - matrix.epoch_to);
  const bool same = d_from < kSameEpoch && d_to < kSameEpoch;
  const bool close_enough =
      accuracy == Accuracy::reduced && d_from < kReducedSameEpoch && d_to < kReducedSameEpoch;
  if (!same && !close_enough) {
    const PrecessionAngles angles = precession_angles(epoch_from, epoch_to);
    const double zeta = angles.zeta / kArcsecondsPerRadian;
    const double z = angles.z / kArcsecondsPerRadian;
    const double theta = angles.theta / kArcsecondsPerRadian;
    const double czeta = std::cos(zeta);
    const double szeta = std::sin(zeta);
    const double cz = std::cos(z);
    const double sz = std::sin(z);
    const double ctheta = std::cos(theta);
    const double stheta = std::sin(theta);
    auto& r = matrix.r;
    r[0] = {czeta * ctheta * cz - szeta * sz, -szeta * ctheta * cz - czeta * sz, -stheta * cz};
    r[1] = {czeta * ctheta * sz + szeta * cz, -szeta * ctheta * sz + czeta * cz, -stheta * sz};
    r[2] = {czeta * stheta, -szeta * stheta, ctheta};
    // Stored only on a rebuild, so small steps cannot add up: at reduced accuracy, steps of 0.6
    // day reuse the matrix once, then rebuild at 1.2 days.
    matrix.epoch_from = epoch_from;
    matrix.epoch_to = epoch_to;
  }
  const auto& r = matrix.r;
  Vector3 out{};
  for (int i = 0; i < 3; ++i) out[i] = dot_product(r[i], v);
  return out;
}

}  // namespace zenv87
