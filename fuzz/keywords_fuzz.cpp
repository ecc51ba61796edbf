// The keyword matcher and the object lookup on the built-in catalog: arbitrary answers give a
// choice within the table, counts within the text, and an object that exists under the name
// returned.
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "console/console.h"
#include "console/keywords.h"
#include "fuzz_checks.h"

using namespace zenv87;
using zenv87::fuzzing::check;

namespace {

// Each entry is blank-padded to 8 characters, and its place from 1 to 9 is the choice number, with
// 0 for no choice.
constexpr std::array<std::string_view, 9> kMenu = {"POSITION", "PHYSICAL", "SIDEREAL",
                                                   "CATALOG ", "RISE,SET", "NAVIGATI",
                                                   "DAILYCON", "SETDEFA ", "QUIT    "};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The answer needs 8 bytes, and substr(8, 8) below throws if the input is shorter; at exactly 8
  // it yields an empty keyword.
  if (size < 8) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string answer(bytes.substr(0, 8));
  const std::string keyword = pad_text(bytes.substr(8, 8), 8);

  const int length = count_nonblank(answer);
  check(length >= 0 && length <= 8, "count_nonblank out of range");
  const PrefixMatch m = match_prefix(answer, keyword);
  check(m.matched == match_prefix_count(answer, keyword), "match_prefix disagrees with its count");
  check(m.matched >= 0 && m.matched <= length, "more characters matched than typed");
  // The matcher may skip a blank inside the keyword, so it can use up more keyword characters than
  // it matches.
  check(m.keyword_used >= m.matched && m.keyword_used <= 8, "keyword use out of range");
  const int number = parse_small_int(answer);
  check(number >= -32767 && number <= 32767, "parse_small_int out of range");

  const int choice = match_keyword(answer, kMenu);
  check(choice >= 0 && choice <= 9, "menu choice out of range");
  // An answer reading as 1 to 9 may choose by number, so its characters need not match the entry.
  if (choice > 0 && !(number >= 1 && number <= 9)) {
    const std::string_view chosen = kMenu[static_cast<std::size_t>(choice - 1)];
    const int matched = match_prefix_count(answer, chosen);
    // Either the whole answer matches, or a long answer runs past a keyword matched to its end:
    // "SETDEFAU" has length 8 but matches all 7 letters of "SETDEFA ".
    check(matched == length || (matched >= 6 && length >= 7 && count_nonblank(chosen) == matched),
          "a keyword chosen that the answer does not match");
  }

  // The built-in catalog never pages, so the lookup prints nothing.
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  Catalog catalog;
  Object found;
  std::string name;
  identify_object(catalog, console, answer, found, name);
  const std::int16_t object = found.number();
  check(name.size() == 8, "stored name not 8 characters");
  check(out.str().empty(), "the lookup printed something");
  if (number >= 1 && number <= 200) {
    // Catalog objects are negated slot numbers: 200 gives object -200, whose name is at index 199.
    check(object == -number && name == catalog.names.name_1[static_cast<std::size_t>(number - 1)],
          "a catalog number not found in its slot");
  }
  // 99 must be tested first, since it would otherwise fail the body range of 0 to 10.
  if (object == 99) {
    check(name == std::string(8, ' '), "a name for an object not found");
  } else if (object >= 0) {
    check(object <= 10, "body number out of range");
  } else {
    // This bound keeps the index below within 0 to 199 before the name arrays are read.
    check(object >= -200, "slot out of range");
    const auto i = static_cast<std::size_t>(-object - 1);
    check(name == catalog.names.name_1[i] || name == catalog.names.name_2[i] ||
              name == catalog.names.name_3[i],
          "the name returned is not one of the slot's names", name);
    // Answers of 1 to 200 pick a slot by number, so only other answers must fit the returned name.
    if (!(number >= 1 && number <= 200)) {
      const PrefixMatch fit = match_prefix(answer, name);
      check(fit.matched == length ||
                (fit.matched >= 6 && length >= 7 && count_nonblank(name) == fit.matched),
            "the object's name does not match the answer", name);
    }
  }
  return 0;
}
