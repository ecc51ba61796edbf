// Cost of one solar_system_ephemeris call per body, at full (1) and reduced (2) accuracy, of
// one earth_and_body call, and of the Chebyshev sum alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ephemeris/ephemeris.h"
#include "ephemeris/ephemeris_tables.h"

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
  Ephemeris ephemeris;
  double tjd = 2446779.5;
  for (auto _ : state) {
    const EphemerisResult<BodyState> read =
        ephemeris.solar_system_ephemeris(tjd, body, origin, accuracy_mode);
    benchmark::DoNotOptimize(read);
    tjd += 0.37;
    if (tjd > 2447179.5) tjd -= 400.0;
  }
}

// The Earth requested again for the same date, as the place computations do.
void BM_SolarSystemEphemerisEarthCached(benchmark::State& state) {
  const Accuracy accuracy_mode = accuracy_numbered(state.range(0));
  Ephemeris ephemeris;
  for (auto _ : state) {
    const EphemerisResult<BodyState> read =
        ephemeris.solar_system_ephemeris(2446979.5, Body::earth, Origin::barycentre, accuracy_mode);
    benchmark::DoNotOptimize(read);
  }
}

// Each read waits for the one before, as the reads of the light-time iteration do: the date
// takes on the last result times zero (which leaves it as it is), so this is the latency of a
// read, not the throughput of independent ones.
void BM_SolarSystemEphemerisChained(benchmark::State& state) {
  const Body body = Object::from_number(static_cast<std::int16_t>(state.range(0))).body();
  const Accuracy accuracy_mode = accuracy_numbered(state.range(1));
  Ephemeris ephemeris;
  Vector3 pos{};
  double tjd = 2446779.5;
  for (auto _ : state) {
    pos = ephemeris
              .solar_system_ephemeris(tjd + pos[0] * 0.0, body, Origin::barycentre, accuracy_mode)
              .value.position;
    tjd += 0.37;
    if (tjd > 2447179.5) tjd -= 400.0;
  }
  benchmark::DoNotOptimize(pos);
}

// The Earth's state and a body's position as a place reduction reads them (the heliocentric
// Earth at full accuracy only), a new date each call.
void BM_EarthAndBody(benchmark::State& state) {
  const Body body = Object::from_number(static_cast<std::int16_t>(state.range(0))).body();
  const Accuracy accuracy_mode = accuracy_numbered(state.range(1));
  Ephemeris ephemeris;
  double tjd = 2446779.5;
  for (auto _ : state) {
    const EphemerisResult<EarthAndBody> read =
        ephemeris.earth_and_body(tjd, accuracy_mode == Accuracy::full, body, accuracy_mode);
    benchmark::DoNotOptimize(read);
    tjd += 0.37;
    if (tjd > 2447179.5) tjd -= 400.0;
  }
}

// One component of the Earth's velocity series, `n` terms, each sum waiting for the one before:
// the latency of the recurrence alone.
void BM_ChebyshevSum(benchmark::State& state) {
  const auto n = static_cast<std::int16_t>(state.range(0));
  const std::vector<double> c(earth_velocity_series.coefficients.begin(),
                              earth_velocity_series.coefficients.begin() + n);
  double s = -0.7;
  double sum = 0.0;
  for (auto _ : state) {
    sum = chebyshev_sum(c.data(), n, s + sum * 0.0);
    s = s > 0.9 ? -0.9 : s + 0.001;
  }
  benchmark::DoNotOptimize(sum);
}

BENCHMARK(BM_SolarSystemEphemeris)
    ->ArgNames({"body", "mode", "origin"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 10, 1), {1, 2}, {0}})
    ->Args({3, 1, 1})
    ->Args({3, 2, 1})
    ->Args({10, 1, 1})
    ->Args({10, 2, 1});
BENCHMARK(BM_SolarSystemEphemerisEarthCached)->ArgName("mode")->Arg(1)->Arg(2);
BENCHMARK(BM_SolarSystemEphemerisChained)
    ->ArgNames({"body", "mode"})
    ->ArgsProduct({{0, 4, 5, 10}, {1, 2}});
BENCHMARK(BM_EarthAndBody)->ArgNames({"body", "mode"})->ArgsProduct({{0, 4, 5, 10}, {1, 2}});
BENCHMARK(BM_ChebyshevSum)->ArgName("terms")->Arg(24)->Arg(50)->Arg(80)->Arg(120);

}  // namespace
}  // namespace zenv87
