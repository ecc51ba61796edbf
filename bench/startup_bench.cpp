// Start-up of the almanac: build the run's state, show the banner and menu, read QUIT.
#include <benchmark/benchmark.h>

#include <sstream>

#include "main/commands.h"

namespace {

void BM_StartShowMenuAndQuit(benchmark::State& state) {
  for (auto _ : state) {
    std::istringstream in("Q\n");
    std::ostringstream out;
    zenv87::Console console(in, out);
    zenv87::Almanac almanac(console);
    zenv87::main_menu(almanac);
    benchmark::DoNotOptimize(out.str().size());
  }
}
BENCHMARK(BM_StartShowMenuAndQuit);

}  // namespace
