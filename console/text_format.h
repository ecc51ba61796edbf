// Text forms of angles, times, coordinates and plain numbers, right-justified in fixed widths.
// A layout that cannot be honoured fills the whole text with asterisks.
#pragma once

#include <cstdint>
#include <string>

namespace zenv87 {

// What a sexagesimal value is and how it is shown: radians or hours or degrees, as time
// (h m s, one turn 24 h) or as arc (° ′ ″, one turn 360°).
enum class SexagesimalUnit : std::int16_t {
  radians_as_time = 1,
  radians_as_arc = 2,
  hours_as_time = 3,
  degrees_as_arc = 4,
};

// within_turn: unsigned, the value first brought into one turn; minus: '-' or a blank;
// plus_minus: '-', '+', or a blank for zero.
enum class SignStyle : std::int16_t { within_turn = 0, minus = 1, plus_minus = 2 };

// The layout of a format_sexagesimal text. Use the named layout of the column (below) rather
// than writing one out.
struct SexagesimalLayout {
  SexagesimalUnit unit;
  SignStyle sign;
  std::int16_t lead_digits;  // width of the hours or degrees field (at least 1)
  std::int16_t decimals;     // of the seconds: 0 whole seconds, negative no seconds at all
  std::int16_t width;        // of the whole text, 4 to 40
};

// Position: right ascension '   5 30 00.000', declination ' +  5 30 00.00'.
inline constexpr SexagesimalLayout kRightAscensionPosition{SexagesimalUnit::hours_as_time,
                                                           SignStyle::within_turn, 2, 3, 14};
inline constexpr SexagesimalLayout kDeclinationPosition{SexagesimalUnit::degrees_as_arc,
                                                        SignStyle::plus_minus, 3, 2, 14};
// Position, heliocentric: longitude (radians) '    57 17 44.8', latitude '  - 28 38 52.4'.
inline constexpr SexagesimalLayout kLongitudePosition{SexagesimalUnit::radians_as_arc,
                                                      SignStyle::within_turn, 3, 1, 14};
inline constexpr SexagesimalLayout kLatitudePosition{SexagesimalUnit::radians_as_arc,
                                                     SignStyle::plus_minus, 3, 1, 14};
// The time of day of a table line ' 12 30 00'; one blank wider, or narrower.
inline constexpr SexagesimalLayout kTimeOfDay{SexagesimalUnit::hours_as_time,
                                              SignStyle::within_turn, 2, 0, 9};
inline constexpr SexagesimalLayout kTimeOfDayWide{SexagesimalUnit::hours_as_time,
                                                  SignStyle::within_turn, 2, 0, 10};
inline constexpr SexagesimalLayout kTimeOfDayNarrow{SexagesimalUnit::hours_as_time,
                                                    SignStyle::within_turn, 2, 0, 8};
// Sidereal times '18 41 51.0000', in 14 characters or in 13.
inline constexpr SexagesimalLayout kSiderealTime{SexagesimalUnit::hours_as_time,
                                                 SignStyle::within_turn, 2, 4, 14};
inline constexpr SexagesimalLayout kSiderealTimeNarrow{SexagesimalUnit::hours_as_time,
                                                       SignStyle::within_turn, 2, 4, 13};
// Rise, set and transit times ' 6 15', and a transit time to tenths ' 6 15 29.9'.
inline constexpr SexagesimalLayout kRiseSetTime{SexagesimalUnit::hours_as_time,
                                                SignStyle::within_turn, 2, -1, 5};
inline constexpr SexagesimalLayout kTransitTime{SexagesimalUnit::hours_as_time,
                                                SignStyle::within_turn, 2, 1, 10};
// Catalog listing: right ascension '    5 30 00.0000', declination '   -10 15 00.000'.
inline constexpr SexagesimalLayout kRightAscensionCatalog{SexagesimalUnit::hours_as_time,
                                                          SignStyle::within_turn, 2, 4, 16};
inline constexpr SexagesimalLayout kDeclinationCatalog{SexagesimalUnit::degrees_as_arc,
                                                       SignStyle::plus_minus, 2, 3, 16};
// Daily configuration: an angle in radians as time '12 00 00', signed hours and minutes
// '  - 1 30'.
inline constexpr SexagesimalLayout kAngleAsTime{SexagesimalUnit::radians_as_time,
                                                SignStyle::within_turn, 2, 0, 8};
inline constexpr SexagesimalLayout kSignedHoursMinutes{SexagesimalUnit::hours_as_time,
                                                       SignStyle::plus_minus, 2, -1, 8};

// `width` blanks (none for a negative width) appended to `out`, and their first character: the
// field that a write_ routine below then writes its text into.
char* append_blank_field(std::string& out, int width);

// Sexagesimal text of `value` in `layout`, right-justified; all asterisks when the layout
// cannot be honoured.
std::string format_sexagesimal(double value, const SexagesimalLayout& layout);
// The same text appended to `out` (a record built in one piece).
void append_sexagesimal(std::string& out, double value, const SexagesimalLayout& layout);
// The same text written into `field`: layout.width blanks (none for a negative width), which it
// overwrites with the text's characters.
void write_sexagesimal(char* field, double value, const SexagesimalLayout& layout);

// How degrees and minutes show their sign.
enum class DegreesMinutesStyle : std::int16_t {
  within_turn,  // unsigned, brought within one turn (three degree digits)
  north_south,  // 'N' or 'S'
  plus_minus,   // '+' or '-'
};

// Degrees and minutes with tenths in `style`, `width` characters (8 to 40).
std::string format_degrees_minutes(double value, DegreesMinutesStyle style, std::int16_t width);

// 'E  90 00.0' / 'W  90 00.0' texts of 10 characters for a longitude (degrees, east positive)
// within -180 .. +180 (reduced_longitude, math/longitude.h, brings one there), and 'N  40 00.0'
// / 'S ...' for a latitude; a value that shows as 0 has no letter.
std::string format_longitude(double longitude);
std::string format_latitude(double latitude);

// A real number with `decimals` decimals right-justified in `width` characters (like "%*.*f"),
// or `width` asterisks when it does not fit or is not finite.
std::string format_fixed(double value, int width, int decimals);
void append_fixed(std::string& out, double value, int width, int decimals);
// The same text written into `field`, `width` blanks it overwrites.
void write_fixed(char* field, double value, int width, int decimals);

// 10^n: exact for n = 0 to 22 (each a double), std::pow(10, n) otherwise.
double power_of_ten(int n);

// An integer right-justified in `width` characters, or asterisks when it does not fit.
std::string format_integer(long long value, int width);
void append_integer(std::string& out, long long value, int width);
// The same text written into `field`, `width` blanks it overwrites.
void write_integer(char* field, long long value, int width);

}  // namespace zenv87
