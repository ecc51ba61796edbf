// Cost of one solar_system_ephemeris call per body, at full (1) and reduced (2) accuracy.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>

#include "console/console.h"
#include "ephemeris/ephemeris.h"

namespace zenv87 {
namespace {

// Arguments: body (0 Sun ... 10 Moon), accuracy mode, origin. The date moves on at every call,
// so the Earth is never taken from its cache.
void BM_SolarSystemEphemeris(benchmark::State& state) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  const auto body = static_cast<std::int16_t>(state.range(0));
  const auto accuracy_mode = static_cast<std::int16_t>(state.range(1));
  const auto origin = static_cast<std::int16_t>(state.range(2));
  Ephemeris ephemeris(console, accuracy_mode);
  Vector3 pos{};
  Vector3 vel{};
  std::int16_t ierr = 0;
  double tjd = 2446779.5;
  for (auto _ : state) {
    ephemeris.solar_system_ephemeris(tjd, body, origin, pos, vel, ierr);
    benchmark::DoNotOptimize(pos);
    benchmark::DoNotOptimize(vel);
    tjd += 0.37;
    if (tjd > 2447179.5) tjd -= 400.0;
  }
}

// The Earth requested again for the same date, as the place computations do.
void BM_SolarSystemEphemerisEarthCached(benchmark::State& state) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  const auto accuracy_mode = static_cast<std::int16_t>(state.range(0));
  Ephemeris ephemeris(console, accuracy_mode);
  Vector3 pos{};
  Vector3 vel{};
  std::int16_t ierr = 0;
  for (auto _ : state) {
    ephemeris.solar_system_ephemeris(2446979.5, 3, 0, pos, vel, ierr);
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
