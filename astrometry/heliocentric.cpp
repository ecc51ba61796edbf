/*
 * Reads a body's Sun-centred vector, turns it through two frames in sequence, then resolves it
 * into two angles and a length.
 */
#include "astrometry/heliocentric.h"

#include <cmath>

#include "astrometry/obliquity.h"
#include "math/astronomical_constants.h"
#include "math/vector_helpers.h"

namespace zenv87 {

EphemerisResult<EclipticPlace> heliocentric_ecliptic_place(Ephemeris& ephemeris,
                                                           PlaceComputer& places, double tdb,
                                                           Body body, Accuracy accuracy) {
  const EphemerisResult<BodyState> state =
      ephemeris.solar_system_ephemeris(tdb, body, Origin::heliocentre, accuracy);
  // The refusal's status travels with an all-zero place, so callers must test it first.
  if (!state.ok()) return {state.status, {}};
  const Vector3 m = places.precess_vector(kJ2000, state.value.position, tdb, accuracy);
  // Mean equator of date to mean ecliptic of date.
  const double t = (tdb - kJ2000) / kDaysPerCentury;
  const Vector3 e = equator_to_ecliptic(m, mean_obliquity_of_ecliptic_coordinates(t));
  const double r = vector_norm(e);
  // Using both signs, atan2 finds the quadrant: e = (0, -2, 0) gives longitude -pi/2, latitude 0,
  // distance 2.
  return {EphemerisStatus::ok, {std::atan2(e[1], e[0]), std::asin(e[2] / r), r}};
}

}  // namespace zenv87
