/*
 * Shows the choices, matches an eight-character answer against the keywords and turns Quit into an
 * exception, so callers get 1 to 3.
 */
#include "console/options.h"

#include <array>
#include <string>
#include <string_view>

#include "console/keywords.h"

namespace zenv87 {

namespace {

// Kept in OptionChoice order, since the matched position is used as the choice; "CONTINU " can be
// matched in every mode.
constexpr std::array<std::string_view, 4> kOptionKeywords = {"CONTINU ", "NEW INPU", "MENU    ",
                                                             "QUIT    "};

}  // namespace

std::int16_t options_prompt(Console& console, std::int16_t mode) {
  console.write(" ");
  if (mode <= 1) {
    console.write(std::string(11, ' ') + "Options:  Continue  /  New input  /  Menu  /  Quit ");
  } else {
    console.write(std::string(17, ' ') + "Options:  New input  /  Menu  /  Quit ");
  }
  const std::string answer = console.read_field(8);
  std::int16_t choice = match_keyword(answer, kOptionKeywords);
  if (choice == 0) choice = kContinue;
  if (choice == kQuit) throw ProgramEnd{};
  return choice;
}

}  // namespace zenv87
