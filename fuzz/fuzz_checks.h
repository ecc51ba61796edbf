// Checks shared by the fuzz targets: what the almanac writes to the screen must keep to lines of
// 80 columns, hold no control characters and show no number that is not finite. A failed
// check prints what it saw and aborts, which libFuzzer reports as a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zenv87::fuzzing {

[[noreturn]] inline void fail(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n  [%.*s]\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void check(bool condition, std::string_view what, std::string_view detail = {}) {
  if (!condition) fail(what, detail);
}

// The screen lines of the program's output (UTF-8, lines ended by line feeds; a carriage return
// starts an overprint of the same line and a form feed a new page).
inline std::vector<std::string> screen_lines(std::string_view output) {
  std::vector<std::string> lines(1);
  for (char c : output) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c == '\r' || c == '\f') {
      lines.back().clear();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Columns of a UTF-8 line: one per code point (every character the console writes is one
// column wide).
inline std::size_t columns(std::string_view line) {
  std::size_t n = 0;
  for (char c : line) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

inline bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the line shows "nan" or "inf" (any case) as a word of its own, as a formatted
// non-finite number would. Texts that echo what was typed or read from a file are left out:
// a quoted answer, and what follows a file name or a catalog identification.
inline bool shows_non_finite(std::string_view line) {
  for (std::string_view echo : {"catalog file ", "Catalog File ", "Catalog ID is "}) {
    const std::size_t at = line.find(echo);
    if (at != std::string_view::npos) line = line.substr(0, at);
  }
  if (const std::size_t quote = line.find('"'); quote != std::string_view::npos) {
    line = line.substr(0, quote);
  }
  for (std::size_t i = 0; i + 3 <= line.size(); ++i) {
    std::string word(line.substr(i, 3));
    for (char& c : word) c = static_cast<char>(c | 0x20);
    if (word != "nan" && word != "inf") continue;
    const bool starts = i == 0 || !is_letter(line[i - 1]);
    const bool ends = i + 3 == line.size() || !is_letter(line[i + 3]);
    if (starts && ends) return true;
  }
  return false;
}

// Every screen line within 80 columns, free of control characters and of non-finite numbers.
inline void check_screen(std::string_view output) {
  for (const std::string& line : screen_lines(output)) {
    check(columns(line) <= 80, "line wider than 80 columns", line);
    for (char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      check(byte >= 0x20 && byte != 0x7F, "control character on the screen", line);
    }
    check(!shows_non_finite(line), "non-finite number on the screen", line);
  }
}

// Number of framed catalog messages (a text between two lines of 60 asterisks) in the output.
inline std::size_t framed_messages(std::string_view output) {
  std::size_t rules = 0;
  for (const std::string& line : screen_lines(output)) {
    if (line == std::string(60, '*')) ++rules;
  }
  return rules / 2;
}

// Reads fixed-size values from the front of the fuzzer's bytes; zero once they run out.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <typename T>
  T take() {
    T value{};
    unsigned char* out = reinterpret_cast<unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T) && used_ < size_; ++i) out[i] = data_[used_++];
    return value;
  }
  std::string_view rest() const {
    return {reinterpret_cast<const char*>(data_ + used_), size_ - used_};
  }
  bool empty() const { return used_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

}  // namespace zenv87::fuzzing
