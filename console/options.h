// The options prompt that ends every table.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace zenv87 {

enum OptionChoice : std::int16_t { kContinue = 1, kNewInput = 2, kMenu = 3, kQuit = 4 };

// Offers Continue (mode 1 or less) or not (mode 2 or more), New input, Menu and Quit, and reads
// the answer. Returns 1 Continue (also for an empty or unmatched answer), 2 New input or 3 Menu;
// Quit ends the program (throws ProgramEnd).
std::int16_t options_prompt(Console& console, std::int16_t mode);

}  // namespace zenv87
