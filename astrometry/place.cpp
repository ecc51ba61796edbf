#include "astrometry/place.h"

#include <array>
#include <cmath>

#include "astrometry/aberration.h"
#include "astrometry/astronomical_constants.h"
#include "astrometry/light_deflection.h"
#include "astrometry/star_vectors.h"

namespace zenv87 {

namespace {
constexpr double kEarthParallaxAt1Au = 8.794148;  // arcseconds
// The rounder value of arcseconds per radian used by the parallax and semidiameter forms.
constexpr double kParallaxArcsecondsPerRadian = 206264.8062471;
constexpr double kSameEarthTime = 1e-6;       // days
constexpr double kLightTimeConverged = 1e-8;  // days
constexpr double kRigorousBelow = 1.1;        // AU
constexpr std::int16_t kEarth = 3;
constexpr std::int16_t kLastBody = 10;
constexpr int kOriginBarycentre = 0;
constexpr int kOriginSun = 1;

// Angular radius each body would have at 1 AU, arcseconds, by object number.
constexpr std::array<double, 11> kRadiusAt1Au = {959.6414, 3.3629,  8.3445,    8.7941,
                                                 4.6788,   98.4432, 82.7277,   35.0214,
                                                 33.5047,  2.0682,  2.39634584};

bool is_full(std::int16_t accuracy_mode) { return accuracy_mode < 2; }
}  // namespace

double tdb_minus_tdt(double t) {
  const double T = (t - 2433282.5) / 36525.0;
  const double g = 6.248291 + 628.3019415 * T;
  const double f = 5.652593 + 575.3380832 * T;
  const double E = g + 0.01671 * std::sin(g);
  return 0.001658 * std::sin(E) + 2.073e-05 * std::sin(f);
}

void relative_vector_light_time(const Vector3& p, const Vector3& e, Vector3& d, double& tau) {
  d[0] = p[0] - e[0];
  d[1] = p[1] - e[1];
  d[2] = p[2] - e[2];
  tau = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) / kSpeedOfLight;
}

void PlaceComputer::compute_place(double time, std::int16_t place_kind, std::int16_t object,
                                  double& right_ascension, double& declination, double& distance,
                                  double& horizontal_parallax, double& semidiameter,
                                  double& magnitude, std::int16_t& failure) {
  failure = 0;
  if (object >= 0 && object <= kLastBody && object != kEarth) {
    if (place_kind <= 1) {
      apparent_place_body(time, object, kEarth, right_ascension, declination, distance);
    } else {
      astrometric_place_body(time, object, kEarth, right_ascension, declination, distance);
    }
    if (right_ascension == 0.0 && declination == 0.0) {
      failure = 1;
      return;
    }
    const double radius = kRadiusAt1Au[static_cast<std::size_t>(object)];
    horizontal_parallax = kEarthParallaxAt1Au / distance;
    semidiameter = radius / distance;
    magnitude = 0.0;
    if (full_accuracy() && distance < kRigorousBelow) {
      const double d = kParallaxArcsecondsPerRadian * distance;
      horizontal_parallax = std::asin(kEarthParallaxAt1Au / d) * kParallaxArcsecondsPerRadian;
      semidiameter = std::asin(radius / d) * kParallaxArcsecondsPerRadian;
    }
    return;
  }
  if (object < 0 && object >= -kCatalogSlots) {
    const auto slot = static_cast<std::size_t>(-object - 1);
    const double parallax = catalog_.parallax[slot];
    const double radial_velocity = catalog_.radial_velocity[slot];
    magnitude = catalog_.magnitude[slot];
    if (place_kind <= 1) {
      apparent_place_star(time, kEarth, catalog_.right_ascension[slot], catalog_.declination[slot],
                          catalog_.pm_right_ascension[slot], catalog_.pm_declination[slot],
                          parallax, radial_velocity, right_ascension, declination);
    } else {
      astrometric_place_star(time, kEarth, catalog_.right_ascension[slot],
                             catalog_.declination[slot], catalog_.pm_right_ascension[slot],
                             catalog_.pm_declination[slot], parallax, radial_velocity,
                             right_ascension, declination);
    }
    if (right_ascension == 0.0 && declination == 0.0) {
      failure = 1;
      return;
    }
    distance = parallax;
    horizontal_parallax = 0.0;
    semidiameter = 0.0;
    return;
  }
  // No geocentric place: the Earth itself, numbers above the Moon, stars beyond the catalog.
  right_ascension = 0.0;
  declination = 0.0;
  distance = 0.0;
  horizontal_parallax = 0.0;
  semidiameter = 0.0;
  magnitude = 0.0;
}

// Brings `state` to the Earth at TDB date `tdb` for the routine's time argument `time`, unless
// it already holds it. Returns false (state emptied) when the ephemeris refuses the date.
bool PlaceComputer::read_earth(EarthState& state, double time, double tdb, std::int16_t observer,
                               bool apparent) {
  if (std::fabs(time - state.time) < kSameEarthTime && (!full_accuracy() || is_full(state.mode))) {
    return true;
  }
  std::int16_t ierr = 0;
  ephemeris_.solar_system_ephemeris(tdb, observer, kOriginBarycentre, state.barycentric,
                                    state.velocity, ierr);
  if (ierr == 0 && apparent && full_accuracy()) {
    Vector3 no_velocity{};
    ephemeris_.solar_system_ephemeris(tdb, observer, kOriginSun, state.heliocentric, no_velocity,
                                      ierr);
  }
  if (ierr != 0) {
    state.time = 0.0;
    return false;
  }
  state.time = time;
  state.mode = accuracy_mode_;
  return true;
}

