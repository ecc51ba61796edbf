// Writes tests/place_reference_values.h: the values of the sequence in tests/place_sequence.h as
// the almanac computes them now, as exact hexadecimal floating-point literals. Run it only when
// the results are meant to change (build target record_place_reference; the output goes to
// standard output).
#include <cstdio>

#include "tests/place_sequence.h"

int main() {
  std::puts(
      "// Recorded by tools/record_place_reference.cpp: the values of tests/place_sequence.h,");
  std::puts("// status then six values per case, exact. Do not edit.");
  std::puts("// clang-format off");
  std::puts("#pragma once\n");
  std::puts("#include <array>\n");
  std::puts("namespace zenv87::place_sequence {\n");
  std::puts("struct Recorded {\n  int status;\n  std::array<double, 6> value;\n};\n");
  std::puts("inline constexpr Recorded kRecorded[] = {");
  zenv87::place_sequence::run([](const zenv87::place_sequence::Values& v) {
    std::printf("    {%d, {%a, %a, %a, %a, %a, %a}},\n", v.status, v.value[0], v.value[1],
                v.value[2], v.value[3], v.value[4], v.value[5]);
  });
  std::puts("};\n\n}  // namespace zenv87::place_sequence");
  return 0;
}
