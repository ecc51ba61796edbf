/*
 * Resolves a typed answer to a 1-based table index, trying it as a number first and then comparing
 * it with each keyword in table order. The comparison walks both texts left to right, and its
 * count of matched characters is weighed against the answer's non-blank count. Reads past a view's
 * end yield blanks, so short texts need no padding first.
 */
#include "console/keywords.h"

#include <cstdlib>

namespace zenv87 {

namespace {

constexpr std::size_t kTextWidth = 8;

char char_at(std::string_view text, std::size_t i) { return i < text.size() ? text[i] : ' '; }

}  // namespace

std::string pad_text(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::int16_t count_nonblank(std::string_view text) {
  std::int16_t n = 0;
  for (std::size_t i = 0; i < kTextWidth; ++i) {
    if (char_at(text, i) != ' ') ++n;
  }
  return n;
}

char upper_char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

PrefixMatch match_prefix(std::string_view typed, std::string_view keyword) {
  PrefixMatch result;
  std::size_t j = 0;  // characters of the keyword used so far
  for (std::size_t i = 0; i < kTextWidth; ++i) {
    char c = char_at(typed, i);
    if (c == ' ') continue;
    for (;;) {
      ++j;
      // The keyword has run out: the matches so far stand, and keyword_used stays at the last
      // match, not at blanks skipped since.
      if (j > kTextWidth) return result;
      const char k = char_at(keyword, j - 1);
      if ((c == '_' && k == ' ') || c == '?' || k == c) break;
      c = upper_char(c);
      if (k == c) break;
      if (k == ' ') continue;  // skip the keyword's blank, try the same typed character again
      return result;
    }
    ++result.matched;
    result.keyword_used = static_cast<std::int16_t>(j);
  }
  return result;
}

std::int16_t match_prefix_count(std::string_view typed, std::string_view keyword) {
  return match_prefix(typed, keyword).matched;
}

std::int16_t parse_small_int(std::string_view text) {
  std::int32_t value = 0;
  std::int32_t power = 1;
  bool sign_seen = false;
  // Right to left, so the digits are summed before a sign is met; anything but blanks left of the
  // sign gives 0, as in "1-2".
  for (std::size_t pos = kTextWidth; pos-- > 0;) {
    const char c = char_at(text, pos);
    if (c == ' ') continue;
    if (sign_seen) return 0;
    if (c == '-') {
      value = -value;
      sign_seen = true;
    } else if (c == '+') {
      sign_seen = true;
    } else if (c >= '0' && c <= '9') {
      value += (c - '0') * power;
      power *= 10;  // at most 8 digits, so this stays within 32 bits
    } else {
      return 0;
    }
  }
  if (std::abs(value) > 32767) return 0;
  return static_cast<std::int16_t>(value);
}

std::int16_t match_keyword(std::string_view answer, std::span<const std::string_view> keywords) {
  const std::int16_t length = count_nonblank(answer);
  if (length == 0) return 0;
  const auto count = static_cast<std::int16_t>(keywords.size());
  const std::int16_t v = parse_small_int(answer);
  if (v >= 1 && v <= count) return v;
  for (std::int16_t k = 1; k <= count; ++k) {
    const std::string_view keyword = keywords[static_cast<std::size_t>(k - 1)];
    const std::int16_t m = match_prefix_count(answer, keyword);
    // The first keyword that takes in the whole answer wins, so table order settles shared
    // beginnings.
    if (m == length) return k;
    // Letters beyond a whole keyword are accepted: "CONTINUE" has length 8 and matches all 7
    // characters of "CONTINU ".
    if (m >= 6 && length >= 7 && count_nonblank(keyword) == m) return k;
  }
  return 0;
}

}  // namespace zenv87
