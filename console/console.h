// The console: the one place where the almanac writes to the screen and reads from the keyboard.
//
// Output is a sequence of records. The first character of a record is a line-control character
// that is not displayed: ' ' starts a new line, '0' leaves one empty line first, '+' overprints
// the current line (non-blank characters replace those under them, blanks leave them), '1' starts
// a new page. The line break is written ahead of the text, so a prompt leaves the cursor after it.
// Records hold code page 437 characters; they are turned into UTF-8 only when written, after all
// column arithmetic has been done on the record.
//
// Input is read a line at a time into fixed-width fields. End of input ends the program the way
// QUIT does (ProgramEnd is thrown).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace zenv87 {

// Receives a copy of every record the console writes, as written (code page 437, line-control
// character first). The console itself keeps nothing of what it wrote but the screen line the
// cursor is on, so a long run's memory stays flat; tests that read a dialogue back attach a sink
// that keeps the records.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  virtual void take(std::string_view record) = 0;
};

// The most characters of one input line that an answer is read from: an answer is a few fields
// of 8 characters, and a longer line (a file piped in by mistake) is read past without being held.
inline constexpr std::size_t kAnswerBytes = std::size_t{1} << 16;

// Thrown to end the run: QUIT typed at a prompt that offers it, or input exhausted.
// main_menu catches it and writes the termination text.
struct ProgramEnd {};

class Console {
 public:
  // `sink`, when given, receives every record as well as the terminal; it must outlive the
  // console.
  Console(std::istream& in, std::ostream& out, RecordSink* sink = nullptr);

  // Writes one record (line-control character followed by its text).
  void write(std::string_view record);

  // Reads one input line into a field of exactly `width` characters: characters beyond the
  // width are dropped, a short line is padded with blanks, a trailing carriage return is
  // ignored. Output is flushed first. Throws ProgramEnd when input is exhausted.
  std::string read_field(int width);

  // Reads one input line: its first kAnswerBytes characters (the rest of a longer line is read
  // and dropped, never held), without its line break and, when kept whole, without a trailing
  // carriage return. Output is flushed first. Throws ProgramEnd when input is exhausted.
  std::string read_line();

  // Ends the output: writes the final line break so that a shell prompt starts on its own line.
  void finish();

 private:
  std::istream& in_;
  std::ostream& out_;
  RecordSink* sink_;
  std::string current_line_;  // the screen line the cursor is on, for overprinting
  std::string screen_bytes_;  // the bytes of the record being written, reused
};

// A record holding each text at its record column (column 1 is the line-control position, so
// a text at column 13 appears in the 12th screen column); the gaps are blanks. Later texts
// overwrite earlier ones where they overlap.
struct ColumnText {
  int column;
  std::string_view text;
};
std::string record_at_columns(std::initializer_list<ColumnText> texts);
std::string record_at_columns(std::span<const ColumnText> texts);
// The same, placing the texts onto an existing record.
std::string record_at_columns(std::string record, std::initializer_list<ColumnText> texts);
std::string record_at_columns(std::string record, std::span<const ColumnText> texts);

// Converts a code page 437 text to UTF-8 (bytes below 0x80 are unchanged).
std::string cp437_to_utf8(std::string_view text);

}  // namespace zenv87
