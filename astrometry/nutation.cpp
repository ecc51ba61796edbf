#include "astrometry/nutation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "astrometry/nutation_paths.h"
#include "astrometry/single_precision.h"
#include "math/astronomical_constants.h"

// The AVX-512 path needs GCC's or Clang's vector extensions and x86 intrinsics.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZENV87_NUTATION_AVX512 1
#include <immintrin.h>
#endif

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

// The series row by row in plain C++ (for any processor).
void nutation_portable(double t, Accuracy accuracy_mode, double& dpsi, double& deps) {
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

#ifdef ZENV87_NUTATION_AVX512

// The same series sixteen rows at a time with AVX-512F, giving the portable path's bits for
// every t. Each step below performs, lane by lane, the IEEE operations of the portable path in
// their order, and the two double sums take the terms one by one in its order, smallest row
// first; where a step does more, its comment says why the value stays the same. The build
// forbids floating-point contraction (no fused multiply-add), which this relies on.
//
// Rows get trailing factors (1, 0): a row's (C, S) is, as in the portable path, its first
// non-zero pair (cos m a, sin m a) times the others in argument order, and then times (1, 0)
// until it has as many factors as the longest row of its block. A product by (1, 0) gives
// (1 c - 0 s, 1 s + 0 c): 1 x and 0 x are exact, and adding or subtracting a zero leaves a
// non-zero value unchanged, so the pair comes back the same except possibly for the sign of a
// zero (c and s are NaN together or finite together, never infinite: sines, cosines and their
// products stay near 1 in magnitude). e C and p S are then the same but for the sign of a zero,
// and a signed zero added to the double sums cannot change them: each sum starts at +0, a sum
// of doubles is -0 only when both terms are -0, so neither sum ever is -0, and adding +0 or -0
// to a sum that is not -0 gives it back. A NaN stays a NaN (its sign is not kept: the portable
// path's own depends on the compiler's order of commutative operands).

using Double8 = double __attribute__((vector_size(64)));
using Double2 = double __attribute__((vector_size(16)));
using Float16 = float __attribute__((vector_size(64)));
using Float2 = float __attribute__((vector_size(8)));
using Int16 = std::int32_t __attribute__((vector_size(64)));

// For the helpers of nutation_avx512, which must be inlined into it (their vectors stay in
// registers).
#define ZENV87_AVX512 __attribute__((target("avx512f"), always_inline)) inline

constexpr int kBlockRows = 16;
constexpr int kBlocks = (kNutationTerms + kBlockRows - 1) / kBlockRows;  // the last part-filled

// The series laid out for sixteen rows at a time: row order[16 b + j] in lane j of block b;
// lanes past the last row have zero multipliers and coefficients (their terms are zero).
struct BlockTable {
  // Factor f of the row in lane j of block b: its f-th non-zero multiplier m (of argument i, in
  // argument order) as a lane of the multiple-angle tables of nutation_avx512, 8 (|m| - 1) + i,
  // with the sign bit that turns sin |m| a into sin m a; past the row's last non-zero
  // multiplier, lane 5, the pair (1, 0).
  std::int32_t index[kBlocks][5][kBlockRows];
  std::uint32_t sine_sign[kBlocks][5][kBlockRows];
  int factors[kBlocks];  // the most non-zero multipliers of a row of the block
  int reduced_factors;   // the same over the four rows of the reduced series
  float deps[kBlocks][kBlockRows];
  float dpsi[kBlocks][kBlockRows];
  float deps_rate[kBlocks][kBlockRows];
  float dpsi_rate[kBlocks][kBlockRows];
  std::uint32_t rated[kBlocks];  // the lanes holding rows whose coefficients change with time
};

// Rows in the order `order` gives them, none after the last.
using RowOrder = std::array<int, static_cast<std::size_t>(kBlocks) * kBlockRows>;

int non_zero_multipliers(int k) {
  int n = 0;
  for (int i = 0; i < 5; ++i) n += nutation_multipliers[k].of_argument[i] != 0 ? 1 : 0;
  return n;
}

// The series's own order, row 1 first.
RowOrder series_order() {
  RowOrder order{};
  for (int k = 0; k < kBlocks * kBlockRows; ++k) order[k] = k < kNutationTerms ? k : -1;
  return order;
}

// Rows with fewer non-zero multipliers first, so that most blocks need fewer factors; for sums
// in which the order of the terms cannot matter.
RowOrder fewest_factors_first() {
  RowOrder order = series_order();
  std::stable_sort(order.begin(), order.begin() + kNutationTerms,
                   [](int a, int b) { return non_zero_multipliers(a) < non_zero_multipliers(b); });
  return order;
}

// Row k of the series (none when k < 0) into lane j of block b: the factors of its non-zero
// multipliers, its coefficients and their rates.
void put_row(BlockTable& table, int b, int j, int k) {
  int f = 0;
  for (int i = 0; i < 5 && k >= 0; ++i) {
    const int m = nutation_multipliers[k].of_argument[i];
    if (m == 0) continue;
    table.index[b][f][j] = 8 * ((m < 0 ? -m : m) - 1) + i;
    table.sine_sign[b][f][j] = m < 0 ? 0x80000000U : 0U;
    ++f;
  }
  table.factors[b] = std::max(table.factors[b], f);
  if (k >= 0 && k < 4) table.reduced_factors = std::max(table.reduced_factors, f);
  for (; f < 5; ++f) table.index[b][f][j] = 5;
  if (k < 0) return;
  table.deps[b][j] = nutation_coefficients[k].deps;
  table.dpsi[b][j] = nutation_coefficients[k].dpsi;
  if (k < kNutationRatedTerms) {
    table.deps_rate[b][j] = nutation_rates[k].deps;
    table.dpsi_rate[b][j] = nutation_rates[k].dpsi;
    table.rated[b] |= 1U << j;
  }
}

BlockTable make_block_table(const RowOrder& order) {
  BlockTable table{};
  for (int b = 0; b < kBlocks; ++b) {
    for (int j = 0; j < kBlockRows; ++j) put_row(table, b, j, order[kBlockRows * b + j]);
  }
  return table;
}

// In the series's order (for the sums that take the terms one by one), and fewest factors
// first (for the sums that may take them in any order).
const BlockTable kBlockTable = make_block_table(series_order());
const BlockTable kFewestFactorsTable = make_block_table(fewest_factors_first());

template <class Vector, class Element>
ZENV87_AVX512 Vector load(const Element* elements) {
  Vector v;
  std::memcpy(&v, elements, sizeof v);
  return v;
}

// std::trunc of each lane (rounding toward zero; NaN and infinities kept).
ZENV87_AVX512 Double8 trunc8(Double8 x) {
  return _mm512_maskz_roundscale_pd(0xFF, x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}

// The same for sixteen floats.
ZENV87_AVX512 Float16 trunc16(Float16 x) {
  return _mm512_maskz_roundscale_ps(0xFFFF, x, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}

// One coefficient of the five argument polynomials in lanes 0 .. 4, zero in lanes 5 .. 7.
ZENV87_AVX512 Double8 lanes(double ArgumentPolynomial::*c) {
  const ArgumentPolynomial* p = kArguments;
  const Double8 v = {p[0].*c, p[1].*c, p[2].*c, p[3].*c, p[4].*c, 0.0, 0.0, 0.0};
  return v;
}

// The five fundamental arguments in lanes 0 .. 4 (lanes 5 .. 7 zero), by the operations of
// fundamental_argument in its order.
ZENV87_AVX512 Double8 fundamental_arguments8(double t) {
  const Double8 c0 = lanes(&ArgumentPolynomial::c0);
  const Double8 revolutions = lanes(&ArgumentPolynomial::revolutions);
  const Double8 c1 = lanes(&ArgumentPolynomial::c1);
  const Double8 c2 = lanes(&ArgumentPolynomial::c2);
  const Double8 c3 = lanes(&ArgumentPolynomial::c3);
  constexpr __mmask8 kTurnsSubtracted = 0x10;  // Omega only
  static_assert(!kArguments[0].turns_subtracted && !kArguments[1].turns_subtracted &&
                !kArguments[2].turns_subtracted && !kArguments[3].turns_subtracted &&
                kArguments[4].turns_subtracted);

  // dmod(x, 1.0) is x - 1.0 trunc(x / 1.0), and x / 1.0 and 1.0 y are x and y exactly.
  const Double8 x = revolutions * t;
  const Double8 r = x - trunc8(x);
  const Double8 polynomial = ((c3 * t + c2) * t + c1) * t;
  const Double8 turns = r * kArcsecondsPerRevolution;
  const Double8 a =
      Double8(_mm512_mask_blend_pd(kTurnsSubtracted, polynomial + turns, polynomial - turns)) + c0;
  const Double8 reduced = a - kArcsecondsPerRevolution * trunc8(a / kArcsecondsPerRevolution);
  return reduced / kArcsecondsPerRadian;
}

// Lanes 0 .. 7 of `low` and 8 .. 15 of `high`.
ZENV87_AVX512 Float16 halves(Float16 low, Float16 high) {
  return _mm512_mask_blend_ps(0xFF00, low, high);
}

// The cosines and sines of the multiples of the five arguments, as two 32-lane tables (one
// for the cosines, one for the sines) of two vectors each: multiple m = 1 .. 4 of argument i
// in lane 8 (m - 1) + i, and (1, 0), the pair of a zero multiplier, in lane 5.
struct MultipleTables {
  Float16 cos12;
  Float16 cos34;
  Float16 sin12;
  Float16 sin34;
};

ZENV87_AVX512 MultipleTables multiple_tables(double t) {
  // One cosine and sine per argument, each from its single-precision argument.
  const Double8 arguments = fundamental_arguments8(t);
  float cosine[5];
  float sine[5];
  for (int i = 0; i < 5; ++i) {
    const float a = to_single(arguments[i]);
    cosine[i] = std::cos(a);
    sine[i] = std::sin(a);
  }
  // In lanes 0 .. 4 of both halves, (1, 0) in lanes 5 .. 7.
  const Float16 c = {cosine[0], cosine[1], cosine[2], cosine[3], cosine[4], 1.0f, 1.0f, 1.0f,
                     cosine[0], cosine[1], cosine[2], cosine[3], cosine[4], 1.0f, 1.0f, 1.0f};
  const Float16 s = {sine[0], sine[1], sine[2], sine[3], sine[4], 0.0f, 0.0f, 0.0f,
                     sine[0], sine[1], sine[2], sine[3], sine[4], 0.0f, 0.0f, 0.0f};
  // The multiple angles by the identities of fill_multiple_angles, each for every argument (the
  // series uses the triple angle of l and the quadruple ones of F, D and Omega only).
  const Float16 cc = c * c;
  const Float16 ss = s * s;
  const Float16 cos2 = 1.0f - 2.0f * ss;
  const Float16 sin2 = 2.0f * s * c;
  const Float16 cos3 = (4.0f * cc - 3.0f) * c;
  const Float16 sin3 = (3.0f - 4.0f * ss) * s;
  const Float16 cos4 = (cc - 1.0f) * 8.0f * cc + 1.0f;
  const Float16 sin4 = cos2 * 4.0f * s * c;
  return {halves(c, cos2), halves(cos3, cos4), halves(s, sin2), halves(sin3, sin4)};
}

// The cosines and sines of sixteen rows' arguments, lane by lane.
struct Pairs {
  Float16 c;
  Float16 s;
};

// (cos m a, sin m a) of factor f of the rows of block b.
ZENV87_AVX512 Pairs factor(const MultipleTables& tables, const BlockTable& table, int b, int f) {
  const auto index = load<__m512i>(table.index[b][f]);
  const Float16 sine = _mm512_permutex2var_ps(tables.sin12, index, tables.sin34);
  return {_mm512_permutex2var_ps(tables.cos12, index, tables.cos34),
          Float16(Int16(sine) ^ load<Int16>(table.sine_sign[b][f]))};
}

// The complex product of `row` by `m`, by the operations of the portable path.
ZENV87_AVX512 Pairs times(const Pairs& row, const Pairs& m) {
  return {m.c * row.c - m.s * row.s, m.c * row.s + m.s * row.c};
}

// The terms of the sixteen rows of block b: e C (obliquity) and p S (longitude).
struct BlockTerms {
  Float16 obliquity;
  Float16 longitude;
};

// The terms of block b of `table` from its first `factors` factors (at least as many as any of
// its rows has non-zero multipliers).
template <int factors>
ZENV87_AVX512 BlockTerms block_terms(const MultipleTables& tables, const BlockTable& table,
                                     float ts, int b) {
  // (C, S): the first factor, times the others in turn.
  Pairs row = factor(tables, table, b, 0);
#pragma GCC unroll 4
  for (int f = 1; f < factors; ++f) row = times(row, factor(tables, table, b, f));
  auto e = load<Float16>(table.deps[b]);
  auto p = load<Float16>(table.dpsi[b]);
  if (table.rated[b] != 0) {
    // The rated rows only: the others keep their coefficients as they are.
    const auto rows = static_cast<__mmask16>(table.rated[b]);
    e = _mm512_mask_blend_ps(rows, e, ts * load<Float16>(table.deps_rate[b]) + e);
    p = _mm512_mask_blend_ps(rows, p, ts * load<Float16>(table.dpsi_rate[b]) + p);
  }
  return {e * row.c, p * row.s};
}

ZENV87_AVX512 BlockTerms block_terms(const MultipleTables& tables, const BlockTable& table,
                                     float ts, int b, int factors) {
  if (factors <= 2) return block_terms<2>(tables, table, ts, b);
  if (factors == 3) return block_terms<3>(tables, table, ts, b);
  if (factors == 4) return block_terms<4>(tables, table, ts, b);
  return block_terms<5>(tables, table, ts, b);
}

// Lanes 0 .. 7 and lanes 8 .. 15 of x as doubles (exact conversions), one instruction each
// (the generic conversion of a half compiles to four). The zero-masking forms with every lane
// kept are the plain conversion; the others give GCC 12 false alarms of uninitialized values.
ZENV87_AVX512 Double8 low_as_doubles(Float16 x) {
  return _mm512_maskz_cvtps_pd(0xFF, __builtin_shufflevector(x, x, 0, 1, 2, 3, 4, 5, 6, 7));
}

ZENV87_AVX512 Double8 high_as_doubles(Float16 x) {
  return _mm512_maskz_cvtps_pd(0xFF, __builtin_shufflevector(x, x, 8, 9, 10, 11, 12, 13, 14, 15));
}

// Pair j (the terms of lane j) of the pairs in lanes 2 j, 2 j + 1 of `pairs`, then the pairs
// before it, added to the sums in this order.
template <int j>
ZENV87_AVX512 void add_pairs(Double2& sums, const Double8 (&pairs)[4]) {
  constexpr int lane = 2 * (j % 4);
  sums += __builtin_shufflevector(pairs[j / 4], pairs[j / 4], lane, lane + 1);
  if constexpr (j > 0) add_pairs<j - 1>(sums, pairs);
}

// The terms of lanes `last` down to 0, in this order, added to the sums (obliquity, longitude)
// in double precision.
template <int last>
ZENV87_AVX512 void add_terms(Double2& sums, const BlockTerms& terms) {
  const Float16 e = terms.obliquity;
  const Float16 p = terms.longitude;
  // (e C, p S) of lane j in lanes 2 j, 2 j + 1, as doubles.
  const Float16 low =
      __builtin_shufflevector(e, p, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
  const Float16 high =
      __builtin_shufflevector(e, p, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
  const Double8 pairs[4] = {low_as_doubles(low), high_as_doubles(low), low_as_doubles(high),
                            high_as_doubles(high)};
  add_pairs<last>(sums, pairs);
}

// The sums of all the terms in another order, for when that order cannot change them.
//
// Each sum may take its terms in any order when every term is a whole multiple of 2^-35 and
// the magnitudes of its terms add up to less than 2^18: every partial sum, in whatever order,
// is then k 2^-35 with |k| < 2^53, a double, so each addition is exact and every order gives
// the exact sum, the ordered sum's value. A float term x is such a multiple when x 2^35 (an
// exact scaling) is a whole number; a NaN term fails that test.
//
// The magnitudes are bounded once for all instants with |ts| <= kBoundedCenturies (ts the time
// in single precision): a term is e' C (or p' S) rounded, where |C|, |S| <= 1 + 2^-16 (products
// of at most five pairs whose magnitudes are within a few float roundings of 1) and the
// coefficient e' = ts r + e (rated rows; e' = e for the others) has |e'| <= (|e| + |ts| |r|)
// (1 + 2^-23). Every term is then finite and the magnitudes of a sum's terms add up to at most
// (sum |e| + kBoundedCenturies sum |r|) (1 + 2^-15), which the table must keep below 2^18
// (checked once: kMagnitudesBounded). Other instants take the terms one by one.
//
// Signs of zero: the ordered sum starts from +0 and is never -0 (see above); an exact sum is -0
// only when every term is -0, and adding +0 at the end makes that +0 and changes nothing else.
constexpr float kBoundedCenturies = 100.0f;

bool magnitudes_bounded() {
  double obliquity = 0.0;
  double longitude = 0.0;
  for (const NutationCoefficients& c : nutation_coefficients) {
    obliquity += std::fabs(static_cast<double>(c.deps));
    longitude += std::fabs(static_cast<double>(c.dpsi));
  }
  for (const NutationCoefficients& r : nutation_rates) {
    obliquity += kBoundedCenturies * std::fabs(static_cast<double>(r.deps));
    longitude += kBoundedCenturies * std::fabs(static_cast<double>(r.dpsi));
  }
  const double bound = 262144.0 / (1.0 + 0x1p-15);  // 2^18 / (1 + 2^-15)
  return obliquity < bound && longitude < bound;
}

const bool kMagnitudesBounded = magnitudes_bounded();

// The sum of the lanes, added as a tree.
ZENV87_AVX512 double lane_sum(Double8 x) {
  const Double8 a = x + __builtin_shufflevector(x, x, 4, 5, 6, 7, 4, 5, 6, 7);
  const Double8 b = a + __builtin_shufflevector(a, a, 2, 3, 2, 3, 2, 3, 2, 3);
  return b[0] + b[1];
}

struct ExactSums {
  __mmask16 whole = 0xFFFF;
  Double8 sum_e{};
  Double8 sum_p{};
};

// Takes the terms of a block into the exact sums.
ZENV87_AVX512 void add_exact(ExactSums& sums, const BlockTerms& block) {
  constexpr float kQuantumScale = 34359738368.0f;  // 2^35
  const Float16 e = block.obliquity;
  const Float16 p = block.longitude;
  const Float16 scaled_e = e * kQuantumScale;
  const Float16 scaled_p = p * kQuantumScale;
  sums.whole &= _mm512_cmp_ps_mask(scaled_e, trunc16(scaled_e), _CMP_EQ_OQ);
  sums.whole &= _mm512_cmp_ps_mask(scaled_p, trunc16(scaled_p), _CMP_EQ_OQ);
  sums.sum_e += low_as_doubles(e) + high_as_doubles(e);
  sums.sum_p += low_as_doubles(p) + high_as_doubles(p);
}

// The two sums (obliquity, longitude) of every block's terms at time ts, when their order cannot
// have changed them; false, leaving `out` alone, when it could.
ZENV87_AVX512 bool exact_result(const ExactSums& sums, float ts, Double2& out) {
  if (sums.whole != 0xFFFF || !kMagnitudesBounded || !(std::fabs(ts) <= kBoundedCenturies)) {
    return false;
  }
  out = Double2{lane_sum(sums.sum_e), lane_sum(sums.sum_p)} + 0.0;
  return true;
}

// The carried series's share of steps for each of `parts` parts of the sum (all of them in
// the parts together).
ZENV87_AVX512 int share_of_steps(const DeferredSeries* carried, int parts) {
  return carried == nullptr ? 0 : (carried->steps_left + parts - 1) / parts;
}

ZENV87_AVX512 void step_carried(DeferredSeries* carried, int steps) {
  if (carried != nullptr) step_deferred_series(*carried, steps);
}

// `carried`: the pending velocity's series with steps left, or null.
__attribute__((target("avx512f"))) void nutation_avx512(double t, Accuracy accuracy_mode,
                                                        double& dpsi, double& deps,
                                                        DeferredSeries* carried) {
  // At full accuracy the carried series first takes about as many steps as it can while the
  // argument tables are formed (a chain of divisions and sine calls of its own), then a share
  // at each block.
  constexpr int kStepsBesideTables = 16;
  if (accuracy_mode == Accuracy::full) step_carried(carried, kStepsBesideTables);
  const MultipleTables tables = multiple_tables(t);
  const float ts = to_single(t);
  Double2 sums = {0.0, 0.0};  // obliquity, longitude
  // Smallest terms first, as in the portable path.
  if (accuracy_mode == Accuracy::full) {
    constexpr int kLastBlock = kBlocks - 1;
    const int share = share_of_steps(carried, kBlocks);
    ExactSums exact;
    const BlockTable& any_order = kFewestFactorsTable;
    for (int b = kLastBlock; b >= 0; --b) {
      add_exact(exact, block_terms(tables, any_order, ts, b, any_order.factors[b]));
      step_carried(carried, share);
    }
    // Nearly always the terms allow any order; else they are formed again and added one by
    // one, in the series's order.
    if (!exact_result(exact, ts, sums)) {
      const BlockTable& table = kBlockTable;
      add_terms<kNutationTerms - 1 - kBlockRows * kLastBlock>(
          sums, block_terms(tables, table, ts, kLastBlock, table.factors[kLastBlock]));
      for (int b = kLastBlock - 1; b >= 0; --b) {
        add_terms<kBlockRows - 1>(sums, block_terms(tables, table, ts, b, table.factors[b]));
      }
    }
  } else {
    step_carried(carried, share_of_steps(carried, 1));
    add_terms<3>(sums, block_terms(tables, kBlockTable, ts, 0, kBlockTable.reduced_factors));
  }
  dpsi = sums[1] * 0.0001;
  deps = sums[0] * 0.0001;
}

#undef ZENV87_AVX512

bool avx512_available() {
  static const bool available = __builtin_cpu_supports("avx512f");
  return available;
}

#else

bool avx512_available() { return false; }

#endif
}  // namespace

bool nutation_path_available(NutationPath path) {
  switch (path) {
    case NutationPath::portable: return true;
    case NutationPath::avx512: return avx512_available();
  }
  return false;
}

NutationAngles nutation_angles_by(NutationPath path, double t, Accuracy accuracy,
                                  PendingVelocity* carried) {
  NutationAngles angles;
#ifdef ZENV87_NUTATION_AVX512
  if (path == NutationPath::avx512 && avx512_available()) {
    nutation_avx512(t, accuracy, angles.dpsi, angles.deps,
                    carried == nullptr ? nullptr : carried->unfinished());
    return angles;
  }
#endif
  static_cast<void>(carried);
  nutation_portable(t, accuracy, angles.dpsi, angles.deps);
  return angles;
}

NutationAngles nutation_angles(double t, Accuracy accuracy, PendingVelocity* carried) {
  return nutation_angles_by(avx512_available() ? NutationPath::avx512 : NutationPath::portable, t,
                            accuracy, carried);
}

}  // namespace zenv87
