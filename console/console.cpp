#include "console/console.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>

namespace zenv87 {

namespace {

// Unicode code points of code page 437 characters 0x80 to 0xFF.
constexpr std::array<char32_t, 128> kCp437Upper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The UTF-8 bytes of one code page 437 character from 0x80 up.
struct Utf8Sequence {
  std::array<char, 3> bytes;
  std::size_t length;
};

constexpr Utf8Sequence utf8_of(char32_t c) {
  if (c < 0x800) {
    return {{static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}, 2};
  }
  return {{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
           static_cast<char>(0x80 | (c & 0x3F))},
          3};
}

// The conversion table: the UTF-8 sequence of every character from 0x80 to 0xFF.
constexpr std::array<Utf8Sequence, 128> make_utf8_table() {
  std::array<Utf8Sequence, 128> table{};
  for (std::size_t i = 0; i < table.size(); ++i) table[i] = utf8_of(kCp437Upper[i]);
  return table;
}
constexpr std::array<Utf8Sequence, 128> kUtf8Upper = make_utf8_table();

// The position of the first byte from 0x80 up in `text` at or after `from` (the size when there
// is none), eight bytes at a time.
std::size_t next_upper_byte(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080;
  std::size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  for (; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return i;
  }
  return text.size();
}

// Hands the UTF-8 text of a code page 437 text to `put` in pieces: runs of bytes below 0x80
// as they are, each other byte as its sequence from the table.
template <typename Put>
void convert_cp437(std::string_view text, Put put) {
  std::size_t run = 0;  // start of the pending run of plain bytes
  for (std::size_t i = next_upper_byte(text, 0); i < text.size(); i = next_upper_byte(text, run)) {
    if (i > run) put(text.data() + run, i - run);
    const Utf8Sequence& sequence = kUtf8Upper[static_cast<unsigned char>(text[i]) - 0x80];
    put(sequence.bytes.data(), sequence.length);
    run = i + 1;
  }
  if (text.size() > run) put(text.data() + run, text.size() - run);
}

// Appends the UTF-8 text of a code page 437 text to `out`.
void append_utf8(std::string& out, std::string_view text) {
  convert_cp437(text, [&out](const char* bytes, std::size_t n) { out.append(bytes, n); });
}

}  // namespace

std::string cp437_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  append_utf8(out, text);
  return out;
}

std::string record_at_columns(std::initializer_list<ColumnText> texts) {
  return record_at_columns(" ", texts);
}

std::string record_at_columns(std::span<const ColumnText> texts) {
  return record_at_columns(" ", texts);
}

std::string record_at_columns(std::string record, std::initializer_list<ColumnText> texts) {
  return record_at_columns(std::move(record),
                           std::span<const ColumnText>(texts.begin(), texts.size()));
}

std::string record_at_columns(std::string record, std::span<const ColumnText> texts) {
  for (const ColumnText& t : texts) {
    const auto start = static_cast<std::size_t>(t.column < 1 ? 0 : t.column - 1);
    if (record.size() < start + t.text.size()) record.resize(start + t.text.size(), ' ');
    record.replace(start, t.text.size(), t.text);
  }
  return record;
}

Console::Console(std::istream& in, std::ostream& out, RecordSink* sink)
    : in_(in), out_(out), sink_(sink) {}

void Console::write(std::string_view record) {
  if (sink_ != nullptr) sink_->take(record);
  const char control = record.empty() ? ' ' : record.front();
  const std::string_view text = record.empty() ? std::string_view{} : record.substr(1);
  // The bytes of the record go to the stream in one piece: line control, then the UTF-8 text.
  screen_bytes_.clear();
  switch (control) {
    case '+': {
      // Overprint: merge the non-blank characters into the current line and redraw it.
      if (current_line_.size() < text.size()) current_line_.resize(text.size(), ' ');
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') current_line_[i] = text[i];
      }
      screen_bytes_ += '\r';
      append_utf8(screen_bytes_, current_line_);
      out_.write(screen_bytes_.data(), static_cast<std::streamsize>(screen_bytes_.size()));
      return;
    }
    case '0': screen_bytes_ += "\n\n"; break;
    case '1': screen_bytes_ += "\f\n"; break;
    default: screen_bytes_ += '\n'; break;
  }
  current_line_.assign(text);
  append_utf8(screen_bytes_, text);
  out_.write(screen_bytes_.data(), static_cast<std::streamsize>(screen_bytes_.size()));
}

std::string Console::read_line() {
  out_.flush();
  std::string line;
  bool cut = false;   // characters beyond kAnswerBytes were dropped
  bool read = false;  // a character or the line break was read
  // The line in pieces: each getline stores up to a piece's worth of characters and stops at
  // the line break (which it consumes), at the end of the input, or with the piece full (failbit
  // then, and the line goes on).
  std::array<char, 4096> piece;
  for (;;) {
    in_.getline(piece.data(), static_cast<std::streamsize>(piece.size()));
    const auto count = static_cast<std::size_t>(in_.gcount());
    const bool at_end = in_.eof();
    const bool full = !at_end && in_.fail();
    const std::size_t stored = at_end || full ? count : count - 1;  // less the line break
    read = read || count > 0;
    const std::size_t room = kAnswerBytes - line.size();
    line.append(piece.data(), std::min(stored, room));
    cut = cut || stored > room;
    if (!full) break;
    in_.clear();
  }
  // A last line without a line break still counts as a line.
  if (!read) throw ProgramEnd{};
  if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
  current_line_.clear();
  return line;
}

std::string Console::read_field(int width) {
  std::string line = read_line();
  const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
  line.resize(w, ' ');
  return line;
}

void Console::finish() {
  out_ << '\n';
  out_.flush();
}

}  // namespace zenv87
