#include "ephemeris/ephemeris.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

#include "ephemeris/ephemeris_tables.h"
#include "math/vector_helpers.h"

namespace zenv87 {

const EphemerisTables built_in_ephemeris_tables = {
    ephemeris_span,         &sun_series,   &mercury_series, &venus_series,  &earth_series,
    &earth_velocity_series, &mars_series,  &jupiter_series, &saturn_series, &uranus_series,
    &neptune_series,        &pluto_series, &moon_series};

double chebyshev_sum(const double* c, std::int16_t n, double s) {
  // b1, b2, b3 hold b(j), b(j+1), b(j+2); b(n+1) = b(n+2) = 0.
  double b1 = 0.0;
  double b2 = 0.0;
  double b3 = 0.0;
  const double two_s = 2.0 * s;
  for (int j = n; j >= 1; --j) chebyshev_step(two_s, b1, b2, b3, c[j - 1]);
  return (b1 - b3) / 2.0;
}

namespace {

// Summing the series of one read side by side.
//
// chebyshev_sum is bound by the latency of its dependent multiply-subtract-add chain (about
// nine cycles a term), not by arithmetic. A read needs up to four independent series (the
// Earth, its velocity, the Sun and a body), three components each, so their recurrences run as
// the lanes of a few vectors, stepped together: the processor overlaps the chains and the read
// takes little more than the longest series alone.
//
// The coefficients are kept a second time, term by term: term m of a series is the vector
// (x, y, z, 0) of its m-th coefficients, so that one aligned load gives the AVX path (four
// lanes, one vector a series) or two give the SSE2 path (two lanes, (x, y) and (z, 0)) the
// coefficients of one step. The fourth lane sums the zeros and is dropped. (About 35 KB, built
// once from the generated tables.)
//
// Why each sum is chebyshev_sum's to the last bit: a lane performs exactly chebyshev_sum's
// operations on its own component, in its order, b1 = (two_s * b2 - b3) + c[j-1] for
// j = n..1, then (b1 - b3) / 2. A vector multiply, subtract, add or divide is, in each lane,
// the IEEE double operation of that lane alone, rounded to nearest; the lanes never mix, and
// neither SSE2 nor AVX (FMA is not enabled) has a fused multiply-add that the two operations
// could be contracted into. A series of n terms is stepped only for j = n..1: the series are
// taken longest first, and the steps from j = n(k) down to n(k+1) + 1 run the k + 1 longest.
// Until its first step a series holds chebyshev_sum's starting state, b1 = b2 = b3 = +0, and
// two_s is 2.0 * s of its own normalised time.

constexpr int max_series = 4;  // the Earth, its velocity, the Sun and one body
constexpr std::size_t sub_intervals = ephemeris_sub_intervals;

// One term of a series: its x, y and z coefficients and a zero, one vector of four lanes.
struct alignas(32) LaneTerm {
  std::array<double, 4> c;
};

}  // namespace

// The series of the ephemeris term by term (sub-interval k, term m at k N + m). fill_lanes
// takes each size from its generated table, so a table of another size does not compile.
struct LaneSeries {
  std::array<LaneTerm, 40> sun;
  std::array<LaneTerm, 200> mercury;
  std::array<LaneTerm, 40> venus;
  std::array<LaneTerm, sub_intervals * 50> earth;
  std::array<LaneTerm, 120> earth_velocity;
  std::array<LaneTerm, 24> mars;
  std::array<LaneTerm, 10> jupiter;
  std::array<LaneTerm, 6> saturn;
  std::array<LaneTerm, 6> uranus;
  std::array<LaneTerm, 6> neptune;
  std::array<LaneTerm, 6> pluto;
  std::array<LaneTerm, sub_intervals * 80> moon;
};

namespace {

// Term i of a series: x, y and z are the i-th coefficients of its three blocks of B, one per
// component (B = N for a whole-span series, 5 N for a segmented one, whose sub-intervals follow
// one another within each block). The coefficients' size must be three lanes' worth.
template <std::size_t B>
void fill_lanes(const std::array<double, 3 * B>& coefficients, std::array<LaneTerm, B>& lanes) {
  for (std::size_t i = 0; i < B; ++i) {
    lanes[i].c = {coefficients[i], coefficients[B + i], coefficients[2 * B + i], 0.0};
  }
}

// The tables above, built from an ephemeris's generated ones when it is made.
std::shared_ptr<const LaneSeries> make_lane_series(const EphemerisTables& tables) {
  auto lanes = std::make_shared<LaneSeries>();
  fill_lanes(tables.sun->coefficients, lanes->sun);
  fill_lanes(tables.mercury->coefficients, lanes->mercury);
  fill_lanes(tables.venus->coefficients, lanes->venus);
  fill_lanes(tables.earth->coefficients, lanes->earth);
  fill_lanes(tables.earth_velocity->coefficients, lanes->earth_velocity);
  fill_lanes(tables.mars->coefficients, lanes->mars);
  fill_lanes(tables.jupiter->coefficients, lanes->jupiter);
  fill_lanes(tables.saturn->coefficients, lanes->saturn);
  fill_lanes(tables.uranus->coefficients, lanes->uranus);
  fill_lanes(tables.neptune->coefficients, lanes->neptune);
  fill_lanes(tables.pluto->coefficients, lanes->pluto);
  fill_lanes(tables.moon->coefficients, lanes->moon);
  return lanes;
}

// The terms of a series summed in a read: its first term and the number of terms.
struct SeriesTerms {
  const LaneTerm* terms;
  int count;
};

// A series of a read, the normalised time and where its x, y, z sums go.
struct SeriesSum {
  SeriesTerms terms;
  double s;
  Vector3* sum;
};

// The series of a read, longest first.
using OrderedSeries = std::array<SeriesSum, max_series>;

using Pair = double __attribute__((vector_size(16)));  // two lanes (SSE2)
using Quad = double __attribute__((vector_size(32)));  // four lanes (AVX)

// The recurrences of up to four series in vectors of type V, W = 2 or 4 lanes: vector v holds
// lanes v % P * W .. of series v / P, P = 4 / W vectors to a series.
template <typename V>
struct Recurrences {
  static constexpr int lanes = sizeof(V) / sizeof(double);
  static constexpr int per_series = 4 / lanes;
  static constexpr int count = max_series * per_series;
  V two_s[count];
  V b1[count];
  V b2[count];
  V b3[count];
};

// A deferred series carried by the steps of a read (four lanes, the AVX path only): each step
// of the read also takes its next step, while it has any left.
struct Carried {
  Quad two_s, b1, b2, b3;
  const LaneTerm* terms;
  int j;
};

static_assert(sizeof(LaneTerm) == 32, "a deferred series's terms are 32 bytes apart");

// The first term of a deferred series.
const LaneTerm* deferred_terms(const DeferredSeries& deferred) {
  return static_cast<const LaneTerm*>(deferred.terms);
}

// Starts `d` anew, member by member: the aggregate assigned whole is built on the stack and
// copied, and that copy's loads wait on the stores that zeroed it (some 10 ns of each place).
void restart_series(DeferredSeries& d, const LaneTerm* terms, int steps, double two_s, bool summed,
                    const Vector3& value) {
  d.terms = terms;
  d.steps_left = steps;
  d.two_s = two_s;
  d.b1 = {};
  d.b2 = {};
  d.b3 = {};
  d.summed = summed;
  d.value = value;
  d.lent = false;
}

// The next step of the carried series, while it has steps left.
[[gnu::always_inline]] inline void carried_step(Carried& k) {
  if (k.j > 0) {
    Quad c;
    std::memcpy(&c, k.terms[k.j - 1].c.data(), sizeof c);
    chebyshev_step(k.two_s, k.b1, k.b2, k.b3, c);
    --k.j;
  }
}

// Steps j down to stop + 1 of the first `Active` series (those whose count reaches j), and of
// the carried series when `Carry`; the series three steps at a time (chebyshev_three_steps)
// while at least three are left.
template <int Active, bool Carry, typename V>
[[gnu::always_inline]] inline void clenshaw_steps(const OrderedSeries& group, Recurrences<V>& r,
                                                  int& j, int stop, Carried& k) {
  constexpr int per = Recurrences<V>::per_series;
  constexpr int w = Recurrences<V>::lanes;
  for (; j - 2 > stop; j -= 3) {
#pragma GCC unroll 8
    for (int v = 0; v < Active * per; ++v) {
      const LaneTerm* terms = group[v / per].terms.terms;
      const int first_lane = v % per * w;
      V c0;
      V c1;
      V c2;
      std::memcpy(&c0, &terms[j - 1].c[first_lane], sizeof c0);
      std::memcpy(&c1, &terms[j - 2].c[first_lane], sizeof c1);
      std::memcpy(&c2, &terms[j - 3].c[first_lane], sizeof c2);
      chebyshev_three_steps(r.two_s[v], r.b1[v], r.b2[v], r.b3[v], c0, c1, c2);
    }
    if constexpr (Carry) {
      carried_step(k);
      carried_step(k);
      carried_step(k);
    }
  }
  for (; j > stop; --j) {
#pragma GCC unroll 8
    for (int v = 0; v < Active * per; ++v) {
      const int first_lane = v % per * w;
      V c;
      std::memcpy(&c, &group[v / per].terms.terms[j - 1].c[first_lane], sizeof c);
      chebyshev_step(r.two_s[v], r.b1[v], r.b2[v], r.b3[v], c);
    }
    if constexpr (Carry) carried_step(k);
  }
}

// The sums of the first `Count` series of the group, carrying `deferred` along when `Carry`.
template <int Count, typename V, bool Carry = false>
[[gnu::always_inline]] inline void clenshaw_series(const OrderedSeries& group,
                                                   DeferredSeries* deferred = nullptr) {
  constexpr int per = Recurrences<V>::per_series;
  constexpr int w = Recurrences<V>::lanes;
  Recurrences<V> r;
#pragma GCC unroll 8
  for (int v = 0; v < Count * per; ++v) {
    const double two_s = 2.0 * group[v / per].s;
    if constexpr (w == 2) {
      r.two_s[v] = V{two_s, two_s};
    } else {
      r.two_s[v] = V{two_s, two_s, two_s, two_s};
    }
    r.b1[v] = V{};  // +0 in every lane
    r.b2[v] = V{};
    r.b3[v] = V{};
  }
  Carried k{};
  if constexpr (Carry) {
    const double two_s = deferred->two_s;
    k.two_s = Quad{two_s, two_s, two_s, two_s};
    std::memcpy(&k.b1, deferred->b1.data(), sizeof k.b1);
    std::memcpy(&k.b2, deferred->b2.data(), sizeof k.b2);
    std::memcpy(&k.b3, deferred->b3.data(), sizeof k.b3);
    k.terms = deferred_terms(*deferred);
    k.j = deferred->steps_left;
  }
  int j = group[0].terms.count;
  const auto count = [&group](int n) { return n < Count ? group[n].terms.count : 0; };
  clenshaw_steps<1, Carry>(group, r, j, count(1), k);
  if constexpr (Count > 1) clenshaw_steps<2, Carry>(group, r, j, count(2), k);
  if constexpr (Count > 2) clenshaw_steps<3, Carry>(group, r, j, count(3), k);
  if constexpr (Count > 3) clenshaw_steps<4, Carry>(group, r, j, 0, k);
  if constexpr (Carry) {
    std::memcpy(deferred->b1.data(), &k.b1, sizeof k.b1);
    std::memcpy(deferred->b2.data(), &k.b2, sizeof k.b2);
    std::memcpy(deferred->b3.data(), &k.b3, sizeof k.b3);
    deferred->steps_left = k.j;
  }
#pragma GCC unroll 8
  for (int v = 0; v < Count * per; ++v) {
    const V sum = (r.b1[v] - r.b3[v]) / 2.0;
    // x and y in one store, z in another (the fourth lane, the zero's, is dropped): a caller
    // that reads the vector back finds each value in a single store.
    Vector3& out = *group[v / per].sum;
    if constexpr (w == 4) {
      const Pair xy = {sum[0], sum[1]};
      std::memcpy(out.data(), &xy, sizeof xy);
      out[2] = sum[2];
    } else if (v % per == 0) {
      std::memcpy(out.data(), &sum, sizeof sum);
    } else {
      out[2] = sum[0];
    }
  }
}

// The SSE2 path: sixteen registers hold the recurrences of two series (four pairs of three),
// so a larger group is summed two series at a time.
void sum_portable(int count, const OrderedSeries& group) {
  if (count == 1) {
    clenshaw_series<1, Pair>(group);
    return;
  }
  clenshaw_series<2, Pair>(group);
  if (count > 2) {
    const OrderedSeries rest = {group[2], group[3]};
    if (count == 3) {
      clenshaw_series<1, Pair>(rest);
    } else {
      clenshaw_series<2, Pair>(rest);
    }
  }
}

#if defined(__x86_64__)
// The AVX path: all the series at once, one vector of four lanes each.
[[gnu::target("avx")]] void sum_avx(int count, const OrderedSeries& group) {
  switch (count) {
    case 1: clenshaw_series<1, Quad>(group); break;
    case 2: clenshaw_series<2, Quad>(group); break;
    case 3: clenshaw_series<3, Quad>(group); break;
    default: clenshaw_series<4, Quad>(group); break;
  }
}

// The same, carrying the deferred series along (three series at most: one vector is its).
[[gnu::target("avx")]] void sum_avx_carrying(int count, const OrderedSeries& group,
                                             DeferredSeries& deferred) {
  switch (count) {
    case 1: clenshaw_series<1, Quad, true>(group, &deferred); break;
    case 2: clenshaw_series<2, Quad, true>(group, &deferred); break;
    default: clenshaw_series<3, Quad, true>(group, &deferred); break;
  }
}
#endif

// Up to four series summed side by side.
class SeriesGroup {
 public:
  // Adds the series `terms` at normalised time s; sum() writes its x, y, z sums to `sum`. The
  // group is kept longest first, as clenshaw_series takes it.
  void add(SeriesTerms terms, double s, Vector3& sum) {
    int i = count_++;
    for (; i > 0 && series_[i - 1].terms.count < terms.count; --i) series_[i] = series_[i - 1];
    series_[i] = {terms, s, &sum};
  }

