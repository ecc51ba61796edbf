// Evaluation of the built-in Chebyshev ephemeris of the Sun, Moon and planets.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "ephemeris/pending_velocity.h"
#include "ephemeris/series_tables.h"
#include "math/types.h"
#include "math/vector3.h"

namespace zenv87 {

// Sums the Chebyshev series c[0]/2 + c[1] T1(s) + ... + c[n-1] T(n-1)(s) by Clenshaw's
// recurrence; s is the normalised time in [-1, +1]. A count below 1 gives 0.
double chebyshev_sum(const double* c, std::int16_t n, double s);

// The Earth's barycentric position last computed for a request for the Earth itself.
struct EarthCache {
  double date = 0.0;                      // TDB Julian date; 0.0 matches no date of the span
  Accuracy accuracy = Accuracy::reduced;  // of the request it was computed for
  Vector3 position{};                     // AU
};

// A position and velocity (AU, AU/day).
struct BodyState {
  Vector3 position{};
  Vector3 velocity{};  // zero but for the Earth from the barycentre
};

// What a place reduction reads at one date (AU, AU/day).
struct EarthAndBody {
  Vector3 earth_barycentric{};
  Vector3 earth_velocity{};      // barycentric
  Vector3 earth_heliocentric{};  // only when asked for
  Vector3 body{};                // the body's barycentric position
};

// The same with the Earth's velocity pending (see ephemeris/pending_velocity.h); `read`'s
// earth_velocity is zero.
struct EarthAndBodyPending {
  EarthAndBody read;
  PendingVelocity earth_velocity;
};

// How the series of one read are summed side by side: in pairs of SSE2 lanes, which every
// x86-64 processor has, or in fours of AVX lanes. Both give the same bits.
enum class ChebyshevPath : std::int16_t { portable, avx };

// AVX where this processor and its system support it, else the portable path. An Ephemeris
// given ChebyshevPath::avx must run where this returns it.
ChebyshevPath fastest_chebyshev_path();

// The series of a set of tables kept term by term, as the reads sum them.
struct LaneSeries;

// The series of an ephemeris's tables, summed for one request at a time. Each request names its
// accuracy: full, the whole series; reduced, the truncated ones.
class Ephemeris {
 public:
  // An ephemeris of `tables` (which must outlive it): their series over their span.
  explicit Ephemeris(const EphemerisTables& tables, ChebyshevPath path = fastest_chebyshev_path());
  // The program's own tables (ephemeris_tables.cpp).
  explicit Ephemeris(ChebyshevPath path = fastest_chebyshev_path())
      : Ephemeris(built_in_ephemeris_tables, path) {}

  // The span of the tables read.
  const EphemerisSpan& span() const { return span_; }

  // Position (and, for the Earth from the barycentre, velocity) of `body` (any value that is not
  // a body is the Sun) at TDB Julian date `tjd`, relative to `origin`; AU and AU/day. Refused
  // (before_span or after_span) for a date outside the stored span. A `carried` velocity takes
  // steps beside the read's series.
  EphemerisResult<BodyState> solar_system_ephemeris(double tjd, Body body, Origin origin,
                                                    Accuracy accuracy,
                                                    PendingVelocity* carried = nullptr);

  // The Earth's barycentric position and velocity, its heliocentric position when
  // `heliocentric` is true, and the barycentric position of `body`, all at `tjd`: the very values
  // (and the same Earth cache) of the solar_system_ephemeris calls for each, with the series
  // summed side by side.
  EphemerisResult<EarthAndBody> earth_and_body(double tjd, bool heliocentric, Body body,
                                               Accuracy accuracy);

  // earth_and_body with the Earth's velocity pending: its series (the longest of the read) is
  // summed by the steps of this read and of the work the caller gives it to, beside their own,
  // and finished by the caller (the rule of ephemeris/pending_velocity.h). This lets a
  // light-time iteration run while it is summed. On the portable path the velocity comes summed.
  [[nodiscard]] EphemerisResult<EarthAndBodyPending> earth_and_body_velocity_deferred(
      double tjd, bool heliocentric, Body body, Accuracy accuracy);

  // The Earth's position kept from the last request that computed it.
  const EarthCache& earth_cache() const { return earth_cache_; }

 private:
  EphemerisStatus read_earth_and_body(double tjd, bool heliocentric, Body body, Accuracy accuracy,
                                      EarthAndBody& out, bool defer_asked);

  ChebyshevPath path_;
  const EphemerisTables* tables_;
  EphemerisSpan span_;                       // tables_->span
  std::shared_ptr<const LaneSeries> lanes_;  // built from tables_, shared by copies
  double sub_half_;    // half the length of a sub-interval of the segmented series, days
  double sub_length_;  // the length of a sub-interval, days
  EarthCache earth_cache_;
  DeferredSeries deferred_;  // the state of the pending velocity lent out, if any
};

}  // namespace zenv87
