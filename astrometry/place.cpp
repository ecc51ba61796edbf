#include "astrometry/place.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "astrometry/aberration.h"
#include "astrometry/light_deflection.h"
#include "astrometry/star_vectors.h"
#include "math/astronomical_constants.h"
#include "math/vector_helpers.h"

namespace zenv87 {

namespace {

// True when the two sets of values are the same bit for bit (so −0 and +0 differ, and a NaN
// matches itself).
bool same_bits(const std::array<double, 6>& a, const std::array<double, 6>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
  }
  return true;
}

constexpr double kEarthParallaxAt1Au = 8.794148;  // arcseconds
// The rounder value of arcseconds per radian used by the parallax and semidiameter forms.
constexpr double kParallaxArcsecondsPerRadian = 206264.8062471;
constexpr double kSameEarthTime = 1e-6;       // days
constexpr double kLightTimeConverged = 1e-8;  // days
constexpr double kRigorousBelow = 1.1;        // AU

// Angular radius each body would have at 1 AU, arcseconds, Sun to Moon.
constexpr std::array<double, kBodyCount> kRadiusAt1Au = {959.6414, 3.3629,  8.3445,    8.7941,
                                                         4.6788,   98.4432, 82.7277,   35.0214,
                                                         33.5047,  2.0682,  2.39634584};
}  // namespace

double tdb_minus_tdt(double t) {
  const double T = (t - kEpoch1950) / kDaysPerCentury;
  const double g = 6.248291 + 628.3019415 * T;
  const double f = 5.652593 + 575.3380832 * T;
  const double E = g + 0.01671 * std::sin(g);
  return 0.001658 * std::sin(E) + 2.073e-05 * std::sin(f);
}

void relative_vector_light_time(const Vector3& p, const Vector3& e, Vector3& d, double& tau) {
  vector_difference(p, e, d);
  tau = vector_norm(d) / kSpeedOfLight;
}

EphemerisResult<Place> PlaceComputer::compute_place(double time, PlaceKind kind, Object object,
                                                    Accuracy accuracy) {
  EphemerisResult<Place> result;
  Place& place = result.value;
  if (object.is_body() && object != Body::earth) {
    const Body body = object.body();
    const EphemerisResult<Direction> direction =
        kind == PlaceKind::apparent ? apparent_place_body(time, body, Body::earth, accuracy)
                                    : astrometric_place_body(time, body, Body::earth, accuracy);
    if (!direction.ok()) {
      result.status = direction.status;
      return result;
    }
    place.right_ascension = direction.value.right_ascension;
    place.declination = direction.value.declination;
    place.distance = direction.value.distance;
    const double radius = kRadiusAt1Au[static_cast<std::size_t>(body_index(body))];
    place.horizontal_parallax = kEarthParallaxAt1Au / place.distance;
    place.semidiameter = radius / place.distance;
    if (accuracy == Accuracy::full && place.distance < kRigorousBelow) {
      const double d = kParallaxArcsecondsPerRadian * place.distance;
      place.horizontal_parallax = std::asin(kEarthParallaxAt1Au / d) * kParallaxArcsecondsPerRadian;
      place.semidiameter = std::asin(radius / d) * kParallaxArcsecondsPerRadian;
    }
    return result;
  }
  if (object.is_star() && object.star_slot() <= kCatalogSlots) {
    const auto slot = static_cast<std::size_t>(object.star_slot() - 1);
    const StarEntry star = {catalog_.right_ascension[slot],    catalog_.declination[slot],
                            catalog_.pm_right_ascension[slot], catalog_.pm_declination[slot],
                            catalog_.parallax[slot],           catalog_.radial_velocity[slot]};
    const EphemerisResult<Direction> direction =
        kind == PlaceKind::apparent ? apparent_place_star(time, Body::earth, star, accuracy)
                                    : astrometric_place_star(time, Body::earth, star, accuracy);
    if (!direction.ok()) {
      result.status = direction.status;
      return result;
    }
    place.right_ascension = direction.value.right_ascension;
    place.declination = direction.value.declination;
    place.distance = star.parallax;
    place.magnitude = catalog_.magnitude[slot];
    return result;
  }
  // No geocentric place: the Earth itself, numbers above the Moon, stars beyond the catalog.
  return result;
}

