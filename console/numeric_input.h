// Multi-value numeric prompts: values separated by commas or blanks, null values keep the
// present contents, a slash keeps all the rest, n*value repeats, n* gives n null values, and a
// line that ends early is continued on the next.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/console.h"

namespace zenv87 {

// One variable a prompt reads into: exactly one of the two pointers is set. A latitude is a real
// that must lie within -90 .. +90 degrees.
struct NumericTarget {
  double* real = nullptr;
  std::int16_t* integer = nullptr;
  bool latitude = false;
};

// Writes the prompt records, then reads the values in order into the targets. Text that is not
// a number (or a line count beyond -32767 .. 32767, a latitude beyond -90 .. +90, or a
// non-finite value) writes a one-line message and the prompt again, with every variable as it
// was before that answer.
void read_numeric_input(Console& console, std::span<const std::string_view> prompt_records,
                        std::span<const NumericTarget> targets);

}  // namespace zenv87
