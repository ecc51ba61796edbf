// Cost of one geocentric apparent place, a new date on every call (so the Earth state and the
// precession and nutation matrices are rebuilt as often as they would be in a table of days).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>

#include "astrometry/place.h"
#include "catalog/catalog_store.h"
#include "console/console.h"
#include "ephemeris/ephemeris.h"
#include "tests/sirius.h"

namespace zenv87 {
namespace {

void apparent_place(benchmark::State& state, std::int16_t object, std::int16_t mode) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  std::int16_t accuracy_mode = mode;
  Ephemeris ephemeris(console, accuracy_mode);
  CatalogStore catalog;
  testing_support::put_sirius(catalog);  // slot 18
  PlaceComputer places(ephemeris, catalog, accuracy_mode);

  double t = 2446796.5;
  double ra = 0.0, dec = 0.0, distance = 0.0, hp = 0.0, sd = 0.0, magnitude = 0.0;
  std::int16_t failure = 0;
  for (auto _ : state) {
    // 1.37 days apart: every call a new Earth state, and beyond the 1-day reuse of the
    // matrices at reduced accuracy.
    t += 1.37;
    if (t > 2447170.0) t = 2446796.5;
    places.compute_place(t, 1, object, ra, dec, distance, hp, sd, magnitude, failure);
    benchmark::DoNotOptimize(ra);
    benchmark::DoNotOptimize(dec);
  }
  if (failure != 0) state.SkipWithError("place refused");
}

void BM_ApparentPlace_Mars_Full(benchmark::State& s) { apparent_place(s, 4, 1); }
void BM_ApparentPlace_Mars_Reduced(benchmark::State& s) { apparent_place(s, 4, 2); }
void BM_ApparentPlace_Moon_Full(benchmark::State& s) { apparent_place(s, 10, 1); }
void BM_ApparentPlace_Moon_Reduced(benchmark::State& s) { apparent_place(s, 10, 2); }
void BM_ApparentPlace_Sirius_Full(benchmark::State& s) { apparent_place(s, -18, 1); }
void BM_ApparentPlace_Sirius_Reduced(benchmark::State& s) { apparent_place(s, -18, 2); }

BENCHMARK(BM_ApparentPlace_Mars_Full);
BENCHMARK(BM_ApparentPlace_Mars_Reduced);
BENCHMARK(BM_ApparentPlace_Moon_Full);
BENCHMARK(BM_ApparentPlace_Moon_Reduced);
BENCHMARK(BM_ApparentPlace_Sirius_Full);
BENCHMARK(BM_ApparentPlace_Sirius_Reduced);

}  // namespace
}  // namespace zenv87
