#include "console/numeric_input.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zenv87 {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool ends_item(char c) { return is_blank(c) || c == ',' || c == '/'; }

// A real number written in full: digits with an optional point and exponent (E or D).
// Refuses anything else, and values that are not finite.
std::optional<double> read_real(std::string text) {
  for (char& c : text) {
    if (c == 'd' || c == 'D') c = 'E';
  }
  bool digit_seen = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      digit_seen = true;
    } else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') {
      return std::nullopt;  // rules out "nan", "inf", hexadecimal forms and stray letters
    }
  }
  if (!digit_seen) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// What one item of input stands for: `count` copies of a value, or of a null value.
struct Item {
  long count = 1;
  std::optional<std::string> value;  // empty: null value
};

// Splits "n*value" and "n*"; a plain value has a count of 1.
std::optional<Item> read_item(const std::string& token) {
  const auto star = token.find('*');
  if (star == std::string::npos) return Item{1, token};
  const std::string count_text = token.substr(0, star);
  if (count_text.empty() || count_text.size() > 6) return std::nullopt;
  for (char c : count_text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const long count = std::strtol(count_text.c_str(), nullptr, 10);
  if (count < 1) return std::nullopt;
  const std::string value = token.substr(star + 1);
  if (value.empty()) return Item{count, std::nullopt};
  return Item{count, value};
}

// Why an answer could not be taken.
enum class RefusalReason {
  not_a_number,
  line_count,  // a number, but not a whole one from -32767 to 32767
  latitude,    // a number beyond -90 .. +90 for a latitude
};

// Text of an answer that could not be taken, and why.
struct Refusal {
  std::string text;
  RefusalReason reason = RefusalReason::not_a_number;
};

// Reads the values of one answer into working copies. Returns what could not be taken, or
// nothing when every value was read.
// Gives the item's value to the next item.count variables from `next` (an item without a value
// leaves them as they are); `next` is left after them. Returns the refusal of the value, if any.
std::optional<Refusal> give_item(const Item& item, std::span<const NumericTarget> targets,
                                 std::vector<double>& values, std::size_t& next) {
  for (long k = 0; k < item.count && next < targets.size(); ++k, ++next) {
    if (!item.value) continue;
    const auto real = read_real(*item.value);
    if (!real) return Refusal{*item.value};
    if (targets[next].integer != nullptr &&
        (*real != std::trunc(*real) || std::fabs(*real) > 32767.0)) {
      return Refusal{*item.value, RefusalReason::line_count};
    }
    if (targets[next].latitude && std::fabs(*real) > 90.0) {
      return Refusal{*item.value, RefusalReason::latitude};
    }
    values[next] = *real;
  }
  return std::nullopt;
}

// The item of the text that begins at line[p] (up to the next separator): `p` is left after it,
// `token` holds its text. Nothing when the text is not an item.
std::optional<Item> text_item(const std::string& line, std::size_t& p, std::string& token) {
  const std::size_t start = p;
  while (p < line.size() && !ends_item(line[p])) ++p;
  token = line.substr(start, p - start);
  return read_item(token);
}

// How the items of one line of an answer ended: with the line (more lines follow while variables
// are left), or with the answer (a slash, or a refusal).
struct LineItems {
  bool answer_ended = false;
  std::optional<Refusal> refusal;
};

// The items of one line given to the variables from `next` on; `after_value` says whether a
// comma is the separator after a value (carried from line to line).
LineItems read_line_items(const std::string& line, std::vector<double>& values,
                          std::span<const NumericTarget> targets, std::size_t& next,
                          bool& after_value) {
  std::size_t p = 0;
  while (next < targets.size()) {
    while (p < line.size() && is_blank(line[p])) ++p;
    if (p >= line.size()) break;  // the line ends early: go on with the next line
    if (line[p] == '/') return {true, std::nullopt};
    Item item;
    if (line[p] == ',') {
      ++p;
      if (after_value) {
        after_value = false;
        continue;
      }
      item = Item{1, std::nullopt};  // an empty position: the variable keeps its value
    } else {
      std::string token;
      const std::optional<Item> parsed = text_item(line, p, token);
      if (!parsed) return {true, Refusal{token}};
      item = *parsed;
      after_value = true;
    }
    if (std::optional<Refusal> refusal = give_item(item, targets, values, next)) {
      return {true, refusal};
    }
  }
  return {};
}

std::optional<Refusal> read_answer(Console& console, std::vector<double>& values,
                                   std::span<const NumericTarget> targets) {
  std::size_t next = 0;      // index of the next variable to be given a value
  bool after_value = false;  // a comma now is the separator after a value, not a null value
  while (next < targets.size()) {
    const LineItems items =
        read_line_items(console.read_line(), values, targets, next, after_value);
    if (items.answer_ended) return items.refusal;
  }
  return std::nullopt;
}

// The screen is 80 columns wide; a message keeps to one line.
constexpr std::size_t kScreenColumns = 80;

// The message for a refused answer: control characters of the answer shown as '?' (so that
// nothing typed reaches the terminal as a control sequence), and the answer cut, with "...",
// so that the whole message keeps to one screen line.
std::string refusal_message(const Refusal& refusal) {
  std::string_view lead = " Not understood as a number: \"";
  if (refusal.reason == RefusalReason::line_count) {
    lead = " Not a whole number from -32767 to 32767: \"";
  } else if (refusal.reason == RefusalReason::latitude) {
    lead = " Not a latitude from -90 to +90 degrees: \"";
  }
  constexpr std::string_view kTail = "\". Enter the values again.";
  // The record's first character is line control, not a screen column.
  const std::size_t room = kScreenColumns + 1 - lead.size() - kTail.size();
  std::string shown =
      refusal.text.size() <= room ? refusal.text : refusal.text.substr(0, room - 3) + "...";
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return std::string(lead) + shown + std::string(kTail);
}

}  // namespace

void read_numeric_input(Console& console, std::span<const std::string_view> prompt_records,
                        std::span<const NumericTarget> targets) {
  for (;;) {
    for (std::string_view record : prompt_records) console.write(record);
    std::vector<double> values;
    values.reserve(targets.size());
    for (const NumericTarget& target : targets) {
      values.push_back(target.real != nullptr ? *target.real : *target.integer);
    }
    const auto refusal = read_answer(console, values, targets);
    if (refusal) {
      console.write(refusal_message(*refusal));
      continue;
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
      if (targets[i].real != nullptr) {
        *targets[i].real = values[i];
      } else {
        *targets[i].integer = static_cast<std::int16_t>(values[i]);
      }
    }
    return;
  }
}

}  // namespace zenv87