  // A `deferred` series, where it has steps left, is carried along on the AVX path (groups of
  // up to three series).
  void sum(ChebyshevPath path, DeferredSeries* deferred) const {
    if (count_ == 0) return;
#if defined(__x86_64__)
    if (path == ChebyshevPath::avx && deferred != nullptr && deferred->steps_left > 0 &&
        !deferred->summed && count_ < max_series) {
      sum_avx_carrying(count_, series_, *deferred);
      return;
    }
    if (path == ChebyshevPath::avx) {
      sum_avx(count_, series_);
      return;
    }
#endif
    static_cast<void>(path);
    static_cast<void>(deferred);
    sum_portable(count_, series_);
  }

 private:
  OrderedSeries series_;  // the first count_ in use
  int count_ = 0;
};

// Largest difference in days between two dates taken as the same instant by the Earth cache.
constexpr double same_date_tolerance = 1e-8;

// Whether the ephemeris covers the date. Written so that a date that is not a number is refused
// too.
EphemerisStatus span_status(const EphemerisSpan& span, double tjd) {
  if (!(tjd >= span.first_date)) return EphemerisStatus::before_span;
  if (tjd > span.last_date) return EphemerisStatus::after_span;
  return EphemerisStatus::ok;
}

// Whether the cached Earth position is the one of this date at this accuracy.
bool earth_cache_serves(const EarthCache& cache, double tjd, Accuracy accuracy_mode) {
  return std::abs(tjd - cache.date) < same_date_tolerance &&
         accuracy_serves(cache.accuracy, accuracy_mode);
}

std::int16_t term_count(std::int16_t full_count, std::int16_t reduced_count,
                        Accuracy accuracy_mode) {
  return accuracy_mode == Accuracy::full ? full_count : reduced_count;
}

// A whole-span series, summed at s = (tjd - mid_date) / half_span.
template <std::size_t N>
SeriesTerms terms(const WholeSpanSeries<N>& series, const std::array<LaneTerm, N>& lanes,
                  Accuracy accuracy_mode) {
  return {lanes.data(), term_count(series.full_count, series.reduced_count, accuracy_mode)};
}

// The sub-interval of the segmented series holding a date, and the normalised time in it.
struct SubIntervalTime {
  int index;
  double s;
};

// h is half the length of a sub-interval (half_span / 5), `length` the whole (2 h).
SubIntervalTime sub_interval_time(const EphemerisSpan& span, double h, double length, double tjd) {
  const double position = (tjd - span.first_date) / length;
  // Inside the span position lies in [0, 5]. At last_date it is 5, one past the last
  // sub-interval: that instant is taken as the end (s = +1) of sub-interval 4. The comparisons
  // are arranged so that a NaN date, too, gets a valid index (and NaN results).
  int k = 0;
  if (position >= ephemeris_sub_intervals - 1) {
    k = ephemeris_sub_intervals - 1;
  } else if (position > 0.0) {
    k = static_cast<int>(position);
  }
  const double centre = k * h * 2.0 + span.first_date + h;
  return {k, (tjd - centre) / h};
}

// A segmented series in the sub-interval of `time`, summed at time.s.
template <std::size_t N>
SeriesTerms terms(const SegmentedSeries<N>& series,
                  const std::array<LaneTerm, ephemeris_sub_intervals * N>& lanes,
                  SubIntervalTime time, Accuracy accuracy_mode) {
  const std::size_t start = static_cast<std::size_t>(time.index) * N;
  return {lanes.data() + start, term_count(series.full_count, series.reduced_count, accuracy_mode)};
}

// The series of the barycentric position of a planet other than the Earth.
SeriesTerms planet_terms(const EphemerisTables& tables, const LaneSeries& lanes, Body body,
                         Accuracy accuracy_mode) {
  switch (body) {
    case Body::mercury: return terms(*tables.mercury, lanes.mercury, accuracy_mode);
    case Body::venus: return terms(*tables.venus, lanes.venus, accuracy_mode);
    case Body::mars: return terms(*tables.mars, lanes.mars, accuracy_mode);
    case Body::jupiter: return terms(*tables.jupiter, lanes.jupiter, accuracy_mode);
    case Body::saturn: return terms(*tables.saturn, lanes.saturn, accuracy_mode);
    case Body::uranus: return terms(*tables.uranus, lanes.uranus, accuracy_mode);
    case Body::neptune: return terms(*tables.neptune, lanes.neptune, accuracy_mode);
    default: return terms(*tables.pluto, lanes.pluto, accuracy_mode);
  }
}

}  // namespace

Ephemeris::Ephemeris(const EphemerisTables& tables, ChebyshevPath path)
    : path_(path),
      tables_(&tables),
      span_(tables.span),
      lanes_(make_lane_series(tables)),
      sub_half_(tables.span.half_span / 5.0),
      sub_length_(2.0 * sub_half_) {}

ChebyshevPath fastest_chebyshev_path() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx")) return ChebyshevPath::avx;
#endif
  return ChebyshevPath::portable;
}

