#include "console/text_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "math/astronomical_constants.h"

namespace zenv87 {

namespace {

constexpr double kSecondsOfTimePerRadian = 12.0 * 3600.0 / kPi;
constexpr double kSecondsOfArcPerRadian = 180.0 * 3600.0 / kPi;
// Applied after rounding so that a value meant to be whole does not split into one unit less.
constexpr double kRoundingNudge = 1.0 + 5.0 * 0x1p-52;

std::string asterisks(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

// Nearest whole number, halves away from zero.
double nearest(double x) { return std::round(x); }

// A whole non-negative number (already truncated) right-justified in `width` characters,
// blank-padded, or `width` asterisks when it needs more digits.
std::string whole_number(double value, int width) {
  if (!(value < std::pow(10.0, width))) return asterisks(width);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%*.0f", width, value);
  return buffer;
}

// Two digits with a leading zero (values 0 to 99).
std::string two_digits(double value) {
  char buffer[8];
  const int v = value < 0.0 ? 0 : (value > 99.0 ? 99 : static_cast<int>(value));
  std::snprintf(buffer, sizeof buffer, "%02d", v);
  return buffer;
}

// The first `decimals` digits of a fraction in [0, 1), after a point.
std::string fraction_digits(double fraction, int decimals) {
  std::string text = format_fixed(fraction, decimals + 2, decimals);
  // format_fixed gives "0.ddd"; a fraction that rounds up to 1 keeps the largest digits.
  if (text.size() != static_cast<std::size_t>(decimals + 2) || text[0] != '0') {
    return "." + std::string(static_cast<std::size_t>(decimals), '9');
  }
  return text.substr(1);
}

}  // namespace

std::string format_sexagesimal(double value, const SexagesimalLayout& layout) {
  const SexagesimalUnit unit = layout.unit;
  const bool within_turn = layout.sign == SignStyle::within_turn;
  const std::int16_t lead_digits = layout.lead_digits;
  const std::int16_t decimals = layout.decimals;
  const std::int16_t width = layout.width;
  if (lead_digits < 1 || width < 4 || width > 40 || lead_digits + decimals + 4 > width) {
    return asterisks(width < 0 ? 0 : width);
  }
  double s = value;
  switch (unit) {
    case SexagesimalUnit::radians_as_time: s *= kSecondsOfTimePerRadian; break;
    case SexagesimalUnit::radians_as_arc: s *= kSecondsOfArcPerRadian; break;
    default: s *= 3600.0; break;
  }
  if (!std::isfinite(s)) return asterisks(width);
  if (within_turn) {
    const bool time =
        unit == SexagesimalUnit::radians_as_time || unit == SexagesimalUnit::hours_as_time;
    const double turn = time ? 86400.0 : 1296000.0;
    s = std::fmod(s, turn);
    if (s < 0.0) s += turn;
  }
  const double scale = decimals >= 0 ? std::pow(10.0, decimals) : 1.0 / 60.0;
  s = nearest(s * scale) / scale * kRoundingNudge;
  if (!std::isfinite(s)) return asterisks(width);

  char sign = ' ';
  if (!within_turn && s < 0.0) sign = '-';
  if (layout.sign == SignStyle::plus_minus && s > 0.0) sign = '+';
  s = std::fabs(s);

  const double units = std::trunc(s / 3600.0);
  const double minutes = std::trunc((s - units * 3600.0) / 60.0);
  const double rest = s - (units * 3600.0 + minutes * 60.0);
  const double seconds = std::trunc(rest);
  const double fraction = rest - seconds;

  int length = lead_digits + 3;
  if (!within_turn) length += 1;
  if (decimals >= 0) length += 3;
  if (decimals > 0) length += decimals + 1;
  if (length > width) return asterisks(width);

  std::string field;
  if (!within_turn) field += sign;
  field += whole_number(units, lead_digits);
  field += ' ';
  field += two_digits(minutes);
  if (decimals >= 0) {
    field += ' ';
    field += two_digits(seconds);
  }
  if (decimals > 0) field += fraction_digits(fraction, decimals);
  return std::string(static_cast<std::size_t>(width - length), ' ') + field;
}

std::string format_degrees_minutes(double value, std::int16_t style, std::int16_t width) {
  if (width < 8 || width > 40) return asterisks(width < 0 ? 0 : width);
  double m = value * 60.0;
  if (!std::isfinite(m)) return asterisks(width);
  if (style < 2) {
    m = std::fmod(m, 21600.0);
    if (m < 0.0) m += 21600.0;
  }
  m = nearest(m * 10.0) / 10.0 * kRoundingNudge;
  if (!std::isfinite(m)) return asterisks(width);

  char sign = ' ';
  if (style != 1 && m != 0.0) {
    if (style == 2) sign = m < 0.0 ? 'S' : 'N';
    if (style == 3) sign = m < 0.0 ? '-' : '+';
  }
  m = std::fabs(m);
  const double degrees = std::trunc(m / 60.0);
  const double r = m - degrees * 60.0;
  const double minutes = std::trunc(r);
  const double tenths = r - minutes;
  double tenth_digit = std::trunc(tenths * 10.0 + 0.5);
  if (tenth_digit > 9.0) tenth_digit = 9.0;

  std::string field;
  if (style == 1) {
    field = whole_number(degrees, 3);
  } else {
    field = std::string(1, sign) + whole_number(degrees, 2);
  }
  field += ' ';
  field += two_digits(minutes);
  field += '.';
  field += static_cast<char>('0' + static_cast<int>(tenth_digit));
  return std::string(static_cast<std::size_t>(width - 8), ' ') + field;
}

void format_longitude_latitude(double& longitude, double latitude, std::string& longitude_text,
                               std::string& latitude_text) {
  if (longitude > 180.0) longitude -= 360.0;
  if (longitude < -180.0) longitude += 360.0;

  const auto part = [](double angle, const char* positive, const char* negative) {
    const std::string degrees = format_degrees_minutes(std::fabs(angle), 1, 8);
    if (degrees == "  0 00.0") return "  " + degrees;
    return std::string(angle < 0.0 ? negative : positive) + degrees;
  };
  longitude_text = part(longitude, "E ", "W ");
  latitude_text = part(latitude, "N ", "S ");
}

std::string format_fixed(double value, int width, int decimals) {
  if (width < 0) width = 0;
  if (!std::isfinite(value) || decimals < 0 || decimals > 60) return asterisks(width);
  std::array<char, 400> buffer;  // room for the largest double with 60 decimals
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, decimals);
  const auto length = static_cast<int>(result.ptr - buffer.data());
  if (result.ec != std::errc{} || length > width) return asterisks(width);
  return std::string(static_cast<std::size_t>(width - length), ' ') +
         std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::string format_integer(long long value, int width) {
  if (width < 0) width = 0;
  const std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) > width) return asterisks(width);
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

}  // namespace zenv87
