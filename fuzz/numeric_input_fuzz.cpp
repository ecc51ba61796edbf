// The numeric input convention: arbitrary bytes typed at a prompt of a date, an interval, a line
// count and a longitude. Every answer is either taken whole or refused with a one-line message;
// what is taken is finite, and a line count is a whole number from -32767 to 32767.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/numeric_input.h"
#include "fuzz_checks.h"

using namespace zenv87;
using zenv87::fuzzing::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  Console console(in, out);
  double date = 870101.0, interval = 1.0, longitude = -90.0;
  std::int16_t lines = 5;
  const NumericTarget targets[] = {
      {&date, nullptr}, {&interval, nullptr}, {nullptr, &lines}, {&longitude, nullptr}};
  constexpr std::string_view kPrompt[] = {" Enter date, interval,", " lines, longitude: "};
  bool ended = false;
  try {
    read_numeric_input(console, kPrompt, targets);
  } catch (const ProgramEnd&) {
    ended = true;  // input ran out: the run ends as QUIT would
  }
  check(std::isfinite(date) && std::isfinite(interval) && std::isfinite(longitude),
        "a value taken is not finite");
  check(lines >= -32767 && lines <= 32767, "line count out of range");
  // Input that ran out keeps every value as it was before the answer.
  if (ended) {
    check(date == 870101.0 && interval == 1.0 && lines == 5 && longitude == -90.0,
          "values changed by an answer that was not finished");
  }
  fuzzing::check_screen(out.str());
  return 0;
}
