// Timing of the Earth-orientation routines: the nutation series in both accuracies and the
// sidereal time (apparent and mean), each call at a new instant so that nothing is reused.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "astrometry/nutation.h"
#include "astrometry/refraction.h"
#include "astrometry/sidereal_time.h"
#include "math/astronomical_constants.h"

namespace {

// A day later at each call, over the 400 days of the ephemeris (the instants a run uses).
void nutation_in_mode(benchmark::State& state, zenv87::Accuracy accuracy_mode) {
  double day = 0.0;
  for (auto _ : state) {
    const double t = (2446796.5 + day - zenv87::kJ2000) / zenv87::kDaysPerCentury;
    const zenv87::NutationAngles angles = zenv87::nutation_angles(t, accuracy_mode);
    benchmark::DoNotOptimize(angles);
    day += 1.0;
    if (day >= 400.0) day = 0.0;
  }
}

void BM_NutationFull(benchmark::State& state) { nutation_in_mode(state, zenv87::Accuracy::full); }
void BM_NutationReduced(benchmark::State& state) {
  nutation_in_mode(state, zenv87::Accuracy::reduced);
}

void sidereal_of_kind(benchmark::State& state, zenv87::SiderealKind kind) {
  double fraction = 0.0;
  for (auto _ : state) {
    const double gst = zenv87::sidereal_time(2446796.0, fraction, kind, zenv87::Accuracy::full);
    benchmark::DoNotOptimize(gst);
    fraction += 0.001;
    if (fraction >= 400.0) fraction = 0.0;
  }
}

void BM_SiderealTimeApparent(benchmark::State& state) {
  sidereal_of_kind(state, zenv87::SiderealKind::apparent);
}
void BM_SiderealTimeMean(benchmark::State& state) {
  sidereal_of_kind(state, zenv87::SiderealKind::mean);
}

void BM_Refraction(benchmark::State& state) {
  double alt = -5.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zenv87::refraction(alt));
    alt += 0.01;
    if (alt > 90.0) alt = -5.0;
  }
}

BENCHMARK(BM_NutationFull);
BENCHMARK(BM_NutationReduced);
BENCHMARK(BM_SiderealTimeApparent);
BENCHMARK(BM_SiderealTimeMean);
BENCHMARK(BM_Refraction);

}  // namespace
