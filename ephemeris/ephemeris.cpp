#include "ephemeris/ephemeris.h"

#include <cmath>
#include <cstddef>

#include "ephemeris/ephemeris_tables.h"
#include "math/vector_helpers.h"

namespace zenv87 {

double chebyshev_sum(const double* c, std::int16_t n, double s) {
  // b1, b2, b3 hold b(j), b(j+1), b(j+2); b(n+1) = b(n+2) = 0.
  double b1 = 0.0;
  double b2 = 0.0;
  double b3 = 0.0;
  const double two_s = 2.0 * s;
  for (int j = n; j >= 1; --j) {
    b3 = b2;
    b2 = b1;
    b1 = two_s * b2 - b3 + c[j - 1];
  }
  return (b1 - b3) / 2.0;
}

namespace {

// chebyshev_sum of the x, y and z series of one body, stepped from outside so that the
// recurrences of several bodies run side by side: each is bound by the latency of its own
// multiply-subtract-add chain, and independent chains overlap in the processor. Every step is
// exactly chebyshev_sum's, in its order, so the sums are the same to the last bit.
class SeriesRecurrence {
 public:
  SeriesRecurrence() = default;  // no series: no steps, a value of zeros
  SeriesRecurrence(const double* cx, const double* cy, const double* cz, std::int16_t n, double s)
      : cx_(cx), cy_(cy), cz_(cz), n_(n), two_s_(2.0 * s), two_s_xy_{2.0 * s, 2.0 * s} {}

  int count() const { return n_; }

  // The step of coefficient j (j counts down from the longest series of the group to 1); no
  // step while j lies beyond this series. x and y go as the two lanes of one pair (each lane's
  // operations are its own IEEE operations), z alone.
  void step(int j) {
    if (j > n_) return;
    const Pair c_xy = {cx_[j - 1], cy_[j - 1]};
    xy3_ = xy2_;
    xy2_ = xy1_;
    xy1_ = two_s_xy_ * xy2_ - xy3_ + c_xy;
    z3_ = z2_;
    z2_ = z1_;
    z1_ = two_s_ * z2_ - z3_ + cz_[j - 1];
  }

  Vector3 value() const {
    const Pair xy = (xy1_ - xy3_) / Pair{2.0, 2.0};
    return {xy[0], xy[1], (z1_ - z3_) / 2.0};
  }

 private:
  using Pair = double __attribute__((vector_size(16)));

