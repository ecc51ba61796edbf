// Gravitational deflection of light by the Sun.
#pragma once

#include <cstdint>

#include "math/types.h"
#include "math/vector3.h"

namespace zenv87 {

// Bends the geocentric vector p of an object (AU, J2000.0 equator, light-time corrected) for
// the Sun's deflection, seen from the Earth at heliocentric position e (AU, same frame, same
// date). The length of p is kept to first order. At reduced accuracy, for the Sun itself and for an
// object exactly behind the Sun, out is p unchanged. out must be a separate vector from p.
void apply_light_deflection(const Vector3& p, const Vector3& e, Accuracy accuracy_mode,
                            Vector3& out);

}  // namespace zenv87
