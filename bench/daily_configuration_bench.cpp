// Cost of one Daily configuration table without the screen: the places and discs of the Sun,
// the Moon and the seven planets for a new instant on every iteration, and their order.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "main/almanac.h"
#include "main/daily_configuration.h"
#include "tests/reduced_almanac.h"

namespace zenv87 {
namespace {

void BM_DailyConfiguration(benchmark::State& state) {
  testing_support::ReducedAccuracyAlmanac reduced;
  Almanac& almanac = reduced.almanac;
  std::array<ConfigurationEntry, kConfigurationObjects> entries;
  double t = 2446796.5;
  for (auto _ : state) {
    t += 1.37;  // a new Earth state and new matrices every time
    if (t > 2447170.0) t = 2446796.5;
    const bool computed = configuration_entries(almanac, t, entries);
    std::array<double, kConfigurationObjects> elongation{};
    for (std::size_t i = 0; i < entries.size(); ++i) elongation[i] = entries[i].relative.elongation;
    benchmark::DoNotOptimize(computed);
    benchmark::DoNotOptimize(order_west_to_east(elongation));
  }
}
BENCHMARK(BM_DailyConfiguration);

}  // namespace
}  // namespace zenv87
