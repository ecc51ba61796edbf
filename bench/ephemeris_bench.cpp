// Cost of one solar_system_ephemeris call per body, at full (1) and reduced (2) accuracy.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "ephemeris/ephemeris.h"

namespace zenv87 {
namespace {

// The benchmark argument "mode": 1 full accuracy, 2 reduced.
Accuracy accuracy_numbered(std::int64_t mode) {
  return mode == 1 ? Accuracy::full : Accuracy::reduced;
}

// Arguments: body (0 Sun ... 10 Moon), accuracy mode, origin. The date moves on at every call,
// so the Earth is never taken from its cache.
void BM_SolarSystemEphemeris(benchmark::State& state) {
  const Body body = Object::from_number(static_cast<std::int16_t>(state.range(0))).body();
  const Accuracy accuracy_mode = accuracy_numbered(state.range(1));
  const Origin origin = state.range(2) == 0 ? Origin::barycentre : Origin::heliocentre;
  Ephemeris ephemeris(accuracy_mode);
  Vector3 pos{};
  Vector3 vel{};
  double tjd = 2446779.5;
  for (auto _ : state) {
    ephemeris.solar_system_ephemeris(tjd, body, origin, pos, vel);
    benchmark::DoNotOptimize(pos);
    benchmark::DoNotOptimize(vel);
    tjd += 0.37;
    if (tjd > 2447179.5) tjd -= 400.0;
  }
}

// The Earth requested again for the same date, as the place computations do.
void BM_SolarSystemEphemerisEarthCached(benchmark::State& state) {
  const Accuracy accuracy_mode = accuracy_numbered(state.range(0));
  Ephemeris ephemeris(accuracy_mode);
  Vector3 pos{};
  Vector3 vel{};
  for (auto _ : state) {
    ephemeris.solar_system_ephemeris(2446979.5, Body::earth, Origin::barycentre, pos, vel);
    benchmark::DoNotOptimize(pos);
    benchmark::DoNotOptimize(vel);
  }
}

BENCHMARK(BM_SolarSystemEphemeris)
    ->ArgNames({"body", "mode", "origin"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {1, 2}, {0}})
    ->Args({3, 1, 1})
    ->Args({3, 2, 1})
    ->Args({10, 1, 1})
    ->Args({10, 2, 1});
BENCHMARK(BM_SolarSystemEphemerisEarthCached)->ArgName("mode")->Arg(1)->Arg(2);

}  // namespace
}  // namespace zenv87
