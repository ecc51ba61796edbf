// Visual magnitudes of the planets from their distances and phase angle (the phase laws of
// Harris, 1961, with Saturn's ring term), and the mean surface brightness of the lit disc.
#pragma once

#include <cstdint>

#include "math/types.h"

namespace zenv87 {

// Given for the Sun and the Moon, and for a surface brightness that cannot be formed.
inline constexpr double kMagnitudeNotAvailable = 100000000.0;

struct Magnitudes {
  double visual = 0.0;              // visual magnitude
  double surface_brightness = 0.0;  // magnitudes per square arcsecond of the lit disc
};

// body: the Sun and the Moon give kMagnitudeNotAvailable for both results; a value that is no
// body takes Mercury's model; r, delta: heliocentric and geocentric distances, AU;
// phase: phase angle, degrees; s_eq, s_pol: equatorial and polar semi-diameters, arcseconds;
// k: illuminated fraction; b: planetographic latitude of the sub-Earth point, degrees.
// The surface brightness leaves out Saturn's ring term. When the lit area s_eq·s_pol·k is not
// positive (a zero semi-diameter or fraction) the surface brightness is kMagnitudeNotAvailable,
// and so is the magnitude when r·delta is not positive.
Magnitudes visual_magnitude(Body body, double r, double delta, double phase, double s_eq,
                            double s_pol, double k, double b);

}  // namespace zenv87
