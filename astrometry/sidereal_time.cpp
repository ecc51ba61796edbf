#include "astrometry/sidereal_time.h"

#include <cmath>

#include "astrometry/nutation.h"
#include "astrometry/obliquity.h"
#include "math/astronomical_constants.h"

namespace zenv87 {

double sidereal_time(double jd_high, double jd_low, SiderealKind kind, Accuracy accuracy) {
  const double t0 = (jd_high - kJ2000) / kDaysPerCentury;
  const double t1 = jd_low / kDaysPerCentury;
  const double t = t0 + t1;
  const double t2 = t * t;
  const double t3 = t * t2;

  // Equation of the equinoxes, seconds of time: nutation in longitude projected on the true
  // equator (IAU 1976 mean obliquity plus the nutation in obliquity).
  double equation_of_equinoxes = 0.0;
  if (kind == SiderealKind::apparent) {
    const double mean_obliquity = mean_obliquity_of_sidereal_time(t);
    const NutationAngles nutation = nutation_angles(t, accuracy);
    const double true_obliquity = mean_obliquity + nutation.deps / kArcsecondsPerRadian;
    equation_of_equinoxes = nutation.dpsi / 15.0 * std::cos(true_obliquity);
  }

  // Seconds of sidereal time. 3155760000 s is one turn per day of the argument over a Julian
  // century; 67310.54841 is the 24110.54841 s of the expression plus half a day, since t counts
  // from noon. The parts of the date are kept apart so that the large ones cancel exactly.
  const double st = (0.093104 * t2 - 6.2e-6 * t3) + t1 * 8640184.812866 + t1 * 3155760000.0 +
                    t0 * 8640184.812866 + t0 * 3155760000.0 + equation_of_equinoxes + 67310.54841;
  const double hours = st / 3600.0;
  double gst = hours - 24.0 * std::trunc(hours / 24.0);
  // Beyond some 1e12 days from the epoch the product above is no longer exact and the
  // remainder can leave the day; the exact remainder keeps it within one.
  if (!(std::fabs(gst) < 24.0)) gst = std::fmod(hours, 24.0);
  if (gst < 0.0) gst += 24.0;
  // A remainder a hair below zero rounds to 24 when the day is added back; that is 0 h.
  if (gst >= 24.0) gst = 0.0;
  return gst;
}

}  // namespace zenv87
