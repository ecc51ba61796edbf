/*
 * Shows a one-line menu, reads an 8-character field and maps the keyword number match_keyword
 * finds for it to a choice, or to an exception for Quit.
 */
#include "console/options.h"

#include <array>
#include <string>
#include <string_view>

#include "console/keywords.h"

namespace zenv87 {

namespace {

// The keywords in the order of their match numbers (from 1; 0 matches none).
constexpr std::array<std::string_view, 4> kOptionKeywords = {"CONTINU ", "NEW INPU", "MENU    ",
                                                             "QUIT    "};
// These are 1-based positions in kOptionKeywords, so they must change with its order.
constexpr std::int16_t kNewInputKeyword = 2;
constexpr std::int16_t kMenuKeyword = 3;
constexpr std::int16_t kQuitKeyword = 4;

}  // namespace

OptionChoice options_prompt(Console& console, OptionsMode mode) {
  console.write(" ");
  if (mode == OptionsMode::with_continue) {
    console.write(std::string(11, ' ') + "Options:  Continue  /  New input  /  Menu  /  Quit ");
  } else {
    console.write(std::string(17, ' ') + "Options:  New input  /  Menu  /  Quit ");
  }
  const std::string answer = console.read_field(8);
  // The same table serves both modes, so a typed 2 means New input even where that is listed
  // first.
  switch (match_keyword(answer, kOptionKeywords)) {
    case kNewInputKeyword: return OptionChoice::new_input;
    case kMenuKeyword: return OptionChoice::menu;
    case kQuitKeyword: throw ProgramEnd{};
    // Takes both 0, no match, and 1, CONTINU.
    default: return OptionChoice::continue_table;
  }
}

}  // namespace zenv87
