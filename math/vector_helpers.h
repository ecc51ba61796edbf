// Small rectangular-vector routines. They keep no state; units and frames are the caller's.
//
// How to use: include this header and call the routines wherever a reduction forms a sum, a
// difference, a scaled copy, a length, a dot or a cross product; each sums in the order written
// below, which is the left-to-right order of the plain expression, so a routine gives the same
// bits as the hand-written sum it replaces. They are inline so that they cost no call.
#pragma once

#include <cmath>

#include "math/vector3.h"

namespace zenv87 {

// a·b, summed as (x + y) + z.
inline double dot_product(const Vector3& a, const Vector3& b) {
  return (a[0] * b[0] + a[1] * b[1]) + a[2] * b[2];
}

// Length of a: the square root of (x² + y²) + z².
inline double vector_norm(const Vector3& a) {
  return std::sqrt((a[0] * a[0] + a[1] * a[1]) + a[2] * a[2]);
}

// v = (x, y, z).
inline void make_vector(double x, double y, double z, Vector3& v) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

// c = a + b; c may be a or b.
inline void vector_sum(const Vector3& a, const Vector3& b, Vector3& c) {
  c[0] = a[0] + b[0];
  c[1] = a[1] + b[1];
  c[2] = a[2] + b[2];
}

// c = a − b; c may be a or b.
inline void vector_difference(const Vector3& a, const Vector3& b, Vector3& c) {
  c[0] = a[0] - b[0];
  c[1] = a[1] - b[1];
  c[2] = a[2] - b[2];
}

// c = s·a, component by component; c may be the same vector as a (scaling in place).
inline void scale_vector(double s, const Vector3& a, Vector3& c) {
  c[0] = s * a[0];
  c[1] = s * a[1];
  c[2] = s * a[2];
}

// c = a × b. Each component is stored as soon as it is formed, so c must be a vector distinct
// from a and b.
inline void cross_product(const Vector3& a, const Vector3& b, Vector3& c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace zenv87
