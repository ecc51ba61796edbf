// A Chebyshev series left part-way by an ephemeris read, to be stepped on by code that has spare
// issue slots while it runs.
#pragma once

#include <array>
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

// The Earth's velocity series of a read that left it to be summed later: the recurrence of each
// component part-way through its terms. Term j (from 1) is kept as 32 bytes at
// terms + 32 (j - 1): its x, y and z coefficients and a zero, as doubles.
struct DeferredSeries {
  const void* terms = nullptr;  // its first term, as the ephemeris keeps them
  int steps_left = 0;           // terms j = steps_left .. 1 still to be stepped
  double two_s = 0.0;
  std::array<double, 4> b1{}, b2{}, b3{};  // lanes x, y, z and a zero
  bool summed = false;                     // summed already (no series carried): `value`
  Vector3 value{};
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

}  // namespace zenv87
