// The places, nutation angles and ephemeris reads of a fixed sequence over the whole span, at
// both accuracies, against the values recorded before the evaluation was made faster: every one
// must be the same to the last bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "tests/place_reference_values.h"
#include "tests/place_sequence.h"

namespace zenv87::place_sequence {
namespace {

TEST(PlaceReference, EveryValueIsTheRecordedOneToTheLastBit) {
  std::size_t k = 0;
  int mismatches = 0;
  run([&](const Values& v) {
    ASSERT_LT(k, std::size(kRecorded)) << "more cases than were recorded";
    const Recorded& r = kRecorded[k];
    EXPECT_EQ(v.status, r.status) << "case " << k << " (" << v.what << ")";
    for (std::size_t i = 0; i < v.value.size(); ++i) {
      if (std::bit_cast<std::uint64_t>(v.value[i]) != std::bit_cast<std::uint64_t>(r.value[i]) &&
          ++mismatches <= 20) {
        ADD_FAILURE() << "case " << k << " (" << v.what << ") value " << i << ": " << std::hexfloat
                      << v.value[i] << " recorded " << r.value[i];
      }
    }
    ++k;
  });
  EXPECT_EQ(k, std::size(kRecorded)) << "fewer cases than were recorded";
  EXPECT_EQ(mismatches, 0);
}

// The sequence reaches the cases it is meant to: refusals at the start of the span (an outer
// planet's light-time reaching before it) as well as served places, and stars with a parallax.
TEST(PlaceReference, SequenceCoversRefusalsAndServedPlaces) {
  int refused = 0;
  int served = 0;
  run([&](const Values& v) { (v.status == 0 ? served : refused) += 1; });
  EXPECT_GT(refused, 0);
  EXPECT_GT(served, 2000);
}

}  // namespace
}  // namespace zenv87::place_sequence
