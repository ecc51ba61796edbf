// Cost of a whole-sky navigation table: the 63 navigation objects reduced for a new instant on
// every iteration, without the screen.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "astrometry/navigation.h"
#include "main/almanac.h"
#include "tests/reduced_almanac.h"

namespace zenv87 {
namespace {

void BM_NavigationWholeSky(benchmark::State& state) {
  testing_support::ReducedAccuracyAlmanac reduced;
  Almanac& almanac = reduced.almanac;
  const AssumedPosition position{-100.0, 40.0};

  double jd = 2446796.5;
  for (auto _ : state) {
    jd += 1.37;  // a new Earth state and new matrices every time
    if (jd > 2447170.0) jd = 2446796.5;
    const NavigationInstant instant = navigation_instant(jd, 55.7, Accuracy::reduced);
    for (const NavigationObject& object : NavigationObjects) {
      const EphemerisResult<NavigationData> data =
          navigation_data(almanac.places, instant, object.object, position, Accuracy::reduced);
      benchmark::DoNotOptimize(data);
    }
  }
}
BENCHMARK(BM_NavigationWholeSky);

}  // namespace
}  // namespace zenv87
