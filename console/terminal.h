// The program's own ends of the console: the screen (standard output) and, when a person types
// at a terminal, an input line editor with a history of the answers of this run.
//
// Both are stream buffers, so the console reads and writes through ordinary streams. When
// standard input is not a terminal the program reads std::cin directly, byte for byte, and no
// line editor exists.
#pragma once

#include <array>
#include <cstdio>
#include <streambuf>
#include <string>

struct editline;
struct history;

namespace zenv87 {

// Buffered output to a file descriptor. The first failed write is remembered (its errno) and
// reported to the stream as a failure; nothing more is written after it. Keeps the text of the
// screen line the cursor is on (the bytes after the last line break, carriage return or form
// feed), which a line editor shows again as its prompt.
class ScreenOutput : public std::streambuf {
 public:
  explicit ScreenOutput(int fd);
  ~ScreenOutput() override;
  ScreenOutput(const ScreenOutput&) = delete;
  ScreenOutput& operator=(const ScreenOutput&) = delete;

  // The errno of the failed write, 0 while every write has succeeded.
  int error() const { return error_; }
  // The bytes written (or buffered) since the cursor last went to the start of a line.
  std::string current_line() const;
  // Notes that the cursor has gone to the start of a new line outside this stream (a line
  // editor echoed the line break of an answer).
  void cursor_at_line_start();

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool write_buffer();

  int fd_;
  int error_ = 0;
  std::string line_before_buffer_;  // current-line text already written out
  // Left uninitialised: only the bytes written are read, and zeroing 64 KiB that a run mostly
  // never reaches would cost a page fault for each of its pages.
  std::array<char, 1 << 16> buffer_;
};

// Reads lines from a terminal with libedit: the arrow keys move in the line and through the
// history of this run's answers, Backspace deletes, Ctrl-D on an empty line ends the input.
// Each line read is handed to the stream with its line break. The prompt the console has
// already written (the screen's current line) is given to libedit as its prompt, so that a
// redrawn line keeps it.
class LineEditor : public std::streambuf {
 public:
  // `in` and `out` must be the terminal; `screen` is flushed before each line is read.
  LineEditor(std::FILE* in, std::FILE* out, ScreenOutput& screen);
  ~LineEditor() override;
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

 protected:
  int_type underflow() override;

 private:
  static char* prompt_of(struct editline* editor);

  // (Not read in a build without libedit, where no LineEditor is made.)
  [[maybe_unused]] struct editline* editor_ = nullptr;
  [[maybe_unused]] struct history* history_ = nullptr;
  [[maybe_unused]] std::FILE* out_;
  [[maybe_unused]] ScreenOutput& screen_;
  std::string prompt_;
  std::string line_;
};

// Whether line editing is used: standard input and standard output are both terminals and
// the almanac was built with libedit (never true without it). A LineEditor may be made only
// when this is true.
bool line_editing_wanted();

}  // namespace zenv87