// The body's light-time-corrected geocentric vector d (AU) and light-time tau (days) at the TDB
// date of `time`, and its geometric distance (AU) at that date. Returns false (Earth state
// emptied) when the ephemeris refuses a date.
bool PlaceComputer::light_time_corrected(EarthState& state, double time, std::int16_t body,
                                         std::int16_t observer, bool apparent, double& tdb,
                                         Vector3& d, double& tau, double& distance) {
  tdb = time + tdb_minus_tdt(time) / kSecondsPerDay;
  if (!read_earth(state, time, tdb, observer, apparent)) return false;

  Vector3 p{};
  Vector3 no_velocity{};
  std::int16_t ierr = 0;
  ephemeris_.solar_system_ephemeris(tdb, body, kOriginBarycentre, p, no_velocity, ierr);
  if (ierr != 0) {
    state.time = 0.0;
    return false;
  }
  relative_vector_light_time(p, state.barycentric, d, tau);
  distance = tau * kSpeedOfLight;

  // The body at the retarded time, the Earth staying at tdb.
  double t1 = tdb - tau;
  for (;;) {
    ephemeris_.solar_system_ephemeris(t1, body, kOriginBarycentre, p, no_velocity, ierr);
    if (ierr != 0) {
      state.time = 0.0;
      return false;
    }
    relative_vector_light_time(p, state.barycentric, d, tau);
    const double t2 = tdb - tau;
    // Written so that a date that is not a number ends the iteration too.
    if (!(std::fabs(t2 - t1) >= kLightTimeConverged) || !full_accuracy()) break;
    t1 = t2;
  }
  return true;
}

// Deflection, aberration, precession from J2000.0 to `date` and nutation at `date` of the
// geocentric J2000.0 vector d; right ascension and declination of the true equator and equinox.
void PlaceComputer::apparent_from_geocentric(const EarthState& state, double date, const Vector3& d,
                                             double tau, double& right_ascension,
                                             double& declination) {
  Vector3 deflected{};
  apply_light_deflection(d, state.heliocentric, accuracy_mode_, deflected);
  Vector3 aberrated{};
  apply_aberration(deflected, state.velocity, tau, aberrated);
  Vector3 mean_of_date{};
  precess_vector(kJ2000, aberrated, date, mean_of_date);
  Vector3 true_of_date{};
  nutate_vector(date, mean_of_date, true_of_date);
  vector_to_ra_dec(true_of_date, right_ascension, declination);
}

// The star's geocentric vector d (AU) and its light-time tau (days) at TDT date `time`, with
// the Earth read into `earth`: catalog place and motion at J2000.0 carried to the date, seen from
// the Earth's barycentric position. False when the ephemeris refused the Earth.
bool PlaceComputer::geocentric_star_vector(EarthState& earth, bool apparent, double time,
                                           std::int16_t observer, double ra, double dec,
                                           double pm_ra, double pm_dec, double parallax,
                                           double radial_velocity, Vector3& d, double& tau) {
  if (!read_earth(earth, time, time, observer, apparent)) return false;
  Vector3 position{};
  Vector3 motion{};
  star_vectors(ra, dec, pm_ra, pm_dec, parallax, radial_velocity, position, motion);
  Vector3 at_date{};
  propagate_space_motion(kJ2000, position, motion, time, at_date);
  relative_vector_light_time(at_date, earth.barycentric, d, tau);
  return true;
}

void PlaceComputer::apparent_place_star(double time, std::int16_t observer, double ra, double dec,
                                        double pm_ra, double pm_dec, double parallax,
                                        double radial_velocity, double& right_ascension,
                                        double& declination) {
  Vector3 d{};
  double tau = 0.0;
  if (!geocentric_star_vector(apparent_star_earth, true, time, observer, ra, dec, pm_ra, pm_dec,
                              parallax, radial_velocity, d, tau)) {
    right_ascension = 0.0;
    declination = 0.0;
    return;
  }
  apparent_from_geocentric(apparent_star_earth, time, d, tau, right_ascension, declination);
}

void PlaceComputer::astrometric_place_star(double time, std::int16_t observer, double ra,
                                           double dec, double pm_ra, double pm_dec, double parallax,
                                           double radial_velocity, double& right_ascension,
                                           double& declination) {
  Vector3 d{};
  double tau = 0.0;
  if (!geocentric_star_vector(astrometric_star_earth, false, time, observer, ra, dec, pm_ra, pm_dec,
                              parallax, radial_velocity, d, tau)) {
    right_ascension = 0.0;
    declination = 0.0;
    return;
  }
  vector_to_ra_dec(d, right_ascension, declination);
}

void PlaceComputer::apparent_place_body(double time, std::int16_t body, std::int16_t observer,
                                        double& right_ascension, double& declination,
                                        double& distance) {
  double tdb = 0.0;
  Vector3 d{};
  double tau = 0.0;
  if (!light_time_corrected(apparent_body_earth, time, body, observer, true, tdb, d, tau,
                            distance)) {
    right_ascension = 0.0;
    declination = 0.0;
    distance = 0.0;
    return;
  }
  apparent_from_geocentric(apparent_body_earth, tdb, d, tau, right_ascension, declination);
}

void PlaceComputer::astrometric_place_body(double time, std::int16_t body, std::int16_t observer,
                                           double& right_ascension, double& declination,
                                           double& distance) {
  double tdb = 0.0;
  Vector3 d{};
  double tau = 0.0;
  if (!light_time_corrected(astrometric_body_earth, time, body, observer, false, tdb, d, tau,
                            distance)) {
    right_ascension = 0.0;
    declination = 0.0;
    distance = 0.0;
    return;
  }
  vector_to_ra_dec(d, right_ascension, declination);
}

}  // namespace zenv87
