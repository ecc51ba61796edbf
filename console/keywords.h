// Keyword matching of typed answers against tables of 8-character keywords, and the small text
// routines beneath it. Texts are 8 characters, blank-padded; shorter views are read as if
// padded with blanks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zenv87 {

// Pads or cuts `text` to exactly `width` characters.
std::string pad_text(std::string_view text, std::size_t width);

// Number of non-blank characters among the 8 of `text` (embedded blanks not counted).
std::int16_t count_nonblank(std::string_view text);

// 'a'..'z' to upper case; every other character unchanged.
char upper_char(char c);

// How many non-blank characters of `typed`, from its start, match successive characters of
// `keyword`: blanks typed are skipped, '_' matches a keyword blank, '?' any keyword character,
// lower case is tried as typed then folded, and a keyword blank may be skipped.
std::int16_t match_prefix_count(std::string_view typed, std::string_view keyword);

// How far `typed` reaches into `keyword` by the rules of match_prefix_count: the characters
// matched, and the keyword characters used up by them (the matched ones and the keyword blanks
// skipped before them).
struct PrefixMatch {
  std::int16_t matched = 0;
  std::int16_t keyword_used = 0;
};
PrefixMatch match_prefix(std::string_view typed, std::string_view keyword);

// The signed integer written in the 8 characters (blanks ignored), or 0 when it is not an
// integer or lies outside -32767 to 32767.
std::int16_t parse_small_int(std::string_view text);

// Index (1-based) of the keyword chosen by `answer`: by number, by leading part, or by a longer
// word covering a keyword of at least 6 characters; 0 when nothing matches.
std::int16_t match_keyword(std::string_view answer, std::span<const std::string_view> keywords);

}  // namespace zenv87
