// Cost of the text forms of a table line: one sexagesimal field in each layout the tables use, a
// new value on every call (values spread over the layout's usual range, seconds and fractions
// all different), and the date columns of a line.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

#include "console/text_format.h"
#include "main/table_dialogue.h"
#include "math/astronomical_constants.h"

namespace zenv87 {
namespace {

constexpr std::size_t kValues = 1024;

// kValues values from `low` to `high` in uneven steps (a small linear congruential walk), so
// that neither the branch predictor nor the digits repeat.
std::array<double, kValues> spread(double low, double high) {
  std::array<double, kValues> values{};
  unsigned state = 12345;
  for (double& v : values) {
    state = state * 1103515245u + 12345u;
    v = low + (high - low) * static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
  }
  return values;
}

// One text form of values spread over [low, high): `append` writes one into a string.
template <class Append>
void text_form(benchmark::State& state, double low, double high, Append append) {
  const std::array<double, kValues> values = spread(low, high);
  std::string out;
  out.reserve(64);
  std::size_t i = 0;
  for (auto _ : state) {
    out.clear();
    append(out, values[i]);
    i = (i + 1) % kValues;
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

void sexagesimal(benchmark::State& state, const SexagesimalLayout& layout, double low,
                 double high) {
  text_form(state, low, high,
            [&layout](std::string& out, double v) { append_sexagesimal(out, v, layout); });
}

void BM_Sexagesimal_TimeOfDay(benchmark::State& s) { sexagesimal(s, kTimeOfDay, 0.0, 24.0); }
void BM_Sexagesimal_RightAscension(benchmark::State& s) {
  sexagesimal(s, kRightAscensionPosition, 0.0, 24.0);
}
void BM_Sexagesimal_Declination(benchmark::State& s) {
  sexagesimal(s, kDeclinationPosition, -90.0, 90.0);
}
void BM_Sexagesimal_Longitude(benchmark::State& s) {
  sexagesimal(s, kLongitudePosition, 0.0, 2.0 * kPi);
}
void BM_Sexagesimal_Latitude(benchmark::State& s) {
  sexagesimal(s, kLatitudePosition, -0.5 * kPi, 0.5 * kPi);
}
void BM_Sexagesimal_SiderealTime(benchmark::State& s) { sexagesimal(s, kSiderealTime, 0.0, 24.0); }
void BM_Sexagesimal_AngleAsTime(benchmark::State& s) {
  sexagesimal(s, kAngleAsTime, 0.0, 2.0 * kPi);
}
void BM_Sexagesimal_SignedHoursMinutes(benchmark::State& s) {
  sexagesimal(s, kSignedHoursMinutes, -12.0, 12.0);
}
void BM_Sexagesimal_RiseSetTime(benchmark::State& s) { sexagesimal(s, kRiseSetTime, 0.0, 24.0); }
// Outside one turn: the reduction into it comes first.
void BM_Sexagesimal_TimeOfDay_Reduced(benchmark::State& s) {
  sexagesimal(s, kTimeOfDay, -1000.0, 1000.0);
}

BENCHMARK(BM_Sexagesimal_TimeOfDay);
BENCHMARK(BM_Sexagesimal_RightAscension);
BENCHMARK(BM_Sexagesimal_Declination);
BENCHMARK(BM_Sexagesimal_Longitude);
BENCHMARK(BM_Sexagesimal_Latitude);
BENCHMARK(BM_Sexagesimal_SiderealTime);
BENCHMARK(BM_Sexagesimal_AngleAsTime);
BENCHMARK(BM_Sexagesimal_SignedHoursMinutes);
BENCHMARK(BM_Sexagesimal_RiseSetTime);
BENCHMARK(BM_Sexagesimal_TimeOfDay_Reduced);

// Fixed-point numbers: the Julian date of a table line (5 decimals in 13) and a distance in AU
// (7 decimals in 12).
void fixed(benchmark::State& state, double low, double high, int width, int decimals) {
  text_form(state, low, high, [width, decimals](std::string& out, double v) {
    append_fixed(out, v, width, decimals);
  });
}
void BM_Fixed_JulianDate(benchmark::State& s) { fixed(s, 2446796.5, 2447161.5, 13, 5); }
void BM_Fixed_Distance(benchmark::State& s) { fixed(s, 0.0024, 0.0027, 12, 7); }
BENCHMARK(BM_Fixed_JulianDate);
BENCHMARK(BM_Fixed_Distance);

// The date columns of a table line (Julian date, calendar date, time of day), a line 10 minutes
// after the last.
void BM_DateColumns(benchmark::State& state) {
  double jd = 2446796.5;
  std::size_t k = 0;
  for (auto _ : state) {
    const std::string text = date_columns(jd + static_cast<double>(k) / 144.0, kDateColumns);
    k = (k + 1) % 52560;
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_DateColumns);

}  // namespace
}  // namespace zenv87
