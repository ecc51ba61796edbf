// Names of the cases of parameterised tests, made from what each case is about (a typed answer,
// a printed text, a date), so that a case keeps its name when cases are added or reordered.
// GoogleTest allows only letters, digits and underscores in a name: any other character is
// spelled as a word ("-3.5" becomes "minus_3_point_5").
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace zenv87::testing_support {

// The word for a character that cannot appear in a name.
inline std::string character_word(char c) {
  switch (c) {
    case ' ': return "blank";
    case '\n': return "newline";
    case '\r': return "return";
    case '+': return "plus";
    case '-': return "minus";
    case '.': return "point";
    case ',': return "comma";
    case '/': return "slash";
    case '*': return "star";
    case '?': return "query";
    case '_': return "underscore";
    case '$': return "dollar";
    case '\'': return "quote";
    default: {
      char hex[8];
      std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned char>(c));
      return hex;
    }
  }
}

// Letters and digits as they are, every other character as its word, joined by underscores.
// With `blanks_separate`, a run of blanks only separates the words around it (for printed
// texts, whose blanks are layout); otherwise each blank is a word (for typed answers, where
// every blank counts).
inline std::string case_name(std::string_view text, bool blanks_separate = false) {
  std::string name;
  bool in_word = false;  // the last character added belongs to a run of letters and digits
  const auto add_token = [&name](std::string_view token) {
    if (!name.empty()) name += '_';
    name += token;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      if (!in_word) add_token("");
      name += c;
      in_word = true;
      continue;
    }
    in_word = false;
    if (c == ' ' && blanks_separate) continue;
    // A run of three or more of one character is counted: "*****" becomes "5_stars".
    std::size_t run = 1;
    while (i + run < text.size() && text[i + run] == c) ++run;
    if (run >= 3) {
      add_token(std::to_string(run) + "_" + character_word(c) + "s");
      i += run - 1;
    } else {
      add_token(character_word(c));
    }
  }
  if (name.empty()) return "empty";
  // CTest takes a name of digits alone for GoogleTest's own case number.
  if (name.find_first_not_of("0123456789") == std::string::npos) return "number_" + name;
  return name;
}

// The words of a printed text; blanks only separate them.
inline std::string text_name(std::string_view text) { return case_name(text, true); }

// A number in its shortest exact-enough decimal form: "-0.25" becomes "minus0_25".
inline std::string number_name(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", value);
  std::string name;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '-') {
      name += "minus";
    } else if (*p == '.') {
      name += '_';
    } else if (*p != '+') {
      name += *p;
    }
  }
  return name;
}

// A name generator for INSTANTIATE_TEST_SUITE_P that names each case by one of its text
// fields, every character counting: NamedBy<&MatchCase::answer>().
template <auto Field>
struct NamedBy {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return case_name(info.param.*Field);
  }
};

}  // namespace zenv87::testing_support