EphemerisResult<BodyState> Ephemeris::solar_system_ephemeris(double tjd, Body body, Origin origin,
                                                             Accuracy accuracy,
                                                             PendingVelocity* carried) {
  // One result, returned on every path, so that it is built where the caller keeps it.
  EphemerisResult<BodyState> result;
  if (const EphemerisStatus status = span_status(span_, tjd); status != EphemerisStatus::ok) {
    result.status = status;
    return result;
  }
  Vector3& pos = result.value.position;
  Vector3& vel = result.value.velocity;
  const Accuracy mode = accuracy;
  const double s = (tjd - span_.mid_date) / span_.half_span;
  const bool cached = earth_cache_serves(earth_cache_, tjd, mode);
  const bool heliocentric = origin != Origin::barycentre;
  DeferredSeries* const rest = carried != nullptr ? carried->unfinished() : nullptr;
  const LaneSeries& lanes = *lanes_;
  SeriesGroup group;

  if (!Object(body).is_body() || body == Body::sun) {
    if (!heliocentric) {
      group.add(terms(*tables_->sun, lanes.sun, mode), s, pos);
      group.sum(path_, rest);
    }
    return result;
  }
  // The Sun, subtracted for a heliocentric position, is summed beside the body's own series.
  Vector3 sun{};
  if (heliocentric) group.add(terms(*tables_->sun, lanes.sun, mode), s, sun);
  if (body == Body::earth) {
    if (!cached) {
      const SubIntervalTime time = sub_interval_time(span_, sub_half_, sub_length_, tjd);
      group.add(terms(*tables_->earth, lanes.earth, time, mode), time.s, pos);
    }
    if (!heliocentric)
      group.add(terms(*tables_->earth_velocity, lanes.earth_velocity, mode), s, vel);
    group.sum(path_, rest);
    if (cached) {
      pos = earth_cache_.position;
    } else {
      earth_cache_ = {tjd, mode, pos};
    }
  } else if (body == Body::moon) {
    const SubIntervalTime time = sub_interval_time(span_, sub_half_, sub_length_, tjd);
    Vector3 moon{};
    Vector3 earth{};
    group.add(terms(*tables_->moon, lanes.moon, time, mode), time.s, moon);
    if (!cached) group.add(terms(*tables_->earth, lanes.earth, time, mode), time.s, earth);
    group.sum(path_, rest);
    vector_sum(moon, cached ? earth_cache_.position : earth, pos);
  } else {
    group.add(planet_terms(*tables_, lanes, body, mode), s, pos);
    group.sum(path_, rest);
  }
  if (heliocentric) vector_difference(pos, sun, pos);
  return result;
}

