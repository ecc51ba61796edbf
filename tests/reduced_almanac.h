// An almanac at reduced accuracy, as the navigation, rise and set, physical and daily tables run
// it, on a console with no input: the state of the tests and benchmarks that call the
// reductions directly rather than through a dialogue.
#pragma once

#include <sstream>

#include "main/almanac.h"

namespace zenv87::testing_support {

struct ReducedAccuracyAlmanac {
  ReducedAccuracyAlmanac() { almanac.settings.accuracy_mode = Accuracy::reduced; }
  ReducedAccuracyAlmanac(const ReducedAccuracyAlmanac&) = delete;
  ReducedAccuracyAlmanac& operator=(const ReducedAccuracyAlmanac&) = delete;

  std::istringstream in;
  std::ostringstream out;
  Console console{in, out};
  Almanac almanac{console};
};

}  // namespace zenv87::testing_support
