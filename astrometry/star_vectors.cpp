/*
 * Converts catalog data into a position in AU and a motion in AU per day, carries the position
 * along a straight line to another date, and turns a vector back into right ascension and
 * declination. Both vectors take their scale from the same parallax, which lets
 * propagate_space_motion add them directly.
 */
#include "astrometry/star_vectors.h"

#include <cmath>

#include "math/astronomical_constants.h"

namespace zenv87 {

namespace {
constexpr double kArcsecondsPerHour = 54000.0;
constexpr double kArcsecondsPerDegree = 3600.0;
constexpr double kArcsecondsPerTimeSecond = 15.0;
constexpr double kSmallestParallax = 1e-7;  // arcseconds
}  // namespace

void star_vectors(double right_ascension, double declination, double pm_right_ascension,
                  double pm_declination, double parallax, double radial_velocity, Vector3& position,
                  Vector3& motion) {
  double px = parallax;
  // Zero would divide by zero and a negative value would reverse the position; the substitute puts
  // the star about 2e12 AU away.
  if (px <= 0.0) px = kSmallestParallax;
  const double r = kArcsecondsPerRadian / px;  // AU
  const double a = kArcsecondsPerHour * right_ascension / kArcsecondsPerRadian;
  const double d = kArcsecondsPerDegree * declination / kArcsecondsPerRadian;
  const double ca = std::cos(a);
  const double sa = std::sin(a);
  const double cd = std::cos(d);
  const double sd = std::sin(d);

  position[0] = r * cd * ca;
  position[1] = r * cd * sa;
  position[2] = r * sd;

  // Motions on the sky and along the line of sight, AU per day.
  const double m_a = kArcsecondsPerTimeSecond * pm_right_ascension * cd / (px * kDaysPerCentury);
  // At a parallax of 1 arcsecond, 1 arcsecond of motion spans 1 AU, so no radian conversion is
  // needed: 100 arcseconds per century at 0.5 gives 200 AU per century.
  const double m_d = pm_declination / (px * kDaysPerCentury);
  const double v_r = kSecondsPerDay * radial_velocity / kKilometresPerAu;

  // The terms point east, north and outward; east has no z component, so motion[2] lacks m_a.
  motion[0] = -m_a * sa - m_d * sd * ca + v_r * cd * ca;
  motion[1] = m_a * ca - m_d * sd * sa + v_r * cd * sa;
  motion[2] = m_d * cd + v_r * sd;
}

void propagate_space_motion(double t0, const Vector3& position, const Vector3& motion, double t,
                            Vector3& propagated) {
  // Each component reads only its own index, so propagated may be the same vector as position.
  for (int i = 0; i < 3; ++i) propagated[i] = (t - t0) * motion[i] + position[i];
}

void vector_to_ra_dec(const Vector3& v, double& right_ascension, double& declination) {
  const double rho = std::sqrt(v[0] * v[0] + v[1] * v[1]);
  // Only ratios matter to atan2, so v needs no normalising.
  const double a = std::atan2(v[1], v[0]);
  const double d = std::atan2(v[2], rho);
  right_ascension = a * kArcsecondsPerRadian / kArcsecondsPerHour;
  declination = d * kArcsecondsPerRadian / kArcsecondsPerDegree;
  // atan2 yields -12 to +12 hours: (0, -1, 0) gives -6, stored as 18.
  if (right_ascension < 0.0) {
    right_ascension += 24.0;
    // A tiny negative angle rounds to exactly 24 h; that direction is 0 h.
    if (right_ascension >= 24.0) right_ascension = 0.0;
  }
}

}  // namespace zenv87
