// Text forms of angles, times, coordinates and plain numbers, right-justified in fixed widths.
// A layout that cannot be honoured fills the whole text with asterisks.
#pragma once

#include <cstdint>
#include <string>

namespace zenv87 {

// Sexagesimal text of `value`.
// unit: 1 radians as time (h m s), 2 radians as arc (° ′ ″), 3 hours as time, other: degrees as
// arc. sign_style: 0 unsigned within one turn, 1 '-' or blank, 2 '-', '+' or blank for zero.
// lead_digits: width of the hours or degrees field; decimals: of the seconds (0 whole
// seconds, negative: no seconds). width: 4 to 40.
std::string format_sexagesimal(double value, std::int16_t unit, std::int16_t sign_style,
                               std::int16_t lead_digits, std::int16_t decimals, std::int16_t width);

// Degrees and minutes with tenths. style 1 unsigned within one turn (three degree digits),
// 2 'N'/'S', 3 '+'/'-'. width 8 to 40.
std::string format_degrees_minutes(double value, std::int16_t style, std::int16_t width);

// 'E  90 00.0' / 'W  90 00.0' and 'N  40 00.0' / 'S ...' texts of 10 characters. The longitude
// (degrees, east positive) is brought into -180 .. +180 in place.
void format_longitude_latitude(double& longitude, double latitude, std::string& longitude_text,
                               std::string& latitude_text);

// A real number with `decimals` decimals right-justified in `width` characters (like "%*.*f"),
// or `width` asterisks when it does not fit or is not finite.
std::string format_fixed(double value, int width, int decimals);

// An integer right-justified in `width` characters, or asterisks when it does not fit.
std::string format_integer(long long value, int width);

}  // namespace zenv87
