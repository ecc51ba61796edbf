// Heliocentric ecliptic coordinates of a body: its heliocentric position precessed to the mean
// equator of date and rotated onto the mean ecliptic of date.
#pragma once

#include "astrometry/place.h"
#include "ephemeris/ephemeris.h"
#include "math/types.h"

namespace zenv87 {

struct EclipticPlace {
  double longitude = 0.0;  // radians, -pi to pi, mean equinox of date
  double latitude = 0.0;   // radians
  double distance = 0.0;   // AU
};

// The heliocentric place of `body` at TDB Julian date `tdb` (geometric: no light-time), read and
// precessed (with the shared precession matrix of `places`) at `accuracy`; refused for a date
// outside the span of the ephemeris.
EphemerisResult<EclipticPlace> heliocentric_ecliptic_place(Ephemeris& ephemeris,
                                                           PlaceComputer& places, double tdb,
                                                           Body body, Accuracy accuracy);

}  // namespace zenv87
