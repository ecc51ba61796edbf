#include "console/text_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "math/astronomical_constants.h"

namespace zenv87 {

namespace {

constexpr double kSecondsOfTimePerRadian = 12.0 * 3600.0 / kPi;
constexpr double kSecondsOfArcPerRadian = 180.0 * 3600.0 / kPi;
// Applied after rounding so that a value meant to be whole does not split into one unit less.
constexpr double kRoundingNudge = 1.0 + 5.0 * 0x1p-52;

// Below 2^52 a double may have a fraction; from there on every one is whole.
constexpr double kFirstWhole = 0x1p52;

// std::trunc, without the library call: below 2^52 the conversion to a 64-bit integer truncates
// exactly, and the sign is put back for a zero; larger values (and non-numbers) are whole.
double whole_part(double x) {
  if (!(std::fabs(x) < kFirstWhole)) return x;
  return std::copysign(static_cast<double>(static_cast<std::int64_t>(x)), x);
}

// Nearest whole number, halves away from zero (std::round, the same way: the fraction
// x - whole_part(x) is exact).
double nearest(double x) {
  if (!(std::fabs(x) < kFirstWhole)) return x;
  auto whole = static_cast<double>(static_cast<std::int64_t>(x));
  if (std::fabs(x - whole) >= 0.5) whole += x < 0.0 ? -1.0 : 1.0;
  return std::copysign(whole, x);
}

// std::fmod(x, turn) for a positive turn: x itself when it is already within one turn.
double remainder_of_turn(double x, double turn) {
  return std::fabs(x) < turn ? x : std::fmod(x, turn);
}

// 10^n for n = 0 to 9, as integers.
constexpr std::array<std::uint64_t, 10> kIntegerPowers = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

__extension__ using Uint128 = unsigned __int128;

// |value| * `power` (10^0 .. 10^9) rounded to a whole number as the correctly rounded decimal
// conversion does it (the exact binary value, ties to even), in exact integer arithmetic: the
// significand times the power shifted by the binary exponent. False when the value is 2^53 or
// more or the result needs more than 64 bits.
bool scaled_units(std::uint64_t bits, std::uint64_t power, std::uint64_t& units) {
  const auto biased_exponent = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  int shift = 1074;  // |value| = significand / 2^shift
  if (biased_exponent != 0) {
    significand |= std::uint64_t{1} << 52;
    shift = 1075 - biased_exponent;
  }
  if (shift < 0) return false;
  const Uint128 scaled = Uint128{significand} * power;
  Uint128 rounded = 0;
  if (shift == 0) {
    rounded = scaled;
  } else if (shift < 128) {
    rounded = scaled >> shift;
    const Uint128 rest = scaled - (rounded << shift);
    const Uint128 half = Uint128{1} << (shift - 1);
    if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
  }  // else below 2^-75: zero
  if (rounded >> 64 != 0) return false;
  units = static_cast<std::uint64_t>(rounded);
  return true;
}

// "00", "01", .. "99": the two digits of every number below 100.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The two digits of v < 100.
const char* digit_pair(std::uint64_t v) { return &kDigitPairs[2 * v]; }

// The last n digits of v, with leading zeros, written two at a time so that they end just
// before `end`: their first character.
char* digits_before(char* end, std::uint64_t v, int n) {
  for (; n >= 2; n -= 2) {
    end -= 2;
    std::memcpy(end, digit_pair(v % 100), 2);
    v /= 100;
  }
  if (n == 1) *--end = static_cast<char>('0' + v % 10);
  return end;
}

// Room a fixed_text_before text needs: 20 digits, the point and the sign.
constexpr std::ptrdiff_t kFixedTextRoom = 22;

// The text std::to_chars(first, last, value, std::chars_format::fixed, decimals) writes: the
// value rounded to `decimals` decimals, the exact binary value rounded to the nearest decimal,
// ties to even, with a '-' for a negative value (also one that rounds to zero). Written for
// finite values below 2^53 with at most 9 decimals so that it ends just before `end` (with
// kFixedTextRoom characters of room before it), two digits at a time: its first character, or
// nullptr for other values (and nothing written).
char* fixed_text_before(char* end, double value, int decimals) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  if (!std::isfinite(value) || decimals < 0 ||
      decimals >= static_cast<int>(kIntegerPowers.size())) {
    return nullptr;
  }
  const std::uint64_t power = kIntegerPowers[static_cast<std::size_t>(decimals)];
  std::uint64_t units = 0;
  if (!scaled_units(bits, power, units)) return nullptr;
  std::uint64_t whole = units / power;
  const std::uint64_t fraction = units % power;
  char* p = end;
  if (decimals > 0) {
    p = digits_before(p, fraction, decimals);
    *--p = '.';
  }
  while (whole >= 100) {
    p -= 2;
    std::memcpy(p, digit_pair(whole % 100), 2);
    whole /= 100;
  }
  if (whole >= 10) {
    p -= 2;
    std::memcpy(p, digit_pair(whole), 2);
  } else {
    *--p = static_cast<char>('0' + whole);
  }
  if ((bits >> 63) != 0) *--p = '-';
  return p;
}

// The same text at `first` as std::to_chars writes it.
std::to_chars_result fixed_chars(char* first, char* last, double value, int decimals) {
  std::array<char, kFixedTextRoom> text;
  char* const end = text.data() + text.size();
  const char* begin = fixed_text_before(end, value, decimals);
  if (begin == nullptr)
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
  if (last - first < end - begin) return {last, std::errc::value_too_large};
  return {std::copy(begin, static_cast<const char*>(end), first), std::errc{}};
}

// A text of a known width written into a blank field: the text's characters go straight into
// it (at most the width of them; the rest stays blank).
class TextBuffer {
 public:
  TextBuffer(char* field, int width) : next_(field), end_(field + width) {}
  void put(char c) {
    if (next_ != end_) *next_++ = c;
  }
  void put(std::string_view text) {
    for (const char c : text) put(c);
  }
  void blanks(int n) { next_ += std::min<std::ptrdiff_t>(n < 0 ? 0 : n, end_ - next_); }

