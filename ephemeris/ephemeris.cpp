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

// chebyshev_sum of the x, y and z series at once: the three recurrences run side by side (so
// that they overlap in the processor), each with exactly the operations of chebyshev_sum, so the
// results are the same to the last bit.
Vector3 chebyshev_sum_xyz(const double* cx, const double* cy, const double* cz, std::int16_t n,
                          double s) {
  double x1 = 0.0, x2 = 0.0, x3 = 0.0;
  double y1 = 0.0, y2 = 0.0, y3 = 0.0;
  double z1 = 0.0, z2 = 0.0, z3 = 0.0;
  const double two_s = 2.0 * s;
  for (int j = n; j >= 1; --j) {
    x3 = x2;
    x2 = x1;
    x1 = two_s * x2 - x3 + cx[j - 1];
    y3 = y2;
    y2 = y1;
    y1 = two_s * y2 - y3 + cy[j - 1];
    z3 = z2;
    z2 = z1;
    z1 = two_s * z2 - z3 + cz[j - 1];
  }
  return {(x1 - x3) / 2.0, (y1 - y3) / 2.0, (z1 - z3) / 2.0};
}

// Largest difference in days between two dates taken as the same instant by the Earth cache.
constexpr double same_date_tolerance = 1e-8;

std::int16_t term_count(std::int16_t full_count, std::int16_t reduced_count,
                        Accuracy accuracy_mode) {
  return accuracy_mode == Accuracy::full ? full_count : reduced_count;
}

// A whole-span series at s = (tjd - mid_date) / half_span.
template <std::size_t N>
Vector3 sum_series(const WholeSpanSeries<N>& series, double s, Accuracy accuracy_mode) {
  const std::int16_t count = term_count(series.full_count, series.reduced_count, accuracy_mode);
  const double* c = series.coefficients.data();
  return chebyshev_sum_xyz(c, c + N, c + 2 * N, count, s);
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
Vector3 sum_series(const SegmentedSeries<N>& series, SubIntervalTime time, Accuracy accuracy_mode) {
  const std::int16_t count = term_count(series.full_count, series.reduced_count, accuracy_mode);
  const std::size_t start = static_cast<std::size_t>(time.index) * series.full_count;
  const std::size_t block = ephemeris_sub_intervals * N;  // coefficients of one component
  const double* c = series.coefficients.data() + start;
  return chebyshev_sum_xyz(c, c + block, c + 2 * block, count, time.s);
}

// Barycentric position of a planet other than the Earth at s.
Vector3 planet_position(Body body, double s, Accuracy accuracy_mode) {
  switch (body) {
    case Body::mercury: return sum_series(mercury_series, s, accuracy_mode);
    case Body::venus: return sum_series(venus_series, s, accuracy_mode);
    case Body::mars: return sum_series(mars_series, s, accuracy_mode);
    case Body::jupiter: return sum_series(jupiter_series, s, accuracy_mode);
    case Body::saturn: return sum_series(saturn_series, s, accuracy_mode);
    case Body::uranus: return sum_series(uranus_series, s, accuracy_mode);
    case Body::neptune: return sum_series(neptune_series, s, accuracy_mode);
    default: return sum_series(pluto_series, s, accuracy_mode);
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
  // Written so that a date that is not a number is refused too.
  if (!(tjd >= ephemeris_span.first_date)) return EphemerisStatus::before_span;
  if (tjd > ephemeris_span.last_date) return EphemerisStatus::after_span;
  vel = {0.0, 0.0, 0.0};
  const Accuracy mode = accuracy_mode_;
  const double s = (tjd - ephemeris_span.mid_date) / ephemeris_span.half_span;
  const bool cached = std::abs(tjd - earth_cache.date) < same_date_tolerance &&
                      accuracy_serves(earth_cache.accuracy, mode);

  if (!Object(body).is_body() || body == Body::sun) {
    if (origin == Origin::heliocentre) {
      pos = {0.0, 0.0, 0.0};
    } else {
      pos = sum_series(sun_series, s, mode);
    }
    return EphemerisStatus::ok;
  }
  if (body == Body::earth) {
    if (cached) {
      pos = earth_cache.position;
    } else {
      pos = sum_series(earth_series, sub_interval_time(tjd), mode);
      earth_cache = {tjd, mode, pos};
    }
    if (origin == Origin::barycentre) {
      vel = sum_series(earth_velocity_series, s, mode);
    }
  } else if (body == Body::moon) {
    const SubIntervalTime time = sub_interval_time(tjd);
    const Vector3 moon = sum_series(moon_series, time, mode);
    const Vector3 earth = cached ? earth_cache.position : sum_series(earth_series, time, mode);
    for (std::size_t i = 0; i < 3; ++i) {
      pos[i] = moon[i] + earth[i];
    }
  } else {
    pos = planet_position(body, s, mode);
  }
  if (origin != Origin::barycentre) {
    vector_difference(pos, sum_series(sun_series, s, mode), pos);
  }
  return EphemerisStatus::ok;
}

}  // namespace zenv87
