// Small rectangular-vector routines for the physical ephemeris. They keep no state; units and
// frames are the caller's.
#pragma once

#include "math/vector3.h"

namespace zenv87 {

// a·b, summed as (x + y) + z.
double dot_product(const Vector3& a, const Vector3& b);

// Length of a: the square root of (x² + y²) + z².
double vector_norm(const Vector3& a);

// v = (x, y, z).
void make_vector(double x, double y, double z, Vector3& v);

// c = a − b; c may be a or b.
void vector_difference(const Vector3& a, const Vector3& b, Vector3& c);

// c = s·a, component by component; c may be the same vector as a (scaling in place).
void scale_vector(double s, const Vector3& a, Vector3& c);

// c = a × b. Each component is stored as soon as it is formed, so c must be a vector distinct
// from a and b.
void cross_product(const Vector3& a, const Vector3& b, Vector3& c);

}  // namespace zenv87
