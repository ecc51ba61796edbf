#include "astrometry/nutation.h"

#include <cmath>

#include "astrometry/single_precision.h"
#include "math/astronomical_constants.h"

namespace zenv87 {

namespace {

constexpr double kArcsecondsPerRevolution = 1296000.0;

// Remainder of x by y with the sign of x.
double dmod(double x, double y) { return x - y * std::trunc(x / y); }

// Polynomial of one fundamental argument: c0 + c1 t + c2 t^2 + c3 t^3 arcseconds plus
// `revolutions` whole turns per Julian century (subtracted for the Moon's node).
struct ArgumentPolynomial {
  double c0;
  double revolutions;
  double c1;
  double c2;
  double c3;
  bool turns_subtracted;
};

constexpr ArgumentPolynomial kArguments[5] = {
    {485866.733, 1325.0, 715922.633, 31.31, 0.064, false},     // l, Moon's mean anomaly
    {1287099.804, 99.0, 1292581.224, -0.577, -0.012, false},   // l', Sun's mean anomaly
    {335778.877, 1342.0, 295263.137, -13.257, 0.011, false},   // F, Moon's argument of latitude
    {1072261.307, 1236.0, 1105601.328, -6.891, 0.019, false},  // D, elongation Moon - Sun
    {450160.28, 5.0, -482890.539, 7.455, 0.008, true},         // Omega, Moon's ascending node
};

// Fundamental argument in radians, 0 .. 2 pi in magnitude (double precision throughout).
double fundamental_argument(const ArgumentPolynomial& p, double t) {
  const double r = dmod(p.revolutions * t, 1.0);
  const double polynomial = ((p.c3 * t + p.c2) * t + p.c1) * t;
  const double a = p.turns_subtracted ? polynomial - r * kArcsecondsPerRevolution + p.c0
                                      : polynomial + r * kArcsecondsPerRevolution + p.c0;
  return dmod(a, kArcsecondsPerRevolution) / kArcsecondsPerRadian;
}

// Cosine and sine of m times each argument, for m = -4 .. 4, in single precision: entry
// 9 i + m + 4 for argument i (0 l, 1 l', 2 F, 3 D, 4 Omega). Only the multiples the table uses
// are filled (its generator refuses any other).
struct MultipleAngles {
  float cosine[45];
  float sine[45];
};

constexpr int entry(int argument, int m) { return 9 * argument + m + 4; }

void set_multiple(MultipleAngles& angles, int argument, int m, float c, float s) {
  angles.cosine[entry(argument, m)] = c;
  angles.sine[entry(argument, m)] = s;
  angles.cosine[entry(argument, -m)] = c;
  angles.sine[entry(argument, -m)] = -s;
}

// Fills the multiples the table uses from one cosine and one sine per argument, by the double-,
// triple- and quadruple-angle identities: 0, +-1, +-2 for every argument, 3 for l, +-4 for F, D
// and Omega.
void fill_multiple_angles(double t, MultipleAngles& angles) {
  for (int i = 0; i < 5; ++i) {
    const float a = to_single(fundamental_argument(kArguments[i], t));
    const float c = std::cos(a);
    const float s = std::sin(a);
    angles.cosine[entry(i, 0)] = 1.0f;
    angles.sine[entry(i, 0)] = 0.0f;
    set_multiple(angles, i, 1, c, s);
    set_multiple(angles, i, 2, 1.0f - 2.0f * (s * s), 2.0f * s * c);
    if (i == 0) {
      angles.cosine[entry(i, 3)] = (4.0f * (c * c) - 3.0f) * c;
      angles.sine[entry(i, 3)] = (3.0f - 4.0f * (s * s)) * s;
    } else if (i >= 2) {
      set_multiple(angles, i, 4, (c * c - 1.0f) * 8.0f * (c * c) + 1.0f,
                   (1.0f - 2.0f * (s * s)) * 4.0f * s * c);
    }
  }
}

// The non-zero multipliers of one row as entries of the multiple-angle arrays, in argument
// order; derived once from the table so that the sum does not test every multiplier.
struct RowEntries {
  int count = 0;
  int entries[5] = {};
};

struct TableEntries {
  RowEntries rows[kNutationTerms];
};

TableEntries make_table_entries() {
  TableEntries table;
  for (int k = 0; k < kNutationTerms; ++k) {
    RowEntries& row = table.rows[k];
    for (int i = 0; i < 5; ++i) {
      const int m = nutation_multipliers[k].of_argument[i];
      if (m != 0) row.entries[row.count++] = entry(i, m);
    }
  }
  return table;
}

// Built before any call (the table itself is constant-initialized).
const TableEntries kTableEntries = make_table_entries();

}  // namespace

void nutation_angles(double t, Accuracy accuracy_mode, double& dpsi, double& deps) {
  MultipleAngles angles;
  fill_multiple_angles(t, angles);

  const int terms = accuracy_mode == Accuracy::full ? kNutationTerms : 4;
  const float ts = to_single(t);
  double sum_dpsi = 0.0;
  double sum_deps = 0.0;

  // Smallest terms first, so that the large ones are added to sums of the small.
  for (int k = terms - 1; k >= 0; --k) {
    // (C, S) = cos and sin of the row's argument, one complex product per non-zero multiplier
    // starting from (1, 0); the first product is exact, so it starts from the first pair.
    const RowEntries& row = kTableEntries.rows[k];
    float c = angles.cosine[row.entries[0]];
    float s = angles.sine[row.entries[0]];
    for (int j = 1; j < row.count; ++j) {
      const float cm = angles.cosine[row.entries[j]];
      const float sm = angles.sine[row.entries[j]];
      const float next_c = cm * c - sm * s;
      s = cm * s + sm * c;
      c = next_c;
    }
    float e = nutation_coefficients[k].deps;
    float p = nutation_coefficients[k].dpsi;
    if (k < kNutationRatedTerms) {
      e = ts * nutation_rates[k].deps + e;
      p = ts * nutation_rates[k].dpsi + p;
    }
    sum_deps += static_cast<double>(e * c);
    sum_dpsi += static_cast<double>(p * s);
  }

  dpsi = sum_dpsi * 0.0001;
  deps = sum_deps * 0.0001;
}

}  // namespace zenv87
