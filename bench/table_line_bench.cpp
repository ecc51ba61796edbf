// Cost of one table line end to end: the command's computation, its text forms, the record
// through the console and its UTF-8 text into the buffered screen output (written to
// /dev/null). Each iteration runs a whole table of 3000 lines from a script; the "per_line"
// figure is the time of one line. The _Csv variant also writes each line as a CSV row, as
// --csv does, into a file of a temporary folder: its difference from the plain one is the cost
// of the rows.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include "console/terminal.h"
#include "main/commands.h"
#include "main/csv_tables.h"
#include "main/edition.h"

namespace zenv87 {
namespace {

constexpr int kLinesPerPage = 75;
constexpr int kPages = 40;

// The answers that start the table, then Continue for every further page, then QUIT.
std::string script(const std::string& start) {
  std::string text = start;
  for (int page = 1; page < kPages; ++page) text += "C\n";
  return text + "Q\n";
}

enum class Rows { screen_only, csv_too };

void run_table(benchmark::State& state, const std::string& start, Rows rows = Rows::screen_only,
               const Edition& edition = built_in_edition()) {
  const std::string answers = script(start);
  const int fd = ::open("/dev/null", O_WRONLY);
  char folder[] = "/tmp/zenv87_bench_XXXXXX";
  if (rows == Rows::csv_too && ::mkdtemp(folder) == nullptr) std::abort();
  for (auto _ : state) {
    ScreenOutput screen(fd);
    std::ostream out(&screen);
    std::istringstream in(answers);
    Console console(in, out);
    Almanac almanac(console, edition);
    std::optional<CsvTables> csv;  // takes the folder again: the file before is removed
    if (rows == Rows::csv_too) almanac.csv = &csv.emplace(folder);
    main_menu(almanac);
    if (csv) csv->end_table();
    out.flush();
  }
  ::close(fd);
  if (rows == Rows::csv_too) std::filesystem::remove_all(folder);
  state.counters["per_line"] =
      benchmark::Counter(kLinesPerPage * kPages, benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_SiderealLine(benchmark::State& state) {
  run_table(state, "3\n870101\n0.001\n" + std::to_string(kLinesPerPage) + "\n10\n");
}
void BM_PositionLine_Mars(benchmark::State& state) {
  run_table(state, "1\nA\nMars\n870101\n0.001\n" + std::to_string(kLinesPerPage) + "\n");
}
void BM_PositionLine_Moon(benchmark::State& state) {
  run_table(state, "1\nA\nMoon\n870101\n0.001\n" + std::to_string(kLinesPerPage) + "\n");
}
void BM_PositionLine_Moon_Csv(benchmark::State& state) {
  run_table(state, "1\nA\nMoon\n870101\n0.001\n" + std::to_string(kLinesPerPage) + "\n",
            Rows::csv_too);
}
// The same lines in another edition.
void BM_PositionLine_Mars_2027(benchmark::State& state) {
  run_table(state, "1\nA\nMars\n270101\n0.001\n" + std::to_string(kLinesPerPage) + "\n",
            Rows::screen_only, *edition_of_year(2027));
}
void BM_PositionLine_Moon_2027(benchmark::State& state) {
  run_table(state, "1\nA\nMoon\n270101\n0.001\n" + std::to_string(kLinesPerPage) + "\n",
            Rows::screen_only, *edition_of_year(2027));
}

BENCHMARK(BM_SiderealLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionLine_Mars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionLine_Moon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionLine_Moon_Csv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionLine_Mars_2027)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionLine_Moon_2027)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zenv87
