// The options prompt that ends every table.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace zenv87 {

// Whether the options prompt offers Continue.
enum class OptionsMode : std::int16_t { with_continue, without_continue };

// An answer to the options prompt (Quit ends the run instead).
enum class OptionChoice : std::int16_t { continue_table, new_input, menu };

// Offers Continue (with_continue) or not, New input, Menu and Quit, and reads the answer:
// Continue also for an empty or unmatched answer (and for Continue typed where it is not
// offered); Quit ends the program (throws ProgramEnd).
OptionChoice options_prompt(Console& console, OptionsMode mode);

}  // namespace zenv87
