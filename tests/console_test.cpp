/*
 * Drives a Console over string streams and compares the exact bytes it writes and the answers it
 * reads. The first character of a record is a carriage control that chooses what goes out before
 * the text; the rest is converted from code page 437 to UTF-8. Input is taken one line at a time,
 * whole or fitted to a width, until ProgramEnd reports that none is left.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "tests/recording_console.h"

namespace zenv87 {
namespace {

TEST(Console, LineControlCharacters) {
  std::istringstream in;
  std::ostringstream out;
  RecordingConsole console(in, out);
  console.write(" first");
  console.write("0after an empty line");
  console.write("1new page");
  console.write(" prompt: ");
  console.finish();
  // Line breaks come before the text, not after it, so a prompt leaves the cursor on its line and
  // only finish() ends the last one.
  EXPECT_EQ(out.str(), "\nfirst\n\nafter an empty line\f\nnew page\nprompt: \n");
  // Four writes give four records, control characters included; finish() adds none.
  ASSERT_EQ(console.records().size(), 4u);
  EXPECT_EQ(console.records()[1], "0after an empty line");
}

TEST(Console, OverprintKeepsCharactersUnderBlanks) {
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  console.write(" abc   def");
  console.write("+   X      Y");
  // The merged line is sent again after the carriage return: X fills the blank at index 3, while
  // blanks in the second record leave "def" standing.
  EXPECT_EQ(out.str(), "\nabc   def\rabcX  def Y");
}

TEST(Console, CodePage437BecomesUtf8AtOutput) {
  EXPECT_EQ(cp437_to_utf8("\xC9\xBB\xBA\xCC\xB9\xC8\xBC\xCD"), "╔╗║╠╣╚╝═");
  // The literal is split because a hex escape would otherwise take the digits after it as its own.
  EXPECT_EQ(cp437_to_utf8("12\xF8"
                          "30 \xF1"
                          "5"),
            "12°30 ±5");
  EXPECT_EQ(cp437_to_utf8("\x80\xFF"), "Ç\u00A0");
  EXPECT_EQ(cp437_to_utf8("plain"), "plain");
}

// The text is scanned eight bytes at a time: a character from 0x80 up is found at every place
// of a longer text, alone or next to another, on the screen as in the converted text.
TEST(Console, CodePage437FoundAtEveryPlaceOfALongText) {
  // Twenty-one characters make two full groups of eight and a remainder of five.
  const std::string plain(21, 'a');
  for (std::size_t at = 0; at < plain.size(); ++at) {
    for (const std::size_t count : {1, 2}) {
      // With at 20 and count 2 the sum is 22, beyond the size, where substr would throw.
      const std::string rest = plain.substr(std::min(at + count, plain.size()));
      const std::string text = plain.substr(0, at) + std::string(count, '\xF8') + rest;
      const std::string expected = plain.substr(0, at) + (count == 1 ? "°" : "°°") + rest;
      EXPECT_EQ(cp437_to_utf8(text), expected) << at << " " << count;
      std::istringstream in;
      std::ostringstream out;
      Console console(in, out);
      console.write(" " + text);
      EXPECT_EQ(out.str(), "\n" + expected) << at << " " << count;
    }
  }
}

TEST(Console, FieldsAreCutPaddedAndLoseTheCarriageReturn) {
  std::istringstream in("navigation\nab\r\n\nlast line without break");
  std::ostringstream out;
  Console console(in, out);
  EXPECT_EQ(console.read_field(8), "navigati");
  EXPECT_EQ(console.read_field(8), "ab      ");
  EXPECT_EQ(console.read_field(8), "        ");
  EXPECT_EQ(console.read_field(16), "last line withou");
  EXPECT_THROW(console.read_field(8), ProgramEnd);
}

// A line longer than an answer can be is read past: its first kAnswerBytes characters answer,
// the rest is dropped (a carriage return with it), and the next read gets the next line.
TEST(Console, ALongLineAnswersWithItsFirstPart) {
  const auto line_of = [](std::size_t length) {
    std::string line(length, 'x');
    // Digits at 0, 997, 1994 (0, 7, 4) make a lost or shifted piece visible.
    for (std::size_t i = 0; i < length; i += 997) line[i] = static_cast<char>('0' + i % 10);
    return line;
  };
  for (const std::size_t length : {std::size_t{4095}, std::size_t{4096}, kAnswerBytes - 1,
                                   kAnswerBytes, kAnswerBytes + 1, std::size_t{1} << 21}) {
    const std::string line = line_of(length);
    // At kAnswerBytes - 1 the carriage return is the last character that fits, yet it must not be
    // kept.
    for (const char* end : {"\n", "\r\n"}) {
      std::string typed = line;
      typed.append(end).append("NEXT\n").append(line);
      std::istringstream in(typed);
      std::ostringstream out;
      Console console(in, out);
      const std::string kept = line.substr(0, std::min(length, kAnswerBytes));
      EXPECT_EQ(console.read_line(), kept) << length;
      EXPECT_EQ(console.read_line(), "NEXT") << length;
      EXPECT_EQ(console.read_field(16), kept.substr(0, 16)) << length;  // the last, unended
      EXPECT_THROW(console.read_line(), ProgramEnd) << length;
    }
  }
}

TEST(Console, RecordAtColumns) {
  // Columns count from 1 and include the control character, so column 3 leaves two blanks in
  // front.
  EXPECT_EQ(record_at_columns({{3, "Julian Date"}, {17, "Year"}, {22, "Mon"}}),
            "  Julian Date   Year Mon");
  EXPECT_EQ(record_at_columns({{1, "0"}, {2, "x"}}), "0x");
  EXPECT_EQ(record_at_columns({}), " ");
}

TEST(Console, OutputIsFlushedBeforeEveryRead) {
  std::istringstream in("x\n");
  std::stringstream out;
  Console console(in, out);
  console.write(" Enter: ");
  console.read_field(8);
  EXPECT_EQ(out.str(), "\nEnter: ");
}

}  // namespace
}  // namespace zenv87
