// Object identification: a name that no object has, so that every block of the catalog is read
// and searched.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "catalog/catalog.h"
#include "console/console.h"

namespace zenv87 {
namespace {

void identify_missing_name(benchmark::State& state, const char* file, std::int16_t number) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  Catalog catalog;
  if (file != nullptr && !open_catalog(catalog, console, file, number)) {
    state.SkipWithError("catalog file not found");
    return;
  }
  Object object;
  std::string name;
  for (auto _ : state) {
    identify_object(catalog, console, "NOSUCH  ", object, name);
    benchmark::DoNotOptimize(object);
  }
  state.counters["records"] = catalog.store.last_number - catalog.store.first_number + 1;
}

// The 3414 ICRF2 radio sources: 18 blocks of 200 read from the file per search.
void BM_IdentifyObjectNotFoundRadioCatalog(benchmark::State& state) {
  identify_missing_name(state, "RADIO1.CAT", 3);
}
BENCHMARK(BM_IdentifyObjectNotFoundRadioCatalog)->Unit(benchmark::kMicrosecond);

// The built-in catalog: one block, already in memory.
void BM_IdentifyObjectNotFoundBuiltinCatalog(benchmark::State& state) {
  identify_missing_name(state, nullptr, 1);
}
BENCHMARK(BM_IdentifyObjectNotFoundBuiltinCatalog)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zenv87
