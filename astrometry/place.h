// Geocentric apparent and astrometric places of the Sun, Moon, planets and catalog stars.
//
// How to use: `places.compute_place(time, PlaceKind::apparent, object, accuracy)` returns an
// EphemerisResult<Place>; when it is not ok(), its status says why the ephemeris refused it (the
// reductions write nothing).
#pragma once

#include <array>
#include <cstdint>

#include "astrometry/nutation_rotation.h"
#include "astrometry/precession.h"
#include "catalog/catalog_store.h"
#include "ephemeris/ephemeris.h"
#include "math/types.h"
#include "math/vector3.h"

namespace zenv87 {

// TDB minus TDT in seconds at Julian date t.
double tdb_minus_tdt(double t);

// d = p − e and the light-time tau (days) over the length of d.
void relative_vector_light_time(const Vector3& p, const Vector3& e, Vector3& d, double& tau);

// Apparent: true equator and equinox of date. Astrometric: mean equator and equinox J2000.0.
enum class PlaceKind : std::int16_t { apparent, astrometric };

// The geocentric place of an object at one instant.
struct Place {
  double right_ascension = 0.0;      // hours, 0 to under 24
  double declination = 0.0;          // degrees
  double distance = 0.0;             // body: geometric geocentric distance, AU; star: parallax, ″
  double horizontal_parallax = 0.0;  // equatorial horizontal parallax, ″ (0 for a star)
  double semidiameter = 0.0;         // ″ (0 for a star)
  double magnitude = 0.0;            // star: catalog visual magnitude (0 for a body)
};

// What each of the four place routines gives: right ascension (hours, 0 to under 24),
// declination (degrees) and, for a body, the geometric geocentric distance (AU; 0 for a star).
struct Direction {
  double right_ascension = 0.0;
  double declination = 0.0;
  double distance = 0.0;
};

// The observer's (the Earth's) state as last read by one place routine. The apparent routines
// read the heliocentric position only at full accuracy, so a state read at reduced accuracy
// holds none; a full-accuracy call reads the state again.
struct EarthState {
  double time = 0.0;                      // time argument it was read for (TDT); 0.0 matches none
  Accuracy accuracy = Accuracy::reduced;  // of the request it was read for
  Vector3 barycentric{};                  // AU
  Vector3 velocity{};                     // barycentric, AU/day
  Vector3 heliocentric{};                 // AU
};

// The J2000.0 position and space motion of the star last reduced, and the catalog values they
// were computed from: a table of one star reuses them from line to line.
struct StarVectorsCache {
  std::array<double, 6> catalog_values{};  // ra, dec, pm_ra, pm_dec, parallax, radial velocity
  bool filled = false;
  Vector3 position{};  // AU
  Vector3 motion{};    // AU/day
};

// A star's catalog values, in the units of CatalogStore.
struct StarEntry {
  double ra = 0.0;
  double dec = 0.0;
  double pm_ra = 0.0;
  double pm_dec = 0.0;
  double parallax = 0.0;
  double radial_velocity = 0.0;
};

// The place reductions, with the Earth states, star vectors and rotation matrices they keep from
// one request to the next. Each request names its accuracy: at full accuracy the whole series,
// an iterated light-time, light deflection and strict reuse of the matrices; at reduced
// accuracy the short series, one light-time correction, no deflection and matrices reused
// within a day. What a request at one accuracy kept serves one at the other only where the
// result is the same.
class PlaceComputer {
 public:
  PlaceComputer(Ephemeris& ephemeris, const CatalogStore& catalog)
      : ephemeris_(ephemeris), catalog_(catalog) {}

  // Place of `object` at TDT Julian date `time`. The ephemeris's refusal of a date is returned
  // as the status (nothing is written), and so is a star whose place is not finite at the date
  // (place_not_finite). Objects without a geocentric place (the Earth, numbers above the Moon,
  // stars beyond the 200 slots) give a place of zeros.
  EphemerisResult<Place> compute_place(double time, PlaceKind kind, Object object,
                                       Accuracy accuracy);

  // The four reductions. Times are TDT Julian dates; the observer is the Earth.
  EphemerisResult<Direction> apparent_place_star(double time, Body observer, const StarEntry& star,
                                                 Accuracy accuracy);
  EphemerisResult<Direction> astrometric_place_star(double time, Body observer,
                                                    const StarEntry& star, Accuracy accuracy);
  EphemerisResult<Direction> apparent_place_body(double time, Body body, Body observer,
                                                 Accuracy accuracy);
  EphemerisResult<Direction> astrometric_place_body(double time, Body body, Body observer,
                                                    Accuracy accuracy);

  // The shared precession and nutation rotations (one matrix each for every caller).
  Vector3 precess_vector(double epoch_from, const Vector3& v, double epoch_to, Accuracy accuracy) {
    return zenv87::precess_vector(precession_, accuracy, epoch_from, v, epoch_to);
  }
  Vector3 nutate_vector(double date, const Vector3& v, Accuracy accuracy) {
    return zenv87::nutate_vector(nutation_, accuracy, date, v);
  }

 private:
  // Lets the tests look into (and disturb) what the reductions keep.
  friend struct PlaceComputerInternals;

  EphemerisStatus geocentric_star_vector(EarthState& earth, bool apparent, double time,
                                         Body observer, const StarEntry& star, Accuracy accuracy,
                                         Vector3& d, double& tau, PendingVelocity* velocity);
  EphemerisStatus read_earth(EarthState& state, double time, double tdb, Body observer,
                             bool apparent, Accuracy accuracy, Body body = Body::earth,
                             Vector3* p = nullptr, PendingVelocity* velocity = nullptr);
  EphemerisStatus light_time_corrected(EarthState& state, double time, Body body, Body observer,
                                       bool apparent, Accuracy accuracy, double& tdb, Vector3& d,
                                       double& tau, double& distance, PendingVelocity& velocity);
  void finish_velocity(EarthState& state, double nutation_date, Accuracy accuracy,
                       PendingVelocity& velocity);
  void apparent_from_geocentric(const EarthState& state, double date, const Vector3& d, double tau,
                                Accuracy accuracy, Direction& direction);

  Ephemeris& ephemeris_;
  const CatalogStore& catalog_;
  EarthState apparent_star_earth_;
  EarthState astrometric_star_earth_;
  EarthState apparent_body_earth_;
  EarthState astrometric_body_earth_;
  StarVectorsCache star_vectors_cache_;
  PrecessionMatrix precession_;
  NutationMatrix nutation_;
};

}  // namespace zenv87
