// Cost of one geocentric apparent (or astrometric) place, a new date on every call (so the Earth
// state and the precession and nutation matrices are rebuilt as often as they would be in a table
// of days).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "astrometry/place.h"
#include "catalog/catalog_store.h"
#include "ephemeris/ephemeris.h"
#include "main/edition.h"
#include "tests/sirius.h"

namespace zenv87 {
namespace {

// The places of the edition of `year`, from its January 1 to 9 days before the end of its span.
void place(benchmark::State& state, Object object, Accuracy mode,
           PlaceKind kind = PlaceKind::apparent, int year = kBuiltInEditionYear) {
  const EphemerisTables& tables = *edition_of_year(year)->tables;
  Ephemeris ephemeris(tables);
  CatalogStore catalog;
  testing_support::put_sirius(catalog);  // slot 18
  PlaceComputer places(ephemeris, catalog);

  const double first = tables.span.first_date + 17.0;  // 1987: 2446796.5
  const double last = tables.span.last_date - 9.5;     // 1987: 2447170.0
  double t = first;
  bool refused = false;
  for (auto _ : state) {
    // 1.37 days apart: every call a new Earth state, and beyond the 1-day reuse of the
    // matrices at reduced accuracy.
    t += 1.37;
    if (t > last) t = first;
    const EphemerisResult<Place> place = places.compute_place(t, kind, object, mode);
    refused = refused || !place.ok();
    benchmark::DoNotOptimize(place.value.right_ascension);
    benchmark::DoNotOptimize(place.value.declination);
  }
  if (refused) state.SkipWithError("place refused");
}

constexpr Accuracy kFull = Accuracy::full;
constexpr Accuracy kReduced = Accuracy::reduced;
using testing_support::kSirius;

void BM_ApparentPlace_Mars_Full(benchmark::State& s) { place(s, Body::mars, kFull); }
void BM_ApparentPlace_Mars_Reduced(benchmark::State& s) { place(s, Body::mars, kReduced); }
void BM_ApparentPlace_Moon_Full(benchmark::State& s) { place(s, Body::moon, kFull); }
void BM_ApparentPlace_Moon_Reduced(benchmark::State& s) { place(s, Body::moon, kReduced); }
void BM_ApparentPlace_Sirius_Full(benchmark::State& s) { place(s, kSirius, kFull); }
void BM_ApparentPlace_Sirius_Reduced(benchmark::State& s) { place(s, kSirius, kReduced); }
constexpr PlaceKind kAstrometric = PlaceKind::astrometric;
// The same places in another edition's span, from its own tables.
void BM_ApparentPlace_Mars_Full_2027(benchmark::State& s) {
  place(s, Body::mars, kFull, PlaceKind::apparent, 2027);
}
void BM_ApparentPlace_Moon_Full_2027(benchmark::State& s) {
  place(s, Body::moon, kFull, PlaceKind::apparent, 2027);
}
void BM_ApparentPlace_Sirius_Full_2027(benchmark::State& s) {
  place(s, kSirius, kFull, PlaceKind::apparent, 2027);
}
void BM_AstrometricPlace_Mars_Full(benchmark::State& s) {
  place(s, Body::mars, kFull, kAstrometric);
}
void BM_AstrometricPlace_Moon_Full(benchmark::State& s) {
  place(s, Body::moon, kFull, kAstrometric);
}

BENCHMARK(BM_ApparentPlace_Mars_Full);
BENCHMARK(BM_ApparentPlace_Mars_Reduced);
BENCHMARK(BM_ApparentPlace_Moon_Full);
BENCHMARK(BM_ApparentPlace_Moon_Reduced);
BENCHMARK(BM_ApparentPlace_Sirius_Full);
BENCHMARK(BM_ApparentPlace_Sirius_Reduced);
BENCHMARK(BM_AstrometricPlace_Mars_Full);
BENCHMARK(BM_AstrometricPlace_Moon_Full);
BENCHMARK(BM_ApparentPlace_Mars_Full_2027);
BENCHMARK(BM_ApparentPlace_Moon_Full_2027);
BENCHMARK(BM_ApparentPlace_Sirius_Full_2027);

}  // namespace
}  // namespace zenv87