EphemerisResult<EarthAndBody> Ephemeris::earth_and_body(double tjd, bool heliocentric, Body body,
                                                        Accuracy accuracy) {
  EphemerisResult<EarthAndBody> result;  // left as it is by a refused read
  result.status = read_earth_and_body(tjd, heliocentric, body, accuracy, result.value, false);
  return result;
}

EphemerisResult<EarthAndBodyPending> Ephemeris::earth_and_body_velocity_deferred(
    double tjd, bool heliocentric, Body body, Accuracy accuracy) {
  EphemerisResult<EarthAndBodyPending> result;  // left as it is by a refused read
  result.status = read_earth_and_body(tjd, heliocentric, body, accuracy, result.value.read, true);
  if (result.ok()) result.value.earth_velocity = PendingVelocity(deferred_);
  return result;
}

#if defined(__x86_64__)
namespace {
// The remaining steps of a deferred series in one run, compiled for AVX so that its four-lane
// vectors stay in registers (without AVX the compiler moves them through memory at every step).
// Only the AVX path defers a series.
[[gnu::target("avx")]] void finish_steps_avx(DeferredSeries& d) {
  step_deferred_series(d, d.steps_left);
}
}  // namespace
#endif

Vector3 PendingVelocity::finish() {
  assert(series_ != nullptr && "a pending velocity finished twice, or never read");
  if (series_ == nullptr) return {};
  DeferredSeries& d = *series_;
  release();
  if (d.summed) return d.value;
#if defined(__x86_64__)
  finish_steps_avx(d);
#else
  step_deferred_series(d, d.steps_left);
#endif
  d.summed = true;
  for (int i = 0; i < 3; ++i) d.value[i] = (d.b1[i] - d.b3[i]) / 2.0;
  return d.value;
}

