/*
 * Plain arithmetic on three-component vectors, with no state and no checks: scalar results are
 * returned, vector results are written through the last reference argument.
 */
#include "math/vector_helpers.h"

#include <cmath>

namespace zenv87 {

double dot_product(const Vector3& a, const Vector3& b) {
  return (a[0] * b[0] + a[1] * b[1]) + a[2] * b[2];
}

double vector_norm(const Vector3& a) {
  return std::sqrt((a[0] * a[0] + a[1] * a[1]) + a[2] * a[2]);
}

void make_vector(double x, double y, double z, Vector3& v) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

void vector_difference(const Vector3& a, const Vector3& b, Vector3& c) {
  c[0] = a[0] - b[0];
  c[1] = a[1] - b[1];
  c[2] = a[2] - b[2];
}

void scale_vector(double s, const Vector3& a, Vector3& c) {
  c[0] = s * a[0];
  c[1] = s * a[1];
  c[2] = s * a[2];
}

// The order of the factors sets the sign: (1, 0, 0) × (0, 1, 0) gives c[2] = 1·1 − 0·0 = 1, and
// swapping them gives −1.
void cross_product(const Vector3& a, const Vector3& b, Vector3& c) {
  c[0] = a[1] * b[2] - a[2] * b[1];
  c[1] = a[2] * b[0] - a[0] * b[2];
  c[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace zenv87
