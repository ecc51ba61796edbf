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

PhaseLaw phase_law(std::int16_t body, double i) {
  const double x = i / 100.0;
  switch (body) {
    case 2: return {-4.4, ((-(0.65 * x) + 2.39) * x + 0.09) * x};
    case 3: return {-3.86, ((0.48 * x + 0.19) * x + 1.3) * x};
    case 4: return {-1.52, 0.016 * i};
    case 5: return {-9.4, 0.005 * i};
    case 6: return {-8.88, 0.043 * i};
    case 7: return {-7.19, 0.002 * i};
    case 8: return {-6.87, 0.0 * i};
    case 9: return {-1.0, 0.0 * i};
    default: return {-0.42, ((2.0 * x - 2.73) * x + 3.8) * x};  // Mercury and the rest
  }
}

}  // namespace

Magnitudes visual_magnitude(std::int16_t body, double r, double delta, double phase, double s_eq,
                            double s_pol, double k, double b) {
  if (body == 0 || body == 10) return {kMagnitudeNotAvailable, kMagnitudeNotAvailable};
  const PhaseLaw law = phase_law(body, phase);
  const double distances = r * delta;
  if (!(distances > 0.0)) return {kMagnitudeNotAvailable, kMagnitudeNotAvailable};
  Magnitudes m;
  m.visual = (5.0 * std::log10(distances) + law.v10) + law.phase_term;
  const double lit_area = ((PhysicalConstants::pi * s_eq) * s_pol) * k;
  m.surface_brightness =
      lit_area > 0.0 ? 2.5 * std::log10(lit_area) + m.visual : kMagnitudeNotAvailable;
  if (body == 6) {
    // The rings' tilt toward the Earth is the Earth's planetocentric latitude.
    const double ring_tilt = std::atan((1.0 - 0.1076209) * (1.0 - 0.1076209) *
                                       std::tan(std::abs(b * PhysicalConstants::degree)));
    const double s = std::sin(ring_tilt);
    m.visual = (m.visual - 2.6 * s) + 1.25 * (s * s);
  }
  return m;
}

}  // namespace zenv87