 private:
  char* next_;
  char* end_;
};

void fill_asterisks(char* field, int width) {
  if (width > 0) std::memset(field, '*', static_cast<std::size_t>(width));
}

// A whole non-negative number (already truncated) right-justified in `width` characters,
// blank-padded (as "%*.0f" writes it), or `width` asterisks when it needs more digits.
void whole_number(TextBuffer& out, double value, int width) {
  if (!(value < power_of_ten(width))) {
    for (int i = 0; i < width; ++i) out.put('*');
    return;
  }
  std::array<char, 400> digits;  // room for any double written whole
  char* end = nullptr;
  if (value >= 0.0 && value < 1e18 && !std::signbit(value)) {
    end = std::to_chars(digits.data(), digits.data() + digits.size(),
                        static_cast<std::uint64_t>(value))
              .ptr;
  } else {
    end = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                        std::chars_format::fixed, 0)
              .ptr;
  }
  const auto length = static_cast<int>(end - digits.data());
  out.blanks(width - length);
  out.put(std::string_view(digits.data(), static_cast<std::size_t>(length)));
}

// Two digits with a leading zero (values 0 to 99).
void two_digits(TextBuffer& out, double value) {
  const int v = value < 0.0 ? 0 : (value > 99.0 ? 99 : static_cast<int>(value));
  out.put(static_cast<char>('0' + v / 10));
  out.put(static_cast<char>('0' + v % 10));
}

// The first `decimals` digits of a fraction in [0, 1), after a point; a fraction that rounds
// up to 1 (or is not of that form) keeps the largest digits.
void fraction_digits(TextBuffer& out, double fraction, int decimals) {
  std::array<char, 400> digits;
  const auto result = fixed_chars(digits.data(), digits.data() + digits.size(), fraction, decimals);
  const auto length = static_cast<int>(result.ptr - digits.data());
  out.put('.');
  if (result.ec != std::errc{} || length != decimals + 2 || digits[0] != '0') {
    for (int i = 0; i < decimals; ++i) out.put('9');
    return;
  }
  out.put(std::string_view(digits.data() + 2, static_cast<std::size_t>(decimals)));
}