// Brings `state` to the Earth at TDB date `tdb` for the routine's time argument `time`, unless
// it already holds it, and reads the barycentric position of `body` at `tdb` into `p` (when `p`
// is given). A refusal empties the state. When `velocity` is given, a read of the Earth leaves
// its velocity pending there, to be stepped on beside the work that follows and finished into
// the state by the caller (finish_velocity).
namespace {

// The Earth's state at TDB date `tdb` into `state` (its heliocentric position when
// `heliocentric`) and the barycentric position of `other` into `p` (when given), their series
// summed side by side. With `velocity`, the Earth's velocity is left pending there instead.
EphemerisStatus read_earth_and_other(Ephemeris& ephemeris, EarthState& state, double tdb,
                                     bool heliocentric, Body other, Accuracy accuracy, Vector3* p,
                                     PendingVelocity* velocity) {
  const auto store = [&](const EarthAndBody& read) {
    state.barycentric = read.earth_barycentric;
    if (heliocentric) state.heliocentric = read.earth_heliocentric;
    if (p != nullptr) *p = read.body;
  };
  if (velocity != nullptr) {
    EphemerisResult<EarthAndBodyPending> result =
        ephemeris.earth_and_body_velocity_deferred(tdb, heliocentric, other, accuracy);
    if (result.ok()) {
      store(result.value.read);
      *velocity = std::move(result.value.earth_velocity);
    }
    return result.status;
  }
  const EphemerisResult<EarthAndBody> result =
      ephemeris.earth_and_body(tdb, heliocentric, other, accuracy);
  if (result.ok()) {
    store(result.value);
    state.velocity = result.value.earth_velocity;
  }
  return result.status;
}

// The state of an observer other than the Earth at TDB date `tdb`, one read at a time.
EphemerisStatus read_observer(Ephemeris& ephemeris, EarthState& state, double tdb, Body observer,
                              bool heliocentric, Accuracy accuracy) {
  const EphemerisResult<BodyState> barycentric =
      ephemeris.solar_system_ephemeris(tdb, observer, Origin::barycentre, accuracy);
  if (!barycentric.ok()) return barycentric.status;
  state.barycentric = barycentric.value.position;
  state.velocity = barycentric.value.velocity;
  if (!heliocentric) return EphemerisStatus::ok;
  const EphemerisResult<BodyState> from_sun =
      ephemeris.solar_system_ephemeris(tdb, observer, Origin::heliocentre, accuracy);
  if (from_sun.ok()) state.heliocentric = from_sun.value.position;
  return from_sun.status;
}

}  // namespace

EphemerisStatus PlaceComputer::read_earth(EarthState& state, double time, double tdb, Body observer,
                                          bool apparent, Accuracy accuracy, Body body, Vector3* p,
                                          PendingVelocity* velocity) {
  const bool current =
      std::fabs(time - state.time) < kSameEarthTime && accuracy_serves(state.accuracy, accuracy);
  const bool heliocentric = apparent && accuracy == Accuracy::full;
  const bool with_earth = !current && observer == Body::earth;
  EphemerisStatus status = EphemerisStatus::ok;
  if (with_earth) {
    const Body other = p != nullptr ? body : Body::earth;
    status =
        read_earth_and_other(ephemeris_, state, tdb, heliocentric, other, accuracy, p, velocity);
  } else if (!current) {
    status = read_observer(ephemeris_, state, tdb, observer, heliocentric, accuracy);
  }
  if (status == EphemerisStatus::ok && p != nullptr && !with_earth) {
    const EphemerisResult<BodyState> target =
        ephemeris_.solar_system_ephemeris(tdb, body, Origin::barycentre, accuracy);
    status = target.status;
    if (target.ok()) *p = target.value.position;
  }
  if (status != EphemerisStatus::ok) {
    state.time = 0.0;
    return status;
  }
  state.time = time;
  state.accuracy = accuracy;
  return status;
}

