// Astronomical refraction by Bennett's formula, R = cot(ha + 7.31 / (ha + 4.4)) arcminutes for
// an apparent altitude ha (degrees), reached from a geometric altitude in one or two steps.
#pragma once

namespace zenv87 {

// alt: geometric altitude, degrees. Returns the refraction in degrees, to be added to the
// geometric altitude; 0 from 87 degrees up. Single-precision arithmetic throughout. Always
// finite: about 4.5 to 4.7 degrees below the horizon, where the apparent-altitude estimate
// meets the pole of the formula at -4.4 degrees, the result is 0.
double refraction(double alt);

}  // namespace zenv87
