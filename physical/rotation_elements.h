// Sizes, shapes and rotation models of the planets and the Moon: radii and flattening, the
// direction of the north pole and the angle of the prime meridian (IAU working group 1982
// models, with the Moon's pole and meridian from the librations of Eckhardt).
#pragma once

#include <cstdint>

#include "math/types.h"

namespace zenv87 {

struct RotationElements {
  double equatorial_radius = 0.0;  // Req, km
  double polar_radius = 0.0;       // Rpol = (1 − f)·Req, km
  double flattening = 0.0;         // f
  double pole_ra = 0.0;            // α0 of the north pole, degrees, mean equator J2000.0
  double pole_dec = 0.0;           // δ0 of the north pole, degrees, same frame
  // W: angle along the body's equator from its ascending node on the J2000.0 equator (at right
  // ascension α0 + 90°) to the prime meridian, degrees, not reduced to 0..360.
  double prime_meridian = 0.0;
  // +1: longitudes are 360° minus the angle east of the prime meridian; −1: the eastward angle.
  double rotation_sense = 1.0;
};

// The elements of `body` (Mercury to Pluto, or the Moon) at Julian date t. The Earth takes the
// Mars row; any other value (the Sun, a value that is no body) takes Mercury's.
RotationElements rotation_elements(double t, Body body);

}  // namespace zenv87
