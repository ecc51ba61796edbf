// The sexagesimal text computed from the whole count of its last place (integer arithmetic)
// against the general computation in doubles, kept here as it stood before: every character the
// same for every layout the program uses and for layouts at the edges of the integer path, over
// every count near each carry (of seconds, minutes, a turn of 24 h or 360 degrees, the largest
// number of hours or degrees the layout shows), exact rounding ties, random values, zero, -0,
// negative, huge and non-finite values.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "console/text_format.h"
#include "math/astronomical_constants.h"

namespace zenv87 {
namespace {

// --- The general computation, in plain library calls (std::trunc, std::round, std::fmod and
// std::to_chars for the fraction's digits).

constexpr double kSecondsOfTimePerRadian = 12.0 * 3600.0 / kPi;
constexpr double kSecondsOfArcPerRadian = 180.0 * 3600.0 / kPi;
constexpr double kRoundingNudge = 1.0 + 5.0 * 0x1p-52;

double reference_power_of_ten(int n) {
  if (n < 0 || n > 22) return std::pow(10.0, n);
  double p = 1.0;
  for (int i = 0; i < n; ++i) p *= 10.0;
  return p;
}

std::string reference_whole(double value, int width) {
  if (!(value < reference_power_of_ten(width)))
    return std::string(static_cast<std::size_t>(width), '*');
  char digits[400];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 0);
  std::string text(digits, end.ptr);
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

std::string reference_two_digits(double value) {
  const int v = value < 0.0 ? 0 : (value > 99.0 ? 99 : static_cast<int>(value));
  return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

std::string reference_fraction(double fraction, int decimals) {
  char digits[400];
  const auto result =
      std::to_chars(digits, digits + sizeof digits, fraction, std::chars_format::fixed, decimals);
  const auto length = result.ptr - digits;
  if (result.ec != std::errc{} || length != decimals + 2 || digits[0] != '0') {
    return "." + std::string(static_cast<std::size_t>(decimals), '9');
  }
  return "." + std::string(digits + 2, static_cast<std::size_t>(decimals));
}

std::string reference_sexagesimal(double value, const SexagesimalLayout& layout) {
  std::string stars(static_cast<std::size_t>(layout.width < 0 ? 0 : layout.width), '*');
  const bool within_turn = layout.sign == SignStyle::within_turn;
  const int lead_digits = layout.lead_digits;
  const int decimals = layout.decimals;
  const int width = layout.width;
  if (lead_digits < 1 || width < 4 || width > 40 || lead_digits + decimals + 4 > width) {
    return stars;
  }
  double s = value;
  switch (layout.unit) {
    case SexagesimalUnit::radians_as_time: s *= kSecondsOfTimePerRadian; break;
    case SexagesimalUnit::radians_as_arc: s *= kSecondsOfArcPerRadian; break;
    default: s *= 3600.0; break;
  }
  if (!std::isfinite(s)) return stars;
  if (within_turn) {
    const bool time = layout.unit == SexagesimalUnit::radians_as_time ||
                      layout.unit == SexagesimalUnit::hours_as_time;
    const double turn = time ? 86400.0 : 1296000.0;
    s = std::fmod(s, turn);
    if (s < 0.0) s += turn;
  }
  const double scale = decimals >= 0 ? reference_power_of_ten(decimals) : 1.0 / 60.0;
  s = std::round(s * scale) / scale * kRoundingNudge;
  if (!std::isfinite(s)) return stars;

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
  if (length > width) return stars;

  std::string text(static_cast<std::size_t>(width - length), ' ');
  if (!within_turn) text += sign;
  text += reference_whole(units, lead_digits);
  text += ' ';
  text += reference_two_digits(minutes);
  if (decimals >= 0) text += ' ' + reference_two_digits(seconds);
  if (decimals > 0) text += reference_fraction(fraction, decimals);
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// --- The layouts and the values.

struct NamedLayout {
  const char* name;
  SexagesimalLayout layout;
};

// Every named layout, and layouts at the edges of the integer path (the sign style the named
// ones do not use; one lead digit; 4 lead digits and 7 decimals, which take the general path).
const std::vector<NamedLayout>& layouts() {
  static const std::vector<NamedLayout> all = {
      {"right ascension, Position", kRightAscensionPosition},
      {"declination, Position", kDeclinationPosition},
      {"longitude, Position", kLongitudePosition},
      {"latitude, Position", kLatitudePosition},
      {"time of day", kTimeOfDay},
      {"time of day, wide", kTimeOfDayWide},
      {"time of day, narrow", kTimeOfDayNarrow},
      {"sidereal time", kSiderealTime},
      {"sidereal time, narrow", kSiderealTimeNarrow},
      {"rise and set time", kRiseSetTime},
      {"transit time", kTransitTime},
      {"right ascension, catalog", kRightAscensionCatalog},
      {"declination, catalog", kDeclinationCatalog},
      {"angle as time", kAngleAsTime},
      {"signed hours and minutes", kSignedHoursMinutes},
      {"minus sign, degrees", {SexagesimalUnit::degrees_as_arc, SignStyle::minus, 3, 0, 11}},
      {"minus sign, radians", {SexagesimalUnit::radians_as_arc, SignStyle::minus, 2, -1, 8}},
      {"one lead digit", {SexagesimalUnit::hours_as_time, SignStyle::plus_minus, 1, 1, 10}},
      {"six decimals", {SexagesimalUnit::degrees_as_arc, SignStyle::plus_minus, 3, 6, 18}},
      {"five decimals in one turn",
       {SexagesimalUnit::hours_as_time, SignStyle::within_turn, 2, 5, 16}},
      {"seven decimals", {SexagesimalUnit::hours_as_time, SignStyle::plus_minus, 2, 7, 18}},
      {"four lead digits", {SexagesimalUnit::degrees_as_arc, SignStyle::plus_minus, 4, 2, 16}},
  };
  return all;
}

// Counts of the layout's last place in one of its units (an hour, a degree or a radian).
double counts_per_unit(const SexagesimalLayout& layout) {
  const double per_second =
      layout.decimals >= 0 ? reference_power_of_ten(layout.decimals) : 1.0 / 60.0;
  switch (layout.unit) {
    case SexagesimalUnit::radians_as_time: return per_second * kSecondsOfTimePerRadian;
    case SexagesimalUnit::radians_as_arc: return per_second * kSecondsOfArcPerRadian;
    default: return per_second * 3600.0;
  }
}

// Counts in the largest value the layout shows (10^lead_digits hours or degrees, or one turn).
double counts_in_range(const SexagesimalLayout& layout) {
  const double per_hour =
      layout.decimals >= 0 ? 3600.0 * reference_power_of_ten(layout.decimals) : 60.0;
  if (layout.sign == SignStyle::within_turn) {
    const bool time = layout.unit == SexagesimalUnit::radians_as_time ||
                      layout.unit == SexagesimalUnit::hours_as_time;
    return per_hour * (time ? 24.0 : 360.0);
  }
  return per_hour * reference_power_of_ten(layout.lead_digits);
}

// Compares the two texts for every value; reports the first few that differ.
class Comparison {
 public:
  explicit Comparison(const NamedLayout& named) : named_(named) {}
  void check(double value) {
    ++checked_;
    const std::string text = format_sexagesimal(value, named_.layout);
    const std::string expected = reference_sexagesimal(value, named_.layout);
    if (text == expected) return;
    if (++differing_ <= 5) {
      ADD_FAILURE() << named_.name << ": value " << std::hexfloat << value << std::defaultfloat
                    << " (" << value << ") gives '" << text << "', expected '" << expected << "'";
    }
  }
  long checked() const { return checked_; }
  long differing() const { return differing_; }

 private:
  const NamedLayout& named_;
  long checked_ = 0;
  long differing_ = 0;
};

TEST(SexagesimalCount, EveryCountNearEachCarry) {
  for (const NamedLayout& named : layouts()) {
    Comparison comparison(named);
    const SexagesimalLayout& layout = named.layout;
    const double per_unit = counts_per_unit(layout);
    const double range = counts_in_range(layout);
    const double per_minute =
        layout.decimals >= 0 ? 60.0 * reference_power_of_ten(layout.decimals) : 1.0;
    // The count k as the value k / per_unit, and half a count further (at or next to a
    // rounding tie).
    const auto count = [&](double k) {
      comparison.check(k / per_unit);
      comparison.check((k + 0.5) / per_unit);
    };
    const auto both_signs = [&](double k) {
      count(k);
      count(-k);
    };
    if (range <= 100000.0) {
      for (double k = 0.0; k <= range + 60.0; k += 1.0) both_signs(k);  // every count
    } else {
      // The last count of each minute and the first of the next: every carry of the seconds
      // into the minutes and of the minutes into the hours or degrees, up to 1000 of them.
      const double minutes = std::min(range, 1000.0 * 60.0 * per_minute) / per_minute;
      for (double m = 0.0; m <= minutes + 1.0; m += 1.0) {
        for (const double k : {m * per_minute - 1.0, m * per_minute}) {
          comparison.check(k / per_unit);
          comparison.check(-k / per_unit);
        }
      }
      // Every count within 3 of each hour or degree, and near the end of the range.
      for (double h = 0.0; h * 60.0 * per_minute <= range + 1.0; h += 1.0) {
        for (double d = -3.0; d <= 3.0; d += 1.0) both_signs(h * 60.0 * per_minute + d);
      }
      for (double d = -200.0; d <= 200.0; d += 1.0) both_signs(range + d);
    }
    // Beyond one turn: the reduction into it.
    if (layout.sign == SignStyle::within_turn) {
      for (double turns : {1.0, 2.0, -1.0, -7.0, 1000.0}) {
        for (double d = -3.0; d <= 3.0; d += 1.0) both_signs(turns * range + d);
      }
    }
    EXPECT_EQ(comparison.differing(), 0) << named.name << " of " << comparison.checked();
  }
}

// Values whose scaled count is exactly a half: j / 2^(5 + decimals) hours or degrees for odd j
// (3600 * 10^d = 225 * 5^d * 2^(4 + d), an odd number times 2^(4 + d)).
TEST(SexagesimalCount, ExactTiesRoundAwayFromZero) {
  for (const NamedLayout& named : layouts()) {
    const SexagesimalLayout& layout = named.layout;
    if (layout.unit != SexagesimalUnit::hours_as_time &&
        layout.unit != SexagesimalUnit::degrees_as_arc) {
      continue;
    }
    if (layout.decimals < 0) continue;
    Comparison comparison(named);
    const double step = std::ldexp(1.0, -(5 + layout.decimals));
    const double largest = layout.sign == SignStyle::within_turn
                               ? 400.0
                               : reference_power_of_ten(layout.lead_digits) + 1.0;
    const auto tie = [&](double j) {
      const double value = j * step;
      const double scaled = value * 3600.0 * reference_power_of_ten(layout.decimals);
      ASSERT_EQ(scaled - std::floor(scaled), 0.5) << value;
      comparison.check(value);
      comparison.check(-value);
    };
    // The first 20000, then every 2000th (an even stride keeps j odd) to the end.
    const double last = largest / step;
    for (double j = 1.0; j <= std::min(last, 40000.0); j += 2.0) tie(j);
    for (double j = 40001.0; j <= last; j += 4000.0) tie(j);
    EXPECT_EQ(comparison.differing(), 0) << named.name << " of " << comparison.checked();
  }
}

// A fixed sequence of numbers in [0, 1) (SplitMix64), the same on every run.
class Sequence {
 public:
  double next() {
    state_ += 0x9E3779B97F4A7C15u;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1p-53;
  }

 private:
  std::uint64_t state_ = 0;
};

TEST(SexagesimalCount, RandomValues) {
  Sequence sequence;
  for (const NamedLayout& named : layouts()) {
    Comparison comparison(named);
    const double largest = counts_in_range(named.layout) / counts_per_unit(named.layout);
    for (int i = 0; i < 20000; ++i) {
      comparison.check((3.0 * sequence.next() - 1.5) * largest);  // within 1.5 times the range
      const double magnitude = std::exp2(80.0 * sequence.next() - 40.0);  // 2^-40 to 2^40
      comparison.check(i % 2 == 0 ? magnitude : -magnitude);
    }
    EXPECT_EQ(comparison.differing(), 0) << named.name << " of " << comparison.checked();
  }
}

TEST(SexagesimalCount, ZeroNegativeHugeAndNonFiniteValues) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double largest = std::numeric_limits<double>::max();
  constexpr double tiniest = std::numeric_limits<double>::denorm_min();
  for (const NamedLayout& named : layouts()) {
    Comparison comparison(named);
    for (const double value :
         {0.0,  -0.0,  tiniest, -tiniest, 1e-300,  -1e-300,  1e-12, -1e-12, 0x1p52, -0x1p52, 0x1p53,
          1e15, -1e15, 1e300,   -1e300,   largest, -largest, inf,   -inf,   nan,    -nan}) {
      comparison.check(value);
    }
    // Near 2^52 counts, where every double is whole.
    const double per_unit = counts_per_unit(named.layout);
    for (double k = 0x1p52 - 4.0; k <= 0x1p52 + 4.0; k += 1.0) {
      comparison.check(k / per_unit);
      comparison.check(-k / per_unit);
    }
    EXPECT_EQ(comparison.differing(), 0) << named.name;
  }
}

}  // namespace
}  // namespace zenv87
