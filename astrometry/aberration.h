// Annual aberration, relativistic form.
#pragma once

#include "math/vector3.h"

namespace zenv87 {

// Direction of the geocentric vector p (AU, J2000.0 equator) as seen by an observer moving with
// the Earth's barycentric velocity v (AU/day). tau is the light-time from the object in days;
// exactly 0.0 means "unknown" and the length of p over c is used instead. out keeps the scale of
// p and must be a separate vector from p and v.
void apply_aberration(const Vector3& p, const Vector3& v, double tau, Vector3& out);

}  // namespace zenv87
