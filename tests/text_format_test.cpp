/*
 * Checks the console's number formatters character by character against literal texts, and against
 * the standard library where literals would be too few. Tables drive most tests: each row holds a
 * value, a layout or style, and the whole text expected, blanks included, so a shifted column
 * fails as surely as a wrong digit. Longitudes first pass through the range correction, because
 * the text and the corrected number are tested together. The writers into a caller's buffer are
 * held to the same texts as the functions that return strings. The last test compares fixed-point
 * output with a reference over chosen and pseudo-random values that repeat on every run.
 */
#include "console/text_format.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "math/longitude.h"
#include "tests/case_names.h"

namespace zenv87 {
namespace {

constexpr double kPi = 3.141592653589793;

// The unit and sign are plain numbers to keep the rows short. As the rows show, units 1 and 2 take
// radians, giving hours and degrees, while 3 and 4 take hours and degrees as they are. Sign 0
// brings the value into one turn, 1 marks negative values only, and 2 marks both signs but leaves
// zero blank.
struct SexagesimalCase {
  double value;
  int unit, sign, lead, decimals, width;
  const char* expected;
};

// GoogleTest registers these cases under the prefix Layouts/, so the plain tests further down can
// use the same suite name without mixing two fixture classes in one suite.
class Sexagesimal : public ::testing::TestWithParam<SexagesimalCase> {};

TEST_P(Sexagesimal, FormatsExactly) {
  const auto& c = GetParam();
  // Braces refuse an implicit narrowing from a run-time int to int16_t, and an int does not
  // convert to an enum by itself, so every member needs its cast.
  const SexagesimalLayout layout{static_cast<SexagesimalUnit>(c.unit),
                                 static_cast<SignStyle>(c.sign), static_cast<std::int16_t>(c.lead),
                                 static_cast<std::int16_t>(c.decimals),
                                 static_cast<std::int16_t>(c.width)};
  EXPECT_EQ(format_sexagesimal(c.value, layout), c.expected);
}

// Worked row: 18.6975 h leaves 0.6975 * 60 = 41.85 minutes, and 0.85 * 60 = 51 seconds. Decimals
// of -1 drop the seconds, so 6.25 becomes 6 15. In the last row the digits alone fill the 12
// columns and the sign needs a thirteenth, so the whole field turns to asterisks.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Sexagesimal,
    ::testing::Values(
        // The layouts the tables use.
        SexagesimalCase{5.5, 3, 0, 2, 3, 14, "   5 30 00.000"},
        SexagesimalCase{5.5, 4, 2, 3, 2, 14, " +  5 30 00.00"},
        SexagesimalCase{1.0, 2, 0, 3, 1, 14, "    57 17 44.8"},
        SexagesimalCase{-0.5, 2, 2, 3, 1, 14, "  - 28 38 52.4"},
        SexagesimalCase{12.5, 3, 0, 2, 0, 9, " 12 30 00"},
        SexagesimalCase{18.6975, 3, 0, 2, 4, 13, "18 41 51.0000"},
        SexagesimalCase{6.25, 3, 0, 2, -1, 5, " 6 15"},
        SexagesimalCase{6.258305, 3, 0, 2, 1, 10, " 6 15 29.9"},
        SexagesimalCase{5.5, 3, 0, 2, 4, 16, "    5 30 00.0000"},
        SexagesimalCase{-10.25, 4, 2, 2, 3, 16, "   -10 15 00.000"},
        SexagesimalCase{kPi, 1, 0, 2, 0, 8, "12 00 00"},
        SexagesimalCase{-1.5, 3, 2, 2, -1, 8, "  - 1 30"},
        // The turn is applied before rounding: 24 h and 360 degrees can result.
        SexagesimalCase{23.9999999, 3, 0, 2, 3, 14, "  24 00 00.000"},
        SexagesimalCase{-1.0, 3, 0, 2, 0, 9, " 23 00 00"},
        SexagesimalCase{0.0, 4, 2, 3, 2, 14, "    0 00 00.00"},
        SexagesimalCase{-0.0000001, 4, 2, 3, 2, 14, "    0 00 00.00"},
        SexagesimalCase{-3.0, 4, 1, 2, 0, 10, " - 3 00 00"},
        SexagesimalCase{3.0, 4, 1, 2, 0, 10, "   3 00 00"},
        // A value too large for its lead digits shows asterisks in that part only.
        SexagesimalCase{123.5, 4, 1, 2, 0, 10, "  ** 30 00"},
        // Impossible layouts: all asterisks.
        SexagesimalCase{5.5, 3, 0, 2, 3, 5, "*****"},
        SexagesimalCase{5.5, 3, 0, 0, 0, 8, "********"}, SexagesimalCase{5.5, 3, 0, 2, 0, 3, "***"},
        SexagesimalCase{5.5, 3, 0, 2, 0, 41, "*****************************************"},
        SexagesimalCase{5.5, 3, 2, 2, 3, 12, "************"}),
    [](const ::testing::TestParamInfo<SexagesimalCase>& test_case) {
      // GoogleTest needs a unique name for each case. The value 5.5 occurs in many rows, so the
      // expected text is added; a new row must differ from the others in value or text.
      return testing_support::number_name(test_case.param.value) + "_as_" +
             testing_support::text_name(test_case.param.expected);
    });

// Each named layout gives the text of its column.
TEST(Sexagesimal, NamedLayouts) {
  struct Case {
    const char* name;
    const SexagesimalLayout& layout;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {"right ascension, Position", kRightAscensionPosition, 5.5, "   5 30 00.000"},
      {"declination, Position", kDeclinationPosition, 5.5, " +  5 30 00.00"},
      {"longitude, Position", kLongitudePosition, 1.0, "    57 17 44.8"},
      {"latitude, Position", kLatitudePosition, -0.5, "  - 28 38 52.4"},
      {"time of day", kTimeOfDay, 12.5, " 12 30 00"},
      {"time of day, wide", kTimeOfDayWide, 12.5, "  12 30 00"},
      {"time of day, narrow", kTimeOfDayNarrow, 12.5, "12 30 00"},
      {"sidereal time", kSiderealTime, 18.6975, " 18 41 51.0000"},
      {"sidereal time, narrow", kSiderealTimeNarrow, 18.6975, "18 41 51.0000"},
      {"rise or set", kRiseSetTime, 6.25, " 6 15"},
      {"transit to tenths", kTransitTime, 6.258305, " 6 15 29.9"},
      {"right ascension, catalog", kRightAscensionCatalog, 5.5, "    5 30 00.0000"},
      {"declination, catalog", kDeclinationCatalog, -10.25, "   -10 15 00.000"},
      {"angle as time", kAngleAsTime, kPi, "12 00 00"},
      {"signed hours and minutes", kSignedHoursMinutes, -1.5, "  - 1 30"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(format_sexagesimal(c.value, c.layout), c.expected) << c.name;
}

// A value that is not finite fills the whole field, whereas a finite one that is too large keeps
// its sign and loses only the leading part.
TEST(Sexagesimal, NonFiniteAndHugeValuesShowAsterisks) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(format_sexagesimal(nan, kRightAscensionPosition), "**************");
  EXPECT_EQ(format_sexagesimal(inf, kDeclinationPosition), "**************");
  EXPECT_EQ(format_sexagesimal(-inf, kRightAscensionPosition), "**************");
  // The five characters are one blank, the sign and three lead digits. The digits after them are
  // not fixed by this test.
  EXPECT_EQ(format_sexagesimal(1e300, kDeclinationPosition).substr(0, 5), " +***");
  // This layout brings the value into one turn, so lead digits can be shown; only the field width
  // is required here.
  EXPECT_EQ(format_sexagesimal(1e300, kRightAscensionPosition).size(), 14u);
}

// The styles differ for negative values: -90 becomes 270 within a turn, -40.5 becomes S40 30.0,
// and -12.345 becomes -12 20.7. Zero gets no letter in the north_south style.
constexpr DegreesMinutesStyle kWithinTurn = DegreesMinutesStyle::within_turn;
constexpr DegreesMinutesStyle kNorthSouth = DegreesMinutesStyle::north_south;
constexpr DegreesMinutesStyle kPlusMinus = DegreesMinutesStyle::plus_minus;

struct DegreesMinutesCase {
  double value;
  DegreesMinutesStyle style;
  int width;
  const char* expected;
};

class DegreesMinutes : public ::testing::TestWithParam<DegreesMinutesCase> {};

TEST_P(DegreesMinutes, FormatsExactly) {
  const auto& c = GetParam();
  EXPECT_EQ(format_degrees_minutes(c.value, c.style, static_cast<std::int16_t>(c.width)),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(Styles, DegreesMinutes,
                         ::testing::Values(DegreesMinutesCase{359.99, kWithinTurn, 8, "359 59.4"},
                                           DegreesMinutesCase{40.5, kNorthSouth, 8, "N40 30.0"},
                                           DegreesMinutesCase{-40.5, kNorthSouth, 8, "S40 30.0"},
                                           DegreesMinutesCase{0.0, kNorthSouth, 8, "  0 00.0"},
                                           DegreesMinutesCase{12.345, kPlusMinus, 10, "  +12 20.7"},
                                           DegreesMinutesCase{-12.345, kPlusMinus, 8, "-12 20.7"},
                                           DegreesMinutesCase{-90.0, kWithinTurn, 8, "270 00.0"},
                                           DegreesMinutesCase{359.9999, kWithinTurn, 8, "360 00.0"},
                                           DegreesMinutesCase{123.0, kNorthSouth, 8, "N** 00.0"},
                                           DegreesMinutesCase{12.0, kNorthSouth, 7, "*******"},
                                           DegreesMinutesCase{
                                               12.0, kNorthSouth, 41,
                                               "*****************************************"}),
                         [](const ::testing::TestParamInfo<DegreesMinutesCase>& test_case) {
                           return testing_support::number_name(test_case.param.value) + "_as_" +
                                  testing_support::text_name(test_case.param.expected);
                         });

TEST(DegreesMinutes, NonFiniteShowsAsterisks) {
  EXPECT_EQ(format_degrees_minutes(std::numeric_limits<double>::quiet_NaN(), kNorthSouth, 8),
            "********");
  EXPECT_EQ(format_degrees_minutes(std::numeric_limits<double>::infinity(), kWithinTurn, 8),
            "********");
}

TEST(LongitudeLatitude, TextsAndRangeCorrection) {
  // The longitude is the raw input, and corrected is what it must be after the range correction.
  // The latitude is formatted as given.
  struct Case {
    double longitude, latitude;
    const char *longitude_text, *latitude_text;
    double corrected;
  };
  // Both ends of the range are kept: 540 gives 180 and -540 gives -180, while 540.5 passes the end
  // and gives -179.5. A latitude of 0.00001 is 0.0006 minutes, which shows as zero and therefore
  // has no letter.
  const Case cases[] = {
      {-90.0, 40.0, "W  90 00.0", "N  40 00.0", -90.0},
      {270.0, -33.5, "W  90 00.0", "S  33 30.0", -90.0},
      {0.0, 0.00001, "    0 00.0", "    0 00.0", 0.0},
      {180.0, 90.0, "E 180 00.0", "N  90 00.0", 180.0},
      {-180.0, -0.5, "W 180 00.0", "S   0 30.0", -180.0},
      {-200.0, 10.0, "E 160 00.0", "N  10 00.0", 160.0},
      // Any number of turns.
      {540.0, 0.0, "E 180 00.0", "    0 00.0", 180.0},
      {-540.0, 0.0, "W 180 00.0", "    0 00.0", -180.0},
      {540.5, 0.0, "W 179 30.0", "    0 00.0", -179.5},
      {360.0, 0.0, "    0 00.0", "    0 00.0", 0.0},
      {1e5, 0.0, "W  80 00.0", "    0 00.0", -80.0},
      {-1e5, 0.0, "E  80 00.0", "    0 00.0", 80.0},
      {1e308, 0.0, "W  64 00.0", "    0 00.0", -64.0},
  };
  for (const Case& c : cases) {
    const double longitude = reduced_longitude(c.longitude);
    EXPECT_EQ(format_longitude(longitude), c.longitude_text) << c.longitude;
    EXPECT_EQ(format_latitude(c.latitude), c.latitude_text) << c.latitude;
    EXPECT_DOUBLE_EQ(longitude, c.corrected);
  }
}

TEST(FixedAndInteger, RightJustifiedOrAsterisks) {
  EXPECT_EQ(format_fixed(870101.0, 14, 5), "  870101.00000");
  EXPECT_EQ(format_fixed(-90.0, 11, 3), "    -90.000");
  EXPECT_EQ(format_fixed(1e20, 14, 5), "**************");
  EXPECT_EQ(format_fixed(std::numeric_limits<double>::quiet_NaN(), 6, 1), "******");
  EXPECT_EQ(format_fixed(-1e308, 8, 2), "********");
  EXPECT_EQ(format_integer(5, 5), "    5");
  // The minus sign counts against the width: -32767 needs six characters, while -3276 just fits in
  // five.
  EXPECT_EQ(format_integer(-32767, 5), "*****");
  EXPECT_EQ(format_integer(-3276, 5), "-3276");
}

// The writers into a field give the texts of the appending forms, in exactly the field's width:
// the characters on either side of it stay as they were, also for asterisks and for texts that
// leave blanks in the field.
TEST(FieldWriters, WriteTheAppendedTextWithinTheField) {
  struct Case {
    const char* name;
    int width;
    // One row's lambda captures nan, which a plain function pointer could not hold.
    std::function<void(char*)> write;
    std::string expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"right ascension", 14, [](char* f) { write_sexagesimal(f, 5.5, kRightAscensionPosition); },
       format_sexagesimal(5.5, kRightAscensionPosition)},
      {"declination, general path", 14,
       [](char* f) { write_sexagesimal(f, -1e14, kDeclinationPosition); },
       format_sexagesimal(-1e14, kDeclinationPosition)},
      {"time of day, not a number", 9, [nan](char* f) { write_sexagesimal(f, nan, kTimeOfDay); },
       "*********"},
      {"julian date", 13, [](char* f) { write_fixed(f, 2446796.5, 13, 5); }, "2446796.50000"},
      {"fixed, too wide", 6, [](char* f) { write_fixed(f, 1e20, 6, 1); }, "******"},
      {"fixed, padded", 8, [](char* f) { write_fixed(f, -0.25, 8, 2); }, "   -0.25"},
      {"integer", 5, [](char* f) { write_integer(f, 42, 5); }, "   42"},
      {"integer, too wide", 3, [](char* f) { write_integer(f, -1000, 3); }, "***"},
  };
  for (const Case& c : cases) {
    // The brackets are guards around the blank field. A writer that started early, ran over or
    // added a terminating zero would change one of them. The width here must agree with the one
    // used inside the row's lambda.
    std::string text = "<" + std::string(static_cast<std::size_t>(c.width), ' ') + ">";
    c.write(text.data() + 1);
    EXPECT_EQ(text, "<" + c.expected + ">") << c.name;
  }
}

// The fixed text is the correctly rounded decimal of the exact binary value (ties to even, a
// sign kept on a negative value that rounds to zero), as the standard conversion writes it.
std::string reference_fixed(double value, int width, int decimals) {
  // Even the largest double has 309 digits before the point, so with a sign, a point and 12
  // decimals it takes 323 characters and the conversion cannot run out of room.
  std::array<char, 400> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  // to_chars writes no terminating zero, so the end of the text comes from the returned pointer.
  const std::string text(buffer.data(), result.ptr);
  // This must come before the padding, where the subtraction is unsigned and would wrap for a text
  // longer than the field.
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

// A fixed sequence of 64-bit values (splitmix64), the same on every run.
std::uint64_t next_bits(std::uint64_t& state) {
  // The state advances by a fixed step and the mixing works on a copy. Unsigned arithmetic wraps
  // by definition, so the sequence is the same on every platform.
  std::uint64_t z = (state += 0x9E3779B97F4A7C15);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

TEST(FixedAndInteger, FixedMatchesTheCorrectlyRoundedDecimal) {
  // Wide enough for every value below: 1.8e19 with 12 decimals takes 33 characters, so digits are
  // compared, never asterisks.
  constexpr int kWidth = 40;
  // Exact ties and their neighbours, zeros, the edges of the exact range.
  const double special[] = {0.125,    0.375,     2.5,        3.5,    -2.5,   0.0,  -0.0,
                            -0.00001, -0.000004, 1e-300,     5e-324, 0.5,    1.5,  0.05,
                            0.15,     1.0005,    2446796.5,  0x1p52, 0x1p53, 1e18, 1.8e19,
                            9.5e18,   0.9999999, 0.99999999, 1e-10,  1e-7,   1e-6, 2e9};
  for (const double v : special) {
    for (int decimals = 0; decimals <= 12; ++decimals) {
      // The neighbours show that the exact binary value decides: 2.5 with no decimals is a tie and
      // gives 2, but the next double above it must give 3.
      for (const double x : {v, std::nextafter(v, 1e300), std::nextafter(v, -1e300)}) {
        ASSERT_EQ(format_fixed(x, kWidth, decimals), reference_fixed(x, kWidth, decimals))
            << x << " " << decimals;
      }
    }
  }
  // Random values over many magnitudes, and values k / 2^n with many exact ties.
  std::uint64_t state = 15;
  // The state is captured by reference, so all draws share one sequence. Adding or reordering a
  // draw changes every later value.
  const auto random = [&state] { return next_bits(state); };
  for (int i = 0; i < 200000; ++i) {
    const int decimals = static_cast<int>(random() % 10);
    const std::uint64_t exponent = 1023 - 40 + random() % 75;  // 2^-40 to 2^34
    // The mask keeps the random sign and the 52 fraction bits and clears the exponent field, which
    // is then filled with the chosen one. Infinities and NaN therefore cannot occur.
    const auto x = std::bit_cast<double>((random() & 0x800FFFFFFFFFFFFF) | (exponent << 52));
    ASSERT_EQ(format_fixed(x, kWidth, decimals), reference_fixed(x, kWidth, decimals))
        << x << " " << decimals;
    // Dividing by a power of two is exact here. An odd k over 2^n has n decimals ending in 5, so
    // it is a tie at n - 1 decimals: 1/8 = 0.125 gives 0.12 with two.
    const double tie =
        static_cast<double>(random() % 100000000) / static_cast<double>(1 << (i % 12));
    ASSERT_EQ(format_fixed(tie, kWidth, decimals), reference_fixed(tie, kWidth, decimals))
        << tie << " " << decimals;
  }
}

}  // namespace
}  // namespace zenv87