  const double* cx_ = nullptr;
  const double* cy_ = nullptr;
  const double* cz_ = nullptr;
  int n_ = 0;
  double two_s_ = 0.0;
  Pair two_s_xy_ = {0.0, 0.0};
  Pair xy1_ = {0.0, 0.0}, xy2_ = {0.0, 0.0}, xy3_ = {0.0, 0.0};
  double z1_ = 0.0, z2_ = 0.0, z3_ = 0.0;
};

// Runs the recurrences side by side to their ends, on local copies so that their sums stay in
// registers.
template <typename... R>
void sum_side_by_side(R&... recurrences) {
  [&recurrences...](R... local) {
    int longest = 0;
    ((longest = local.count() > longest ? local.count() : longest), ...);
    for (int j = longest; j >= 1; --j) (local.step(j), ...);
    ((recurrences = local), ...);
  }(recurrences...);
}

// Largest difference in days between two dates taken as the same instant by the Earth cache.
constexpr double same_date_tolerance = 1e-8;

// Whether the ephemeris covers the date. Written so that a date that is not a number is refused
// too.
EphemerisStatus span_status(double tjd) {
  if (!(tjd >= ephemeris_span.first_date)) return EphemerisStatus::before_span;
  if (tjd > ephemeris_span.last_date) return EphemerisStatus::after_span;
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

// A whole-span series at s = (tjd - mid_date) / half_span.
template <std::size_t N>
SeriesRecurrence recurrence(const WholeSpanSeries<N>& series, double s, Accuracy accuracy_mode) {
  const std::int16_t count = term_count(series.full_count, series.reduced_count, accuracy_mode);
  const double* c = series.coefficients.data();
  return {c, c + N, c + 2 * N, count, s};
}

// The sub-interval of the segmented series holding a date, and the normalised time in it.
struct SubIntervalTime {
  int index;
  double s;
};

SubIntervalTime sub_interval_time(double tjd) {
  const double h = ephemeris_span.half_span / 5.0;
  const double position = (tjd - ephemeris_span.first_date) / (2.0 * h);
  // Inside the span position lies in [0, 5]. At last_date it is 5, one past the last
  // sub-interval: that instant is taken as the end (s = +1) of sub-interval 4. The comparisons
  // are arranged so that a NaN date, too, gets a valid index (and NaN results).
  int k = 0;
  if (position >= ephemeris_sub_intervals - 1) {
    k = ephemeris_sub_intervals - 1;
  } else if (position > 0.0) {
    k = static_cast<int>(position);
  }
  const double centre = k * h * 2.0 + ephemeris_span.first_date + h;
  return {k, (tjd - centre) / h};
}

// A segmented series in the sub-interval and at the normalised time given.
template <std::size_t N>
SeriesRecurrence recurrence(const SegmentedSeries<N>& series, SubIntervalTime time,
                            Accuracy accuracy_mode) {
  const std::int16_t count = term_count(series.full_count, series.reduced_count, accuracy_mode);
  const std::size_t start = static_cast<std::size_t>(time.index) * series.full_count;
  const std::size_t block = ephemeris_sub_intervals * N;  // coefficients of one component
  const double* c = series.coefficients.data() + start;
  return {c, c + block, c + 2 * block, count, time.s};
}

// One series summed alone.
template <typename Series, typename Time>
Vector3 sum_series(const Series& series, Time time, Accuracy accuracy_mode) {
  SeriesRecurrence r = recurrence(series, time, accuracy_mode);
  sum_side_by_side(r);
  return r.value();
}

// The series of the barycentric position of a planet other than the Earth at s.
SeriesRecurrence planet_recurrence(Body body, double s, Accuracy accuracy_mode) {
  switch (body) {
    case Body::mercury: return recurrence(mercury_series, s, accuracy_mode);
    case Body::venus: return recurrence(venus_series, s, accuracy_mode);
    case Body::mars: return recurrence(mars_series, s, accuracy_mode);
    case Body::jupiter: return recurrence(jupiter_series, s, accuracy_mode);
    case Body::saturn: return recurrence(saturn_series, s, accuracy_mode);
    case Body::uranus: return recurrence(uranus_series, s, accuracy_mode);
    case Body::neptune: return recurrence(neptune_series, s, accuracy_mode);
    default: return recurrence(pluto_series, s, accuracy_mode);
  }
}

}  // namespace

void write_ephemeris_refusal(Console& console, EphemerisStatus status) {
  switch (status) {
    case EphemerisStatus::ok: return;
    case EphemerisStatus::before_span:
      console.write(" Julian Date before first allowed date.");
      break;
    case EphemerisStatus::after_span: console.write(" Julian Date after last allowed date."); break;
  }
  console.write(" ");
}

EphemerisStatus Ephemeris::solar_system_ephemeris(double tjd, Body body, Origin origin,
                                                  Vector3& pos, Vector3& vel) {
  if (const EphemerisStatus status = span_status(tjd); status != EphemerisStatus::ok) {
    return status;
  }
  vel = {0.0, 0.0, 0.0};
  const Accuracy mode = accuracy_mode_;
  const double s = (tjd - ephemeris_span.mid_date) / ephemeris_span.half_span;
  const bool cached = earth_cache_serves(earth_cache, tjd, mode);
  // The Sun, subtracted for a heliocentric position, summed beside the body's own series.
  SeriesRecurrence sun;
  if (origin != Origin::barycentre) sun = recurrence(sun_series, s, mode);

  if (!Object(body).is_body() || body == Body::sun) {
    if (origin == Origin::heliocentre) {
      pos = {0.0, 0.0, 0.0};
    } else {
      pos = sum_series(sun_series, s, mode);
    }
    return EphemerisStatus::ok;
  }
  if (body == Body::earth) {
    SeriesRecurrence earth;
    if (!cached) earth = recurrence(earth_series, sub_interval_time(tjd), mode);
    SeriesRecurrence velocity;
    if (origin == Origin::barycentre) velocity = recurrence(earth_velocity_series, s, mode);
    sum_side_by_side(earth, velocity, sun);
    if (cached) {
      pos = earth_cache.position;
    } else {
      pos = earth.value();
      earth_cache = {tjd, mode, pos};
    }
    if (origin == Origin::barycentre) vel = velocity.value();
  } else if (body == Body::moon) {
    const SubIntervalTime time = sub_interval_time(tjd);
    SeriesRecurrence moon = recurrence(moon_series, time, mode);
    SeriesRecurrence earth;
    if (!cached) earth = recurrence(earth_series, time, mode);
    sum_side_by_side(moon, earth, sun);
    const Vector3 m = moon.value();
    const Vector3 e = cached ? earth_cache.position : earth.value();
    vector_sum(m, e, pos);
  } else {
    SeriesRecurrence planet = planet_recurrence(body, s, mode);
    sum_side_by_side(planet, sun);
    pos = planet.value();
  }
  if (origin != Origin::barycentre) vector_difference(pos, sun.value(), pos);
  return EphemerisStatus::ok;
}

EphemerisStatus Ephemeris::earth_and_body(double tjd, bool heliocentric, Body body,
                                          EarthAndBody& out) {
  if (const EphemerisStatus status = span_status(tjd); status != EphemerisStatus::ok) {
    return status;
  }
  const Accuracy mode = accuracy_mode_;
  const double s = (tjd - ephemeris_span.mid_date) / ephemeris_span.half_span;
  const bool cached = earth_cache_serves(earth_cache, tjd, mode);
  const SubIntervalTime time = sub_interval_time(tjd);

  SeriesRecurrence earth;
  if (!cached) earth = recurrence(earth_series, time, mode);
  SeriesRecurrence velocity = recurrence(earth_velocity_series, s, mode);
  const bool body_is_sun = !Object(body).is_body() || body == Body::sun;
  SeriesRecurrence sun;
  if (heliocentric || body_is_sun) sun = recurrence(sun_series, s, mode);
  SeriesRecurrence other;  // the body's own series (the Moon's geocentric one for the Moon)
  if (body == Body::moon) {
    other = recurrence(moon_series, time, mode);
  } else if (!body_is_sun && body != Body::earth) {
    other = planet_recurrence(body, s, mode);
  }
  sum_side_by_side(earth, velocity, sun, other);

  if (!cached) earth_cache = {tjd, mode, earth.value()};
  out.earth_barycentric = earth_cache.position;
  out.earth_velocity = velocity.value();
  const Vector3 sun_position = sun.value();
  if (heliocentric) vector_difference(out.earth_barycentric, sun_position, out.earth_heliocentric);
  if (body_is_sun) {
    out.body = sun_position;
  } else if (body == Body::earth) {
    out.body = out.earth_barycentric;
  } else if (body == Body::moon) {
    vector_sum(other.value(), out.earth_barycentric, out.body);
  } else {
    out.body = other.value();
  }
  return EphemerisStatus::ok;
}

}  // namespace zenv87