// The body's light-time-corrected geocentric vector d (AU) and light-time tau (days) at the TDB
// date of `time`, and its geometric distance (AU) at that date. A refusal empties the Earth
// state. The Earth's velocity, needed only after the iteration, is left pending in `velocity`
// when the Earth is read, and summed beside the iteration's reads; the caller finishes it.
EphemerisStatus PlaceComputer::light_time_corrected(EarthState& state, double time, Body body,
                                                    Body observer, bool apparent, Accuracy accuracy,
                                                    double& tdb, Vector3& d, double& tau,
                                                    double& distance, PendingVelocity& velocity) {
  tdb = time + tdb_minus_tdt(time) / kSecondsPerDay;
  Vector3 p{};
  const EphemerisStatus status =
      read_earth(state, time, tdb, observer, apparent, accuracy, body, &p, &velocity);
  if (status != EphemerisStatus::ok) return status;
  relative_vector_light_time(p, state.barycentric, d, tau);
  distance = tau * kSpeedOfLight;

  // The body at the retarded time, the Earth staying at tdb.
  double t1 = tdb - tau;
  for (;;) {
    const EphemerisResult<BodyState> retarded =
        ephemeris_.solar_system_ephemeris(t1, body, Origin::barycentre, accuracy, &velocity);
    if (!retarded.ok()) {
      state.time = 0.0;
      return retarded.status;
    }
    relative_vector_light_time(retarded.value.position, state.barycentric, d, tau);
    const double t2 = tdb - tau;
    // Written so that a date that is not a number ends the iteration too.
    if (!(std::fabs(t2 - t1) >= kLightTimeConverged) || accuracy != Accuracy::full) break;
    t1 = t2;
  }
  return EphemerisStatus::ok;
}

// Stores in `state` the Earth's velocity its read left pending. Where that series still has
// steps to take, the nutation matrix of `nutation_date` (TDB), needed next, is built first, and
// the nutation series takes those steps beside its own: the recurrence's latency is hidden in
// the series's work.
void PlaceComputer::finish_velocity(EarthState& state, double nutation_date, Accuracy accuracy,
                                    PendingVelocity& velocity) {
  if (velocity.unfinished() != nullptr) {
    update_nutation_matrix(nutation_, accuracy, nutation_date, &velocity);
  }
  state.velocity = velocity.finish();
}

// Deflection, aberration, precession from J2000.0 to `date` and nutation at `date` of the
// geocentric J2000.0 vector d; right ascension and declination of the true equator and equinox.
void PlaceComputer::apparent_from_geocentric(const EarthState& state, double date, const Vector3& d,
                                             double tau, Accuracy accuracy, Direction& direction) {
  Vector3 deflected{};
  apply_light_deflection(d, state.heliocentric, accuracy, deflected);
  Vector3 aberrated{};
  apply_aberration(deflected, state.velocity, tau, aberrated);
  const Vector3 mean_of_date = precess_vector(kJ2000, aberrated, date, accuracy);
  const Vector3 true_of_date = nutate_vector(date, mean_of_date, accuracy);
  vector_to_ra_dec(true_of_date, direction.right_ascension, direction.declination);
}

// The star's geocentric vector d (AU) and its light-time tau (days) at TDT date `time`, with
// the Earth read into `earth`: catalog place and motion at J2000.0 carried to the date, seen from
// the Earth's barycentric position.
EphemerisStatus PlaceComputer::geocentric_star_vector(EarthState& earth, bool apparent, double time,
                                                      Body observer, const StarEntry& star,
                                                      Accuracy accuracy, Vector3& d, double& tau,
                                                      PendingVelocity* velocity) {
  const EphemerisStatus status =
      read_earth(earth, time, time, observer, apparent, accuracy, Body::earth, nullptr, velocity);
  if (status != EphemerisStatus::ok) return status;
  // Compared bit for bit, so that only the very same values are taken as the same star.
  const std::array<double, 6> values = {star.ra,     star.dec,      star.pm_ra,
                                        star.pm_dec, star.parallax, star.radial_velocity};
  StarVectorsCache& cache = star_vectors_cache_;
  if (!cache.filled || !same_bits(values, cache.catalog_values)) {
    star_vectors(star.ra, star.dec, star.pm_ra, star.pm_dec, star.parallax, star.radial_velocity,
                 cache.position, cache.motion);
    cache.catalog_values = values;
    cache.filled = true;
  }
  Vector3 at_date{};
  propagate_space_motion(kJ2000, cache.position, cache.motion, time, at_date);
  relative_vector_light_time(at_date, earth.barycentric, d, tau);
  return status;
}

