// The program settings shared by every command for the whole run.
#pragma once

#include <cstdint>

#include "math/types.h"
#include "time/time_input.h"

namespace zenv87 {

// Starting values offered by the commands, stored as typed (the date may be a Julian date or
// YYMMDD.HHMMSS; the interval D.DD or D.HHMMSS). Only Set defaults changes them.
struct DefaultValues {
  double date = 870101.0;    // 1987 January 1, 0 h
  double interval = 1.0;     // one day
  std::int16_t lines = 5;    // number of table lines
  double longitude = -90.0;  // degrees, east positive
  double latitude = 40.0;    // degrees, north positive
};

struct SharedSettings {
  // The accuracy of the command running: set by each table command when it starts
  // (start_command), and passed by it to every computation it asks for.
  Accuracy accuracy_mode = Accuracy::full;
  DateForm date_form = DateForm::calendar;
  DefaultValues defaults;
};

}  // namespace zenv87
