// Cost of one physical ephemeris at reduced accuracy (as the Physical ephemeris and Daily
// configuration commands run it), a new date on every call: each call rebuilds the precession
// and nutation matrices, as in a table of days.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "main/almanac.h"
#include "physical/physical_ephemeris.h"
#include "tests/reduced_almanac.h"

namespace zenv87 {
namespace {

void physical(benchmark::State& state, Body body) {
  testing_support::ReducedAccuracyAlmanac reduced;
  Almanac& almanac = reduced.almanac;
  double t = 2446796.5;
  for (auto _ : state) {
    t += 1.37;
    if (t > 2447170.0) t = 2446796.5;
    const EphemerisResult<PhysicalReading> result =
        physical_ephemeris(almanac.ephemeris, almanac.places, t, body, Accuracy::reduced);
    benchmark::DoNotOptimize(result);
  }
}

BENCHMARK_CAPTURE(physical, mars, Body::mars);
BENCHMARK_CAPTURE(physical, saturn, Body::saturn);
BENCHMARK_CAPTURE(physical, moon, Body::moon);

}  // namespace
}  // namespace zenv87