namespace {

// Whether a star's geocentric vector, of light time `tau` (days) over its length, gives a place:
// a space motion too large for the years from J2000.0 (a proper motion of 1e300) leaves a
// vector whose length is not finite, and no direction comes of it.
bool star_placed(double tau) { return std::isfinite(tau); }

}  // namespace

EphemerisResult<Direction> PlaceComputer::apparent_place_star(double time, Body observer,
                                                              const StarEntry& star,
                                                              Accuracy accuracy) {
  EphemerisResult<Direction> result;
  Vector3 d{};
  double tau = 0.0;
  // At full accuracy the velocity's series is longer than the Earth's by far: what it has left
  // after the Earth's read is summed beside the nutation series. (At reduced accuracy it is the
  // shorter, summed within that read.)
  const bool full = accuracy == Accuracy::full;
  PendingVelocity velocity;
  result.status = geocentric_star_vector(apparent_star_earth_, true, time, observer, star, accuracy,
                                         d, tau, full ? &velocity : nullptr);
  if (!result.ok()) return result;  // (a refused read leaves nothing pending)
  if (velocity.is_pending()) finish_velocity(apparent_star_earth_, time, accuracy, velocity);
  if (!star_placed(tau)) {
    result.status = EphemerisStatus::place_not_finite;
    return result;
  }
  apparent_from_geocentric(apparent_star_earth_, time, d, tau, accuracy, result.value);
  return result;
}

EphemerisResult<Direction> PlaceComputer::astrometric_place_star(double time, Body observer,
                                                                 const StarEntry& star,
                                                                 Accuracy accuracy) {
  EphemerisResult<Direction> result;
  Vector3 d{};
  double tau = 0.0;
  result.status = geocentric_star_vector(astrometric_star_earth_, false, time, observer, star,
                                         accuracy, d, tau, nullptr);
  if (!result.ok()) return result;
  if (!star_placed(tau)) {
    result.status = EphemerisStatus::place_not_finite;
    return result;
  }
  vector_to_ra_dec(d, result.value.right_ascension, result.value.declination);
  return result;
}

EphemerisResult<Direction> PlaceComputer::apparent_place_body(double time, Body body, Body observer,
                                                              Accuracy accuracy) {
  EphemerisResult<Direction> result;
  double tdb = 0.0;
  Vector3 d{};
  double tau = 0.0;
  PendingVelocity velocity;
  result.status = light_time_corrected(apparent_body_earth_, time, body, observer, true, accuracy,
                                       tdb, d, tau, result.value.distance, velocity);
  if (!result.ok()) {
    velocity.abandon();
    result.refuse(result.status);
    return result;
  }
  if (velocity.is_pending()) finish_velocity(apparent_body_earth_, tdb, accuracy, velocity);
  apparent_from_geocentric(apparent_body_earth_, tdb, d, tau, accuracy, result.value);
  return result;
}

EphemerisResult<Direction> PlaceComputer::astrometric_place_body(double time, Body body,
                                                                 Body observer, Accuracy accuracy) {
  EphemerisResult<Direction> result;
  double tdb = 0.0;
  Vector3 d{};
  double tau = 0.0;
  PendingVelocity velocity;
  result.status = light_time_corrected(astrometric_body_earth_, time, body, observer, false,
                                       accuracy, tdb, d, tau, result.value.distance, velocity);
  if (!result.ok()) {
    velocity.abandon();
    result.refuse(result.status);
    return result;
  }
  if (velocity.is_pending()) astrometric_body_earth_.velocity = velocity.finish();
  vector_to_ra_dec(d, result.value.right_ascension, result.value.declination);
  return result;
}

}  // namespace zenv87