// The sexagesimal text from the whole count N of the last place shown (a minute when there are
// no seconds, else 10^-decimals seconds), in integer arithmetic, given the value `scaled` in
// those places: N = nearest(scaled), taken here the same way as a 64-bit integer. False, with
// nothing written, for a count or layout it does not cover, which then takes the general
// computation.
//
// The general computation takes s' = fl(fl(N / scale) * kRoundingNudge), N the count, and splits
// s' by truncated divisions and subtractions in doubles. Here the same digits come from N
// itself: for |N| < 10^lead_digits * (its counts in one hour or degree), lead_digits <= 3 and
// decimals -1 to 6, the parts of |s'| are exactly those of the exact a = |N| / scale. Proof,
// with u = 2^-53 and kRoundingNudge = 1 + 10u. Rounding to nearest is symmetric, so |s'| is
// fl(fl(|N| / scale) * kRoundingNudge). Each of the two rounded operations, and the rounded
// scale 1/60, change a by a factor within 1 +- u, so |s'| = a (1 + d) with
// 7u - O(u^2) <= d <= 13u + O(u^2): |s'| lies above a by e = a d, 0 < e < 3.6e6 * 13u < 6e-9
// (a is below 1000 h, 3.6e6 s), far less than the last place shown (10^-decimals s, or a
// minute; at least 1e-6 s). Hence |s'|/3600 lies in [U, U + 1 - 1/(3600 scale) + e/3600],
// U = floor(a / 3600), and its rounding, monotonic with U exactly representable and U + 1 more
// than an ulp away, truncates to U. |s'| - 3600 U is exact (Sterbenz: |s'| is within
// [3600 U, 7200 U] for U >= 1, or U = 0) and equals R + e with R = a - 3600 U; divided by 60
// it truncates to the minutes M the same way. The rest |s'| - (3600 U + 60 M) is exact again
// and equals the seconds with their fraction plus e, so it truncates to the whole seconds, and
// the fraction left, exact too, is F / scale + e with F = |N| mod scale: correctly rounded to
// `decimals` places (as fixed_chars rounds) it gives the digits of F, since e is below half
// the last place and F / scale + e < 1 - 1/scale + e. The sign of s' is that of N, and s' = 0
// for N = 0 (with no sign shown, as for -0).
bool write_sexagesimal_count(char* field, double scaled, const SexagesimalLayout& layout,
                             int length) {
  const int decimals = layout.decimals;
  const int lead_digits = layout.lead_digits;
  if (decimals < -1 || decimals > 6 || lead_digits > 3) return false;
  // Counts in one hour or degree, by decimals + 1.
  static constexpr std::array<std::uint64_t, 8> kCountsPerHour = {
      60, 3600, 36000, 360000, 3600000, 36000000, 360000000, 3600000000};
  const int row = decimals + 1;
  const std::uint64_t per_hour = kCountsPerHour[static_cast<std::size_t>(row)];
  const std::uint64_t limit = kIntegerPowers[static_cast<std::size_t>(lead_digits)] * per_hour;
  // Below the limit (at most 3.6e12, under 2^52) the truncation to an integer is exact, and the
  // step away from zero is that of nearest(); |N| >= limit when |scaled| >= limit.
  if (!(std::fabs(scaled) < static_cast<double>(limit))) return false;
  const auto truncated = static_cast<std::int64_t>(scaled);
  std::int64_t count = truncated;
  if (std::fabs(scaled - static_cast<double>(truncated)) >= 0.5) count += scaled < 0.0 ? -1 : 1;
  const auto n = static_cast<std::uint64_t>(count < 0 ? -count : count);
  if (n >= limit) return false;

  // Whole seconds (or minutes) and the fraction's digits: divisions by constants.
  std::uint64_t whole = n;
  std::uint64_t fraction = 0;
  switch (decimals) {
    case 1: whole = n / 10, fraction = n % 10; break;
    case 2: whole = n / 100, fraction = n % 100; break;
    case 3: whole = n / 1000, fraction = n % 1000; break;
    case 4: whole = n / 10000, fraction = n % 10000; break;
    case 5: whole = n / 100000, fraction = n % 100000; break;
    case 6: whole = n / 1000000, fraction = n % 1000000; break;
    default: break;
  }
  // Below 1000 h: 3.6e6 seconds, 6e4 minutes.
  auto w = static_cast<std::uint32_t>(whole);
  std::uint32_t seconds = 0;
  if (decimals >= 0) {
    seconds = w % 60;
    w /= 60;
  }
  const std::uint32_t minutes = w % 60;
  const std::uint32_t units = w / 60;

  char* p = field + (layout.width - length);
  if (layout.sign != SignStyle::within_turn) {
    *p++ = count < 0 ? '-' : (count > 0 && layout.sign == SignStyle::plus_minus ? '+' : ' ');
  }
  // The units (below 10^lead_digits, at most 999) right-justified in lead_digits, blank-padded;
  // minutes, seconds and the fraction's digits two at a time from the table of pairs.
  char* q = p + lead_digits;
  if (units >= 10) {
    q -= 2;
    std::memcpy(q, digit_pair(units % 100), 2);
    if (units >= 100) *--q = static_cast<char>('0' + units / 100);
  } else {
    *--q = static_cast<char>('0' + units);
  }
  p += lead_digits;
  *p++ = ' ';
  std::memcpy(p, digit_pair(minutes), 2);
  p += 2;
  if (decimals >= 0) {
    *p++ = ' ';
    std::memcpy(p, digit_pair(seconds), 2);
    p += 2;
  }
  if (decimals > 0) {
    *p = '.';
    digits_before(p + 1 + decimals, fraction, decimals);
  }
  return true;
}

}  // namespace

