// Start-up of the almanac: build the run's state, show the banner and menu, read QUIT.
#include <benchmark/benchmark.h>

#include <optional>
#include <sstream>

#include "main/commands.h"
#include "main/edition.h"

namespace {

void start(benchmark::State& state, int year) {
  for (auto _ : state) {
    std::istringstream in("Q\n");
    std::ostringstream out;
    zenv87::Console console(in, out);
    const std::optional<zenv87::Edition> edition = zenv87::edition_of_year(year);
    zenv87::Almanac almanac(console, *edition);
    zenv87::main_menu(almanac);
    benchmark::DoNotOptimize(out.str().size());
  }
}

void BM_StartShowMenuAndQuit(benchmark::State& state) { start(state, 1987); }
// The same for another edition: its edition value and tables picked, its ephemeris built.
void BM_StartShowMenuAndQuit_2027(benchmark::State& state) { start(state, 2027); }
BENCHMARK(BM_StartShowMenuAndQuit);
BENCHMARK(BM_StartShowMenuAndQuit_2027);

}  // namespace
