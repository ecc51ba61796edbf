// The Earth's velocity left part-way by an ephemeris read, and the rule for its use.
//
// The velocity's series is the longest of a place's reads, and its recurrence is bound by the
// latency of each step. A read that defers it (Ephemeris::earth_and_body_velocity_deferred)
// returns a PendingVelocity beside its positions, and the velocity is summed by the steps of
// work that has spare issue slots while it runs:
//
//   1. The pending velocity belongs to the caller of the read, and one ephemeris lends one at a
//      time (its series's state stays in the ephemeris, so that passing it on copies nothing).
//   2. Until it is finished, other work may take steps of it: the ephemeris reads that are
//      given it (beside their own series) and the nutation series (nutation_angles). However
//      the steps are split, the sum is chebyshev_sum's to the last bit.
//   3. finish() gives the velocity, the very value of Ephemeris::earth_and_body, and must be
//      called exactly once before the velocity is used; abandon() gives it up instead, when the
//      work that wanted it was refused. A pending velocity dropped without either, or a second
//      one asked of the ephemeris before the first is done with, is a fault that a debug build
//      stops at (an assertion).
#pragma once

#include <array>
#include <cassert>
#include <cstring>

#include "math/vector3.h"

namespace zenv87 {

// One step of the Chebyshev recurrence (Clenshaw's) on values or vectors of lanes, each lane by
// itself: b3 = b2, b2 = b1, then b1 = (two_s b2 - b3) + c.
template <typename V>
[[gnu::always_inline]] inline void chebyshev_step(const V& two_s, V& b1, V& b2, V& b3, const V& c) {
  b3 = b2;
  b2 = b1;
  b1 = two_s * b2 - b3 + c;
}

// Three such steps with coefficients c0, c1, c2, without the register moves: each new b1 is
// written where the b3 it no longer needs was, so that b1, b2, b3 are held by b3, b1, b2 after
// one step, by b2, b3, b1 after two, and by b1, b2, b3 again after three. The operations are
// those of the single steps, in their order.
template <typename V>
[[gnu::always_inline]] inline void chebyshev_three_steps(const V& two_s, V& b1, V& b2, V& b3,
                                                         const V& c0, const V& c1, const V& c2) {
  b3 = two_s * b1 - b2 + c0;
  b2 = two_s * b3 - b1 + c1;
  b1 = two_s * b2 - b3 + c2;
}

// The recurrence of the velocity's three components part-way through its terms, or the
// velocity summed already. Term j (from 1) is kept as 32 bytes at terms + 32 (j - 1): its x, y
// and z coefficients and a zero, as doubles.
struct DeferredSeries {
  const void* terms = nullptr;  // its first term, as the ephemeris keeps them
  int steps_left = 0;           // terms j = steps_left .. 1 still to be stepped
  double two_s = 0.0;
  std::array<double, 4> b1{}, b2{}, b3{};  // lanes x, y, z and a zero
  bool summed = false;                     // summed already (no series carried): `value`
  Vector3 value{};
  bool lent = false;  // a PendingVelocity holds it
};

// Takes up to `steps` more steps of the series (fewer when it has fewer left), three at a time
// where it can. Each lane does chebyshev_sum's operations on its own component, in its order, so
// that the sum is that routine's to the last bit however the steps are split. Inline, for
// callers that step it between operations of their own: the vector operations compile to the
// caller's instruction set, lane by lane the same IEEE double operations.
[[gnu::always_inline]] inline void step_deferred_series(DeferredSeries& d, int steps) {
  using Lanes = double __attribute__((vector_size(32)));
  Lanes b1;
  Lanes b2;
  Lanes b3;
  std::memcpy(&b1, d.b1.data(), sizeof b1);
  std::memcpy(&b2, d.b2.data(), sizeof b2);
  std::memcpy(&b3, d.b3.data(), sizeof b3);
  const Lanes two_s = {d.two_s, d.two_s, d.two_s, d.two_s};
  const auto* terms = static_cast<const unsigned char*>(d.terms);
  int j = d.steps_left;
  const int stop = j > steps ? j - steps : 0;
  for (; j - 2 > stop; j -= 3) {
    Lanes c0;
    Lanes c1;
    Lanes c2;
    std::memcpy(&c0, terms + sizeof c0 * static_cast<unsigned>(j - 1), sizeof c0);
    std::memcpy(&c1, terms + sizeof c1 * static_cast<unsigned>(j - 2), sizeof c1);
    std::memcpy(&c2, terms + sizeof c2 * static_cast<unsigned>(j - 3), sizeof c2);
    chebyshev_three_steps(two_s, b1, b2, b3, c0, c1, c2);
  }
  for (; j > stop; --j) {
    Lanes c;
    std::memcpy(&c, terms + sizeof c * static_cast<unsigned>(j - 1), sizeof c);
    chebyshev_step(two_s, b1, b2, b3, c);
  }
  d.steps_left = j;
  std::memcpy(d.b1.data(), &b1, sizeof b1);
  std::memcpy(d.b2.data(), &b2, sizeof b2);
  std::memcpy(d.b3.data(), &b3, sizeof b3);
}

// The Earth's barycentric velocity (AU/day) of one deferring read, to be finished once (see the
// rule above). Movable, not copyable: a move hands the duty to finish it on, and leaves nothing
// pending behind.
class [[nodiscard]] PendingVelocity {
 public:
  PendingVelocity() = default;  // nothing pending
  // The ephemeris's series `series`, lent to the new pending velocity.
  explicit PendingVelocity(DeferredSeries& series) : series_(&series) {
    assert(!series.lent && "a second pending velocity before the first was finished");
    series.lent = true;
  }

  PendingVelocity(PendingVelocity&& other) noexcept : series_(other.series_) {
    other.series_ = nullptr;
  }
  PendingVelocity& operator=(PendingVelocity&& other) noexcept {
    if (this != &other) {
      assert(series_ == nullptr && "a pending velocity replaced before it was finished");
      series_ = other.series_;
      other.series_ = nullptr;
    }
    return *this;
  }
  PendingVelocity(const PendingVelocity&) = delete;
  PendingVelocity& operator=(const PendingVelocity&) = delete;
  ~PendingVelocity() {
    assert(series_ == nullptr && "a pending velocity dropped before it was finished");
  }

  // Whether it holds a velocity to finish (or abandon).
  bool is_pending() const { return series_ != nullptr; }

  // The series while it has steps left, for work that steps it on; else null.
  DeferredSeries* unfinished() {
    return series_ == nullptr || series_->summed || series_->steps_left == 0 ? nullptr : series_;
  }

  // Takes up to `steps` more steps of the series (step_deferred_series).
  [[gnu::always_inline]] void step(int steps) {
    if (DeferredSeries* rest = unfinished(); rest != nullptr) step_deferred_series(*rest, steps);
  }

  // The velocity: the steps left, then each component's sum (the operations of chebyshev_sum,
  // in its order). Once only.
  [[nodiscard]] Vector3 finish();

  // Gives the velocity up unused.
  void abandon() { release(); }

 private:
  void release() {
    if (series_ != nullptr) series_->lent = false;
    series_ = nullptr;
  }

  DeferredSeries* series_ = nullptr;  // the ephemeris's, while pending
};

}  // namespace zenv87
