// The reduction of a longitude into -180 .. +180 by whole turns.
#include "math/longitude.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace zenv87 {
namespace {

TEST(ReducedLongitude, AnyNumberOfTurns) {
  struct Case {
    double longitude, reduced;
  };
  for (const Case& c :
       {Case{1e5, -80.0}, Case{-1e5, 80.0}, Case{540.5, -179.5}, Case{-181.0, 179.0},
        Case{360.0, 0.0}, Case{720.0, 0.0}, Case{7200.25, 0.25}, Case{-7199.75, 0.25},
        Case{900.0, 180.0}, Case{-900.0, -180.0}, Case{1e308, -64.0}, Case{-1e308, 64.0}}) {
    EXPECT_EQ(reduced_longitude(c.longitude), c.reduced) << c.longitude;
  }
}

// Within one turn of the range the reduction is, to the bit, subtracting 360 once above 180 and
// then adding 360 once below -180; 180 and -180 themselves stay.
TEST(ReducedLongitude, WithinOneTurnOfTheRangeItIsTheOneTurnCorrection) {
  const auto one_turn = [](double longitude) {
    if (longitude > 180.0) longitude -= 360.0;
    if (longitude < -180.0) longitude += 360.0;
    return longitude;
  };
  const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
  int compared = 0;
  const auto check = [&](double x) {
    const double reduced = reduced_longitude(x);
    EXPECT_LE(std::fabs(reduced), 180.0) << x;
    if (std::fabs(one_turn(x)) > 180.0) return;  // beyond one turn: the correction falls short
    EXPECT_EQ(bits(reduced), bits(one_turn(x))) << x;
    ++compared;
  };
  for (double edge : {-540.0, -360.0, -180.0, 0.0, 180.0, 360.0, 540.0}) {
    double above = edge;
    double below = edge;
    for (int k = 0; k < 64; ++k) {
      check(above);
      check(below);
      above = std::nextafter(above, 1e9);
      below = std::nextafter(below, -1e9);
    }
  }
  for (double x = -540.0; x <= 540.0; x += 0.0137) check(x);
  EXPECT_GT(compared, 78000);
  EXPECT_EQ(bits(reduced_longitude(-0.0)), bits(-0.0));
}

}  // namespace
}  // namespace zenv87
