/*
 * Turns distances, phase angle and disc size into a planet's visual magnitude and the mean
 * brightness of its lit surface. The Sun, the Moon and distances whose product is not positive
 * leave early with the not-available value. Otherwise phase_law supplies the two terms for the
 * body, and the surface brightness is formed from the magnitude before Saturn's ring term changes
 * it.
 */
#include "physical/visual_magnitude.h"

#include <cmath>

#include "physical/physical_constants.h"

namespace zenv87 {

namespace {

// Magnitude at unit distances and zero phase, and the phase term at phase angle i (degrees).
struct PhaseLaw {
  double v10;
  double phase_term;
};

PhaseLaw phase_law(Body body, double i) {
  const double x = i / 100.0;
  switch (body) {
    case Body::venus: return {-4.4, ((-(0.65 * x) + 2.39) * x + 0.09) * x};
    case Body::earth: return {-3.86, ((0.48 * x + 0.19) * x + 1.3) * x};
    case Body::mars: return {-1.52, 0.016 * i};
    case Body::jupiter: return {-9.4, 0.005 * i};
    case Body::saturn: return {-8.88, 0.043 * i};
    case Body::uranus: return {-7.19, 0.002 * i};
    case Body::neptune: return {-6.87, 0.0 * i};
    case Body::pluto: return {-1.0, 0.0 * i};
    default: return {-0.42, ((2.0 * x - 2.73) * x + 3.8) * x};  // Mercury and the rest
  }
}

}  // namespace

Magnitudes visual_magnitude(Body body, double r, double delta, double phase, double s_eq,
                            double s_pol, double k, double b) {
  if (body == Body::sun || body == Body::moon)
    return {kMagnitudeNotAvailable, kMagnitudeNotAvailable};
  const PhaseLaw law = phase_law(body, phase);
  const double distances = r * delta;
  // Written as a negation so that a NaN product also returns here instead of reaching the
  // logarithm.
  if (!(distances > 0.0)) return {kMagnitudeNotAvailable, kMagnitudeNotAvailable};
  Magnitudes m;
  // Jupiter at r 5.2 and delta 4.2, phase 0: 5·log10(21.84) is 6.70, and 6.70 − 9.4 gives −2.70.
  m.visual = (5.0 * std::log10(distances) + law.v10) + law.phase_term;
  const double lit_area = ((PhysicalConstants::pi * s_eq) * s_pol) * k;
  m.surface_brightness =
      lit_area > 0.0 ? 2.5 * std::log10(lit_area) + m.visual : kMagnitudeNotAvailable;
  if (body == Body::saturn) {
    // The rings' tilt toward the Earth is the Earth's planetocentric latitude.
    const double ring_tilt = std::atan((1.0 - 0.1076209) * (1.0 - 0.1076209) *
                                       std::tan(std::abs(b * PhysicalConstants::degree)));
    const double s = std::sin(ring_tilt);
    m.visual = (m.visual - 2.6 * s) + 1.25 * (s * s);
  }
  return m;
}

}  // namespace zenv87