char* append_blank_field(std::string& out, int width) {
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
  return out.data() + start;
}

double power_of_ten(int n) {
  static constexpr std::array<double, 23> kPowers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (n >= 0 && n < static_cast<int>(kPowers.size())) return kPowers[static_cast<std::size_t>(n)];
  return std::pow(10.0, n);
}

void write_sexagesimal(char* field, double value, const SexagesimalLayout& layout) {
  const SexagesimalUnit unit = layout.unit;
  const bool within_turn = layout.sign == SignStyle::within_turn;
  const std::int16_t lead_digits = layout.lead_digits;
  const std::int16_t decimals = layout.decimals;
  const std::int16_t width = layout.width;
  if (lead_digits < 1 || width < 4 || width > 40 || lead_digits + decimals + 4 > width) {
    fill_asterisks(field, width);
    return;
  }
  int length = lead_digits + 3;
  if (!within_turn) length += 1;
  if (decimals >= 0) length += 3;
  if (decimals > 0) length += decimals + 1;
  double s = value;
  switch (unit) {
    case SexagesimalUnit::radians_as_time: s *= kSecondsOfTimePerRadian; break;
    case SexagesimalUnit::radians_as_arc: s *= kSecondsOfArcPerRadian; break;
    default: s *= 3600.0; break;
  }
  if (!std::isfinite(s) || length > width) {
    fill_asterisks(field, width);
    return;
  }
  if (within_turn) {
    const bool time =
        unit == SexagesimalUnit::radians_as_time || unit == SexagesimalUnit::hours_as_time;
    const double turn = time ? 86400.0 : 1296000.0;
    s = remainder_of_turn(s, turn);
    if (s < 0.0) s += turn;
  }
  const double scale = decimals >= 0 ? power_of_ten(decimals) : 1.0 / 60.0;
  if (write_sexagesimal_count(field, s * scale, layout, length)) return;

  s = nearest(s * scale) / scale * kRoundingNudge;  // in whole counts of the last place shown
  if (!std::isfinite(s)) {
    fill_asterisks(field, width);
    return;
  }

  char sign = ' ';
  if (!within_turn && s < 0.0) sign = '-';
  if (layout.sign == SignStyle::plus_minus && s > 0.0) sign = '+';
  s = std::fabs(s);

  const double units = whole_part(s / 3600.0);
  const double minutes = whole_part((s - units * 3600.0) / 60.0);
  const double rest = s - (units * 3600.0 + minutes * 60.0);
  const double seconds = whole_part(rest);
  const double fraction = rest - seconds;

  TextBuffer text(field, width);
  text.blanks(width - length);
  if (!within_turn) text.put(sign);
  whole_number(text, units, lead_digits);
  text.put(' ');
  two_digits(text, minutes);
  if (decimals >= 0) {
    text.put(' ');
    two_digits(text, seconds);
  }
  if (decimals > 0) fraction_digits(text, fraction, decimals);
}

void append_sexagesimal(std::string& out, double value, const SexagesimalLayout& layout) {
  write_sexagesimal(append_blank_field(out, layout.width), value, layout);
}

std::string format_sexagesimal(double value, const SexagesimalLayout& layout) {
  std::string text;
  append_sexagesimal(text, value, layout);
  return text;
}

