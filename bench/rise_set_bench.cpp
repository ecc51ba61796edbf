// Cost of one day of the rise, set and transit search at reduced accuracy, as the rise and set
// table runs it: a fresh table every 360 days keeps the days inside the ephemeris span.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "astrometry/rise_set.h"
#include "main/almanac.h"
#include "tests/reduced_almanac.h"

namespace zenv87 {
namespace {

void rise_set_step(benchmark::State& state, Object object) {
  testing_support::ReducedAccuracyAlmanac reduced;
  Almanac& almanac = reduced.almanac;
  const double start = 2446796.5;  // 1987 January 1
  const RiseSetSetup setup = rise_set_setup(object, -90.0, 40.0);
  RiseSetState search = fresh_rise_set_state(start, setup);
  for (auto _ : state) {
    if (search.day >= 360) search = fresh_rise_set_state(start, setup);
    const RiseSetResult r = rise_set_day(almanac.places, Accuracy::reduced, setup, search);
    if (!r.ok()) state.SkipWithError("place refused");
    benchmark::DoNotOptimize(r);
  }
}

void BM_RiseSetDay_Sun(benchmark::State& s) { rise_set_step(s, Body::sun); }
void BM_RiseSetDay_Moon(benchmark::State& s) { rise_set_step(s, Body::moon); }
// Sirius is slot 18 of the built-in catalog.
void BM_RiseSetDay_Sirius(benchmark::State& s) { rise_set_step(s, Object::star(18)); }

BENCHMARK(BM_RiseSetDay_Sun);
BENCHMARK(BM_RiseSetDay_Moon);
BENCHMARK(BM_RiseSetDay_Sirius);

}  // namespace
}  // namespace zenv87