// The read of earth_and_body into `out`; when `defer` is asked, the Earth's velocity is left
// in deferred_ instead (as a series on the AVX path; the portable one sums it now).
EphemerisStatus Ephemeris::read_earth_and_body(double tjd, bool heliocentric, Body body,
                                               Accuracy accuracy, EarthAndBody& out,
                                               bool defer_asked) {
  if (const EphemerisStatus status = span_status(span_, tjd); status != EphemerisStatus::ok) {
    return status;
  }
  const Accuracy mode = accuracy;
  const double s = (tjd - span_.mid_date) / span_.half_span;
  const bool cached = earth_cache_serves(earth_cache_, tjd, mode);
  const SubIntervalTime time = sub_interval_time(span_, sub_half_, sub_length_, tjd);
  const bool body_is_sun = !Object(body).is_body() || body == Body::sun;

  const LaneSeries& lanes = *lanes_;
  SeriesGroup group;
  Vector3 earth{};
  Vector3 sun{};
  Vector3 other{};  // the body's own series (the Moon's geocentric one for the Moon)
  if (!cached) group.add(terms(*tables_->earth, lanes.earth, time, mode), time.s, earth);
  const SeriesTerms velocity = terms(*tables_->earth_velocity, lanes.earth_velocity, mode);
  // Only the AVX path carries a deferred series; the portable one sums the velocity now. A
  // deferred velocity starts from chebyshev_sum's state, b1 = b2 = b3 = +0.
  const bool defer = defer_asked && path_ == ChebyshevPath::avx;
  assert(!(defer_asked && deferred_.lent) && "a second pending velocity before the first");
  if (defer) {
    restart_series(deferred_, velocity.terms, velocity.count, 2.0 * s, false, {});
  } else {
    group.add(velocity, s, out.earth_velocity);
  }
  if (heliocentric || body_is_sun) group.add(terms(*tables_->sun, lanes.sun, mode), s, sun);
  if (body == Body::moon) {
    group.add(terms(*tables_->moon, lanes.moon, time, mode), time.s, other);
  } else if (!body_is_sun && body != Body::earth) {
    group.add(planet_terms(*tables_, lanes, body, mode), s, other);
  }
  group.sum(path_, defer ? &deferred_ : nullptr);
  if (defer_asked && !defer) {
    restart_series(deferred_, nullptr, 0, 0.0, true, out.earth_velocity);
    out.earth_velocity = {};
  }

  if (!cached) earth_cache_ = {tjd, mode, earth};
  out.earth_barycentric = earth_cache_.position;
  if (heliocentric) vector_difference(out.earth_barycentric, sun, out.earth_heliocentric);
  if (body_is_sun) {
    out.body = sun;
  } else if (body == Body::earth) {
    out.body = out.earth_barycentric;
  } else if (body == Body::moon) {
    vector_sum(other, out.earth_barycentric, out.body);
  } else {
    out.body = other;
  }
  return EphemerisStatus::ok;
}

}  // namespace zenv87
