// Geocentric apparent and astrometric places of the Sun, Moon, planets and catalog stars.
#pragma once

#include <cstdint>

#include "astrometry/nutation_rotation.h"
#include "astrometry/precession.h"
#include "catalog/catalog_store.h"
#include "ephemeris/ephemeris.h"
#include "ephemeris/vector3.h"

namespace zenv87 {

// TDB minus TDT in seconds at Julian date t.
double tdb_minus_tdt(double t);

// d = p − e and the light-time tau (days) over the length of d.
void relative_vector_light_time(const Vector3& p, const Vector3& e, Vector3& d, double& tau);

// The observer's (the Earth's) state as last read by one place routine. The apparent routines
// read the heliocentric position only at full accuracy, so a state read at reduced accuracy
// (mode 2) holds none; a full-accuracy call reads the state again.
struct EarthState {
  double time = 0.0;       // time argument it was read for (TDT); 0.0 matches none
  std::int16_t mode = 0;   // accuracy_mode in force when read
  Vector3 barycentric{};   // AU
  Vector3 velocity{};      // barycentric, AU/day
  Vector3 heliocentric{};  // AU
};

class PlaceComputer {
 public:
  PlaceComputer(Ephemeris& ephemeris, const CatalogStore& catalog,
                const std::int16_t& accuracy_mode)
      : ephemeris_(ephemeris), catalog_(catalog), accuracy_mode_(accuracy_mode) {}

  // Place of `object` (0 Sun .. 10 Moon, −k star in slot k of the catalog) at TDT Julian date
  // `time`. place_kind 1 or less: apparent (true equator and equinox of date); 2 or more:
  // astrometric (mean equator and equinox J2000.0).
  //   right_ascension: hours, 0 to under 24; declination: degrees;
  //   distance: a body's geometric geocentric distance (AU), a star's catalog parallax (″);
  //   horizontal_parallax, semidiameter: arcseconds for a body, 0 for a star;
  //   magnitude: a star's catalog magnitude, 0 for a body;
  //   failure: 1 when the ephemeris refused the date (it has written its message), else 0.
  // Objects without a geocentric place (the Earth, numbers above 10, stars beyond the 200
  // slots) give zeros and failure 0.
  void compute_place(double time, std::int16_t place_kind, std::int16_t object,
                     double& right_ascension, double& declination, double& distance,
                     double& horizontal_parallax, double& semidiameter, double& magnitude,
                     std::int16_t& failure);

  // The four reductions. Times are TDT Julian dates; right ascension in hours, declination in
  // degrees, distance in AU. A refused ephemeris read gives right ascension = declination
  // (= distance) = 0.0.
  void apparent_place_star(double time, std::int16_t observer, double ra, double dec, double pm_ra,
                           double pm_dec, double parallax, double radial_velocity,
                           double& right_ascension, double& declination);
  void astrometric_place_star(double time, std::int16_t observer, double ra, double dec,
                              double pm_ra, double pm_dec, double parallax, double radial_velocity,
                              double& right_ascension, double& declination);
  void apparent_place_body(double time, std::int16_t body, std::int16_t observer,
                           double& right_ascension, double& declination, double& distance);
  void astrometric_place_body(double time, std::int16_t body, std::int16_t observer,
                              double& right_ascension, double& declination, double& distance);

  // The shared precession and nutation rotations (one matrix each for every caller).
  void precess_vector(double epoch_from, const Vector3& v, double epoch_to, Vector3& out) {
    zenv87::precess_vector(precession, accuracy_mode_, epoch_from, v, epoch_to, out);
  }
  void nutate_vector(double date, const Vector3& v, Vector3& out) {
    zenv87::nutate_vector(nutation, accuracy_mode_, date, v, out);
  }

  EarthState apparent_star_earth;
  EarthState astrometric_star_earth;
  EarthState apparent_body_earth;
  EarthState astrometric_body_earth;
  PrecessionMatrix precession;
  NutationMatrix nutation;

 private:
  bool full_accuracy() const { return accuracy_mode_ < 2; }
  bool geocentric_star_vector(EarthState& earth, bool apparent, double time, std::int16_t observer,
                              double ra, double dec, double pm_ra, double pm_dec, double parallax,
                              double radial_velocity, Vector3& d, double& tau);
  bool read_earth(EarthState& state, double time, double tdb, std::int16_t observer, bool apparent);
  bool light_time_corrected(EarthState& state, double time, std::int16_t body,
                            std::int16_t observer, bool apparent, double& tdb, Vector3& d,
                            double& tau, double& distance);
  void apparent_from_geocentric(const EarthState& state, double date, const Vector3& d, double tau,
                                double& right_ascension, double& declination);

  Ephemeris& ephemeris_;
  const CatalogStore& catalog_;
  const std::int16_t& accuracy_mode_;
};

}  // namespace zenv87