namespace {
constexpr DegreesMinutesStyle kUnsignedWithinTurn = DegreesMinutesStyle::within_turn;
}  // namespace

std::string format_degrees_minutes(double value, DegreesMinutesStyle style, std::int16_t width) {
  std::string text;
  if (width < 8 || width > 40) {
    fill_asterisks(append_blank_field(text, width), width);
    return text;
  }
  double m = value * 60.0;
  if (!std::isfinite(m)) {
    fill_asterisks(append_blank_field(text, width), width);
    return text;
  }
  if (style == DegreesMinutesStyle::within_turn) {
    m = std::fmod(m, 21600.0);
    if (m < 0.0) m += 21600.0;
  }
  m = nearest(m * 10.0) / 10.0 * kRoundingNudge;
  if (!std::isfinite(m)) {
    fill_asterisks(append_blank_field(text, width), width);
    return text;
  }

  char sign = ' ';
  if (style == DegreesMinutesStyle::north_south && m != 0.0) sign = m < 0.0 ? 'S' : 'N';
  if (style == DegreesMinutesStyle::plus_minus && m != 0.0) sign = m < 0.0 ? '-' : '+';
  m = std::fabs(m);
  const double degrees = std::trunc(m / 60.0);
  const double r = m - degrees * 60.0;
  const double minutes = std::trunc(r);
  const double tenths = r - minutes;
  double tenth_digit = std::trunc(tenths * 10.0 + 0.5);
  if (tenth_digit > 9.0) tenth_digit = 9.0;

  TextBuffer field(append_blank_field(text, width), width);
  field.blanks(width - 8);
  if (style == DegreesMinutesStyle::within_turn) {
    whole_number(field, degrees, 3);
  } else {
    field.put(sign);
    whole_number(field, degrees, 2);
  }
  field.put(' ');
  two_digits(field, minutes);
  field.put('.');
  field.put(static_cast<char>('0' + static_cast<int>(tenth_digit)));
  return text;
}

namespace {

// The degrees and minutes of |angle| after the letter of its side.
std::string lettered_degrees_minutes(double angle, const char* positive, const char* negative) {
  const std::string degrees = format_degrees_minutes(std::fabs(angle), kUnsignedWithinTurn, 8);
  if (degrees == "  0 00.0") return "  " + degrees;
  return std::string(angle < 0.0 ? negative : positive) + degrees;
}

}  // namespace

std::string format_longitude(double longitude) {
  return lettered_degrees_minutes(longitude, "E ", "W ");
}

std::string format_latitude(double latitude) {
  return lettered_degrees_minutes(latitude, "N ", "S ");
}

void write_fixed(char* field, double value, int width, int decimals) {
  if (width < 0) width = 0;
  if (!std::isfinite(value) || decimals < 0 || decimals > 60) {
    fill_asterisks(field, width);
    return;
  }
  std::array<char, 400> buffer;  // room for the largest double with 60 decimals
  char* const end = buffer.data() + buffer.size();
  const char* begin = fixed_text_before(end, value, decimals);
  const char* stop = end;
  if (begin == nullptr) {
    const auto result =
        std::to_chars(buffer.data(), end, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc{}) {
      fill_asterisks(field, width);
      return;
    }
    begin = buffer.data();
    stop = result.ptr;
  }
  const auto length = static_cast<int>(stop - begin);
  if (length > width) {
    fill_asterisks(field, width);
    return;
  }
  std::copy(begin, stop, field + (width - length));
}

void append_fixed(std::string& out, double value, int width, int decimals) {
  write_fixed(append_blank_field(out, width), value, width, decimals);
}

std::string format_fixed(double value, int width, int decimals) {
  std::string text;
  append_fixed(text, value, width, decimals);
  return text;
}

void write_integer(char* field, long long value, int width) {
  if (width < 0) width = 0;
  std::array<char, 24> buffer;  // room for any long long with its sign
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  const auto length = static_cast<int>(result.ptr - buffer.data());
  if (length > width) {
    fill_asterisks(field, width);
    return;
  }
  std::copy(buffer.data(), result.ptr, field + (width - length));
}

void append_integer(std::string& out, long long value, int width) {
  write_integer(append_blank_field(out, width), value, width);
}

std::string format_integer(long long value, int width) {
  std::string text;
  append_integer(text, value, width);
  return text;
}

}  // namespace zenv87
