// The day-by-day transit, rise and set search, checked against two searches written apart from
// it (tests/rise_set_reference.h): the same method again, and a brute-force search for the true
// events.
#include "astrometry/rise_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "astrometry/refraction.h"
#include "astrometry/sidereal_time.h"
#include "main/almanac.h"
#include "tests/recording_console.h"
#include "tests/rise_set_reference.h"

namespace zenv87 {
namespace {

using namespace rise_set_reference;

constexpr Body kSun = Body::sun, kMercury = Body::mercury, kVenus = Body::venus, kMars = Body::mars,
               kJupiter = Body::jupiter, kMoon = Body::moon;
constexpr Object kCapella = Object::star(12), kCanopus = Object::star(17),
                 kSirius = Object::star(18), kDubhe = Object::star(27), kAcrux = Object::star(30),
                 kVega = Object::star(49), kPolaris = Object::star(66);

constexpr double kJan1 = 2446796.5;  // 1987 January 1, 0 h

// An almanac over silent streams, at reduced accuracy as the rise and set command runs.
struct Fixture {
  std::istringstream in;
  std::ostringstream out;
  RecordingConsole console{in, out};
  Almanac almanac{console};
  Fixture() { almanac.settings.accuracy_mode = kReduced; }
  PlaceComputer& places() { return almanac.places; }
};

// ---------------------------------------------------------------------------------------------
// Set-up values.

struct SetupCase {
  const char* name;
  Object object;
  double longitude, latitude;
  double longitude_used, zone, fraction;
  bool careful;
  double tolerance;
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

class Setup : public ::testing::TestWithParam<SetupCase> {};

TEST_P(Setup, ZoneFractionCarefulAndTolerance) {
  const SetupCase& c = GetParam();
  const RiseSetSetup s = rise_set_setup(c.object, c.longitude, c.latitude);
  EXPECT_EQ(s.longitude, c.longitude_used);
  EXPECT_EQ(s.zone, c.zone);
  EXPECT_NEAR(s.fraction, c.fraction, 1e-15);
  EXPECT_EQ(s.careful, c.careful);
  EXPECT_EQ(s.tolerance, c.tolerance);
  EXPECT_NEAR(s.sin_latitude, std::sin(c.latitude * kRad), 1e-15);
  EXPECT_NEAR(s.cos_latitude, std::cos(c.latitude * kRad), 1e-15);
  EXPECT_EQ(s.step, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Places, Setup,
    ::testing::Values(
        SetupCase{"Defaults", kSun, -90, 40, -90, -6, 0.25, false, 1e-4},
        SetupCase{"East90", kSun, 90, 40, 90, 6, 0.75, false, 1e-4},
        SetupCase{"HalfZoneRoundsAway", kSun, 7.5, 40, 7.5, 1, 1 - 7.5 / 360, false, 1e-4},
        SetupCase{"WestHalfZoneRoundsAway", kSun, -7.5, 40, -7.5, -1, 7.5 / 360, false, 1e-4},
        SetupCase{"JustUnderHalfZone", kSun, -7.4, 40, -7.4, 0, 7.4 / 360, false, 1e-4},
        SetupCase{"Greenwich", kSun, 0, 40, 0, 0, 0, false, 1e-4},
        SetupCase{"Beyond180", kSun, 270, 40, -90, -6, 0.25, false, 1e-4},
        SetupCase{"Below180", kSun, -200, 40, 160, 11, 1 - 160.0 / 360, false, 1e-4},
        SetupCase{"DateLine", kSun, 180, 40, 180, 12, 0.5, false, 1e-4},
        SetupCase{"Moon", kMoon, -90, 40, -90, -6, 0.25, true, 1e-5},
        SetupCase{"Mercury", kMercury, -90, 10, -90, -6, 0.25, true, 1e-4},
        SetupCase{"SunAtFifty", kSun, -90, 50, -90, -6, 0.25, false, 1e-4},
        SetupCase{"SunAboveFifty", kSun, -90, 50.01, -90, -6, 0.25, true, 1e-4},
        SetupCase{"VenusFarSouth", kVenus, -90, -51, -90, -6, 0.25, true, 1e-4},
        SetupCase{"MarsFarNorth", kMars, -90, 70, -90, -6, 0.25, false, 1e-4},
        SetupCase{"StarFarNorth", kSirius, -90, 70, -90, -6, 0.25, false, 1e-4}),
    [](const ::testing::TestParamInfo<SetupCase>& param) { return std::string(param.param.name); });

// The first transit searched lies about a day before the start, the second near it; the first
// day yielded runs from there to one transit later.
TEST(RiseSetDay, FirstTransitsAroundTheStart) {
  Fixture fx;
  const RiseSetSetup setup = rise_set_setup(kSun, -90, 40);
  RiseSetState state = fresh_rise_set_state(kJan1, setup);
  EXPECT_DOUBLE_EQ(state.t_prev, kJan1 - 2 / kSiderealRate);
  EXPECT_EQ(rise_set_day(fx.places(), kReduced, setup, state).value.outcome,
            RiseSetOutcome::prepared);
  EXPECT_NEAR(state.t_prev, kJan1 - 0.5, 0.01);  // 1986 December 31, near noon
  EXPECT_EQ(rise_set_day(fx.places(), kReduced, setup, state).value.outcome,
            RiseSetOutcome::prepared);
  EXPECT_NEAR(state.t_prev, kJan1 + 0.5, 0.01);
  const RiseSetResult r = rise_set_day(fx.places(), kReduced, setup, state);
  ASSERT_EQ(r.value.outcome, RiseSetOutcome::day_found);
  EXPECT_NEAR(r.value.day.t_prev, kJan1 + 0.5, 0.01);
  EXPECT_EQ(r.value.day.t_ref, r.value.day.t_prev);
  EXPECT_NEAR(state.t_prev, kJan1 + 1.5, 0.01);
  EXPECT_EQ(r.value.day.midnight, kJan1 + 0.25);  // 0 h at 90 degrees west, zone -6
  EXPECT_EQ(state.day, 3);
}

// ---------------------------------------------------------------------------------------------
// A fixed star of chosen declination in slot 1 (object -1): no proper motion, parallax or
// radial velocity.
struct StarCase {
  const char* name;
  double declination, latitude;
  EventStatus rise, set;
  double altitude;  // at transit, to a tenth of a degree (the apparent place moves the
                    // declination a little from its J2000.0 value)
  char side;
};

void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class FixedStar : public ::testing::TestWithParam<StarCase> {};

TEST_P(FixedStar, StatusesAndTransitAltitude) {
  const StarCase& c = GetParam();
  Fixture fx;
  fx.almanac.catalog.store.right_ascension[0] = 6.0;
  fx.almanac.catalog.store.declination[0] = c.declination;
  const RiseSetSetup setup = rise_set_setup(Object::star(1), -90, c.latitude);
  RiseSetState state = fresh_rise_set_state(kJan1, setup);
  for (int k = 1; k <= 7; ++k) {
    const RiseSetResult r = rise_set_day(fx.places(), kReduced, setup, state);
    if (k <= 2) continue;
    ASSERT_EQ(r.value.outcome, RiseSetOutcome::day_found);
    EXPECT_EQ(r.value.day.rise.status, c.rise) << "day " << k;
    EXPECT_EQ(r.value.day.set.status, c.set) << "day " << k;
    if (c.rise != EventStatus::crossing) {
      EXPECT_EQ(r.value.day.rise.instant, r.value.day.midnight);
      EXPECT_EQ(r.value.day.set.instant, r.value.day.midnight + 1);
    }
    EXPECT_NEAR(r.value.day.altitude, c.altitude, 0.1) << "day " << k;
    EXPECT_EQ(r.value.day.side, c.side);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Declinations, FixedStar,
    ::testing::Values(
        StarCase{"NeverSets", 80, 40, EventStatus::above_all_day, EventStatus::above_all_day, 50,
                 'n'},
        StarCase{"NeverRises", -60, 40, EventStatus::below_all_day, EventStatus::below_all_day, -10,
                 's'},
        StarCase{"CircumpolarNorthOfTheZenith", 60, 40, EventStatus::above_all_day,
                 EventStatus::above_all_day, 70, 'n'},
        StarCase{"NorthOfTheZenith", 45, 40, EventStatus::crossing, EventStatus::crossing, 85, 'n'},
        StarCase{"LowInTheSouth", -45, 40, EventStatus::crossing, EventStatus::crossing, 5 + 0.16,
                 's'},  // refraction added below 30 degrees
        StarCase{"NeverSetsInTheSouth", -80, -40, EventStatus::above_all_day,
                 EventStatus::above_all_day, 50, 's'}),
    [](const ::testing::TestParamInfo<StarCase>& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------------
// Failures.

constexpr double kFirstDate = 2446779.5;  // the ephemeris span
constexpr double kLastDate = 2447179.5;

// A start within a day of the span's first date: the first transit searched lies before the
// span. The refusal is returned (for the caller to write once) and the state stays as it was.
TEST(RiseSetDay, StartWithinADayOfTheSpanFails) {
  Fixture fx;
  const RiseSetSetup setup = rise_set_setup(kSun, -90, 40);
  RiseSetState state = fresh_rise_set_state(kFirstDate + 0.6, setup);
  const RiseSetState before = state;
  const RiseSetResult r = rise_set_day(fx.places(), kReduced, setup, state);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.status, EphemerisStatus::before_span);
  EXPECT_EQ(state.day, before.day);
  EXPECT_EQ(state.t_prev, before.t_prev);
  EXPECT_TRUE(fx.console.records().empty());

  Fixture later;
  RiseSetState fine = fresh_rise_set_state(kFirstDate + 1.5, setup);
  EXPECT_EQ(rise_set_day(later.places(), kReduced, setup, fine).value.outcome,
            RiseSetOutcome::prepared);
}

// Near the span's last date the days run until a place is refused. Mercury, seen from 72.5
// degrees south in January 1988, stays up all day and its set estimate reaches half a day past
// its transit: the last Greenwich transit lies inside the span, the set estimate after it does
// not. Every day shown before lies wholly inside the span.
TEST(RiseSetDay, CarefulObjectEndsCleanlyAtTheSpanEnd) {
  Fixture fx;
  const RiseSetSetup setup = rise_set_setup(kMercury, 10, -72.5);
  RiseSetState state = fresh_rise_set_state(kLastDate - 8, setup);
  RiseSetResult r;
  int days = 0;
  for (; days < 20; ++days) {
    r = rise_set_day(fx.places(), kReduced, setup, state);
    if (!r.ok()) break;
    if (r.value.outcome == RiseSetOutcome::day_found) {
      EXPECT_LE(r.value.day.set.instant, kLastDate);
      EXPECT_TRUE(std::isfinite(r.value.day.rise.azimuth) &&
                  std::isfinite(r.value.day.set.azimuth));
    }
  }
  ASSERT_FALSE(r.ok());
  // The transit of the refused day, predicted from the state, lies inside the span.
  EXPECT_LT(state.t_prev + 1 / state.rate, kLastDate - 0.05);
  EXPECT_EQ(r.status, EphemerisStatus::after_span);
  EXPECT_TRUE(fx.console.records().empty());
  // Asked again, the same day fails again, from the same state.
  const RiseSetState before = state;
  EXPECT_FALSE(rise_set_day(fx.places(), kReduced, setup, state).ok());
  EXPECT_EQ(state.t_prev, before.t_prev);
  EXPECT_EQ(state.day, before.day);
}

// A catalog entry whose place never settles (an absurd proper motion in right ascension) cannot
// hold the transit iteration for ever.
TEST(RiseSetDay, UnsettledPlaceStillEndsTheIteration) {
  Fixture fx;
  fx.almanac.catalog.store.right_ascension[0] = 6.0;
  fx.almanac.catalog.store.declination[0] = 20.0;
  fx.almanac.catalog.store.pm_right_ascension[0] = 1e13;  // seconds of time per century
  const RiseSetSetup setup = rise_set_setup(Object::star(1), -90, 40);
  RiseSetState state = fresh_rise_set_state(kJan1, setup);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(rise_set_day(fx.places(), kReduced, setup, state).ok());
  }
  EXPECT_EQ(state.day, 4);
}

// ---------------------------------------------------------------------------------------------
// The same method written again from its description, with the Greenwich transits found by
// scanning and bisecting the hour angle instead of by the production iteration.

// A carry-over of one event into another that a case must show at least once.
enum class CarryOver {
  none,
  rise_is_last_set,  // an object that turns circumpolar takes the previous day's set as its rise
  set_is_rise        // one that stops rising takes its rise as its set
};

struct SearchCase {
  const char* name;
  Object object;
  double start;  // TDT Julian date
  int days;
  double longitude, latitude;
  double brute_minutes = 1.0;  // how far the method may stand from the true events
  double brute_degrees = 1.0;
  CarryOver carry_over = CarryOver::none;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

struct Worst {
  double method_minutes = 0, method_degrees = 0;
  double true_minutes = 0, true_degrees = 0;
  int crossings = 0;
  int grazing = 0;  // days where only the true events show a short dip or rise
};

// A rise or set against the same method's: status exact, instant within a minute, azimuth
// within a degree, day flag exact.
void same_as_method(const char* what, const HorizonEvent& got, const HorizonEvent& want,
                    double midnight, Worst& worst, const std::string& context) {
  ASSERT_EQ(got.status, want.status) << what << " status " << context;
  if (got.status != EventStatus::crossing) return;
  const double dt = minutes_between(got.instant, want.instant);
  const double da = degrees_between(got.azimuth, want.azimuth);
  EXPECT_LE(dt, 1.0) << what << " time " << context;
  EXPECT_LE(da, 1.0) << what << " azimuth " << context;
  if (!near_midnight(want.instant, midnight)) {
    EXPECT_EQ(flag_of(got.instant, midnight), flag_of(want.instant, midnight))
        << what << " flag " << context;
  }
  worst.method_minutes = std::max(worst.method_minutes, dt);
  worst.method_degrees = std::max(worst.method_degrees, da);
}

// A rise or set against the true event found by scanning the altitude. `lower_height` is the
// height at the lower culmination next to the event: when the object only grazes the horizon
// there (within a quarter of a degree), a dip or rise of a few minutes that one improvement of
// the semi-arc cannot see is let pass.
void near_true_event(const char* what, const HorizonEvent& got,
                     const std::optional<Crossing>& truth, EventStatus without_crossing,
                     double lower_height, double midnight, const SearchCase& c, Worst& worst,
                     const std::string& context) {
  const bool crossing_found = got.status == EventStatus::crossing;
  if (truth.has_value() != crossing_found && std::fabs(lower_height) < 0.25) {
    ++worst.grazing;
    return;
  }
  if (!truth) {
    EXPECT_EQ(got.status, without_crossing) << what << " status " << context;
    return;
  }
  ASSERT_EQ(got.status, EventStatus::crossing) << what << " status " << context;
  const double dt = minutes_between(got.instant, truth->instant);
  const double da = degrees_between(got.azimuth, truth->azimuth);
  EXPECT_LE(dt, c.brute_minutes) << what << " time " << context;
  EXPECT_LE(da, c.brute_degrees) << what << " azimuth " << context;
  if (c.brute_minutes <= 1.0 && !near_midnight(truth->instant, midnight)) {
    EXPECT_EQ(flag_of(got.instant, midnight), flag_of(truth->instant, midnight))
        << what << " flag " << context;
  }
  worst.true_minutes = std::max(worst.true_minutes, dt);
  worst.true_degrees = std::max(worst.true_degrees, da);
  ++worst.crossings;
}

class AgainstIndependentSearches : public ::testing::TestWithParam<SearchCase> {};

TEST_P(AgainstIndependentSearches, TimesAzimuthsAltitudesStatusesAndFlags) {
  const SearchCase& c = GetParam();
  Fixture fx;
  const RiseSetSetup setup = rise_set_setup(c.object, c.longitude, c.latitude);
  RiseSetState state = fresh_rise_set_state(c.start, setup);
  const Sky sky{fx.places(), c.object, c.longitude, c.latitude};
  SameMethod method(sky, c.start);
  Worst worst;
  std::string flags;  // the day flags of the crossings met
  HorizonEvent previous_set;
  int rises_from_last_set = 0, sets_from_rise = 0;
  for (int k = 1; k <= c.days + 2; ++k) {
    const RiseSetResult r = rise_set_day(fx.places(), kReduced, setup, state);
    const MethodDay m = method.next();
    ASSERT_TRUE(r.ok());
    if (k <= 2) {
      EXPECT_EQ(r.value.outcome, RiseSetOutcome::prepared);
      EXPECT_EQ(state.day, k);
      continue;
    }
    ASSERT_EQ(r.value.outcome, RiseSetOutcome::day_found);
    const RiseSetDay& d = r.value.day;
    char text[96];
    std::snprintf(text, sizeof text, "day %d (t_prev %.4f)", k, d.t_prev);
    const std::string context = text;

    // Greenwich transits, the date of the line, the local transit and its altitude.
    EXPECT_LE(minutes_between(d.t_prev, m.t_prev), 1.0) << context;
    EXPECT_LE(minutes_between(state.t_prev, m.t), 1.0) << context;
    EXPECT_LE(minutes_between(d.t_ref, m.t_ref), 1.0) << context;
    EXPECT_EQ(d.midnight, m.midnight) << context;
    EXPECT_LE(minutes_between(d.t_local, m.t_local), 1.0) << context;
    EXPECT_LE(std::fabs(d.altitude - m.altitude), 1.0) << context;
    EXPECT_EQ(d.side, m.side) << context;
    worst.method_minutes = std::max(worst.method_minutes, minutes_between(d.t_local, m.t_local));
    worst.method_degrees = std::max(worst.method_degrees, std::fabs(d.altitude - m.altitude));
    auto same = [](const HorizonEvent& a, const HorizonEvent& b) {
      return a.status == EventStatus::crossing && a.status == b.status && a.instant == b.instant;
    };
    // A carried-over event stands for no crossing of its own day: no true event to compare.
    const bool rise_carried = k > 3 && same(d.rise, previous_set);
    const bool set_carried = same(d.set, d.rise);
    rises_from_last_set += rise_carried;
    sets_from_rise += set_carried;
    previous_set = d.set;
    for (const HorizonEvent* e : {&d.rise, &d.set}) {
      const char flag = flag_of(e->instant, d.midnight);
      if (e->status == EventStatus::crossing && flags.find(flag) == std::string::npos) {
        flags += flag;
      }
    }
    same_as_method("rise", d.rise, m.rise, d.midnight, worst, context);
    same_as_method("set", d.set, m.set, d.midnight, worst, context);

    // The true local transit and events.
    const double local = bisect_upward([&](double x) { return sky.hour_angle(x, c.longitude); },
                                       d.t_local - 0.1, d.t_local + 0.1);
    EXPECT_LE(minutes_between(d.t_local, local), c.brute_minutes) << context;
    const EventStatus without =
        sky.height(local) > 0 ? EventStatus::above_all_day : EventStatus::below_all_day;
    if (!rise_carried) {
      near_true_event("rise", d.rise, crossing(sky, local - 0.6, local, true), without,
                      sky.height(local - 0.5), d.midnight, c, worst, context);
    }
    if (!set_carried) {
      near_true_event("set", d.set, crossing(sky, local, local + 0.6, false), without,
                      sky.height(local + 0.5), d.midnight, c, worst, context);
    }
  }
  if (c.carry_over == CarryOver::rise_is_last_set) {
    EXPECT_GT(rises_from_last_set, 0);
  }
  if (c.carry_over == CarryOver::set_is_rise) {
    EXPECT_GT(sets_from_rise, 0);
  }
  std::printf(
      "[ searches ] %-24s method %4.1f s %.3f deg; true %5.1f s %.3f deg; %2d crossings, "
      "%d grazing, flags '%s'\n",
      c.name, worst.method_minutes * 60, worst.method_degrees, worst.true_minutes * 60,
      worst.true_degrees, worst.crossings, worst.grazing, flags.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Objects, AgainstIndependentSearches,
    ::testing::Values(
        SearchCase{"SunW90N40January", kSun, kJan1, 10, -90, 40},
        SearchCase{"SunE90N40January", kSun, kJan1, 10, 90, 40},
        SearchCase{"SunSydneyJanuary", kSun, kJan1, 10, 151.2, -33.9},
        SearchCase{"SunE10N60March", kSun, kJan1 + 75, 10, 10, 60},
        SearchCase{"SunPolarNightN70", kSun, kJan1, 8, 20, 70},
        SearchCase{"SunEndOfPolarNightN70", kSun, kJan1 + 8, 14, 20, 70},
        SearchCase{"SunStartOfPolarDayN70", kSun, kJan1 + 130, 14, 20, 70},
        SearchCase{"SunPolarDayN70", kSun, kJan1 + 165, 8, 20, 70},
        SearchCase{"SunEndOfPolarDayN70", kSun, kJan1 + 200, 12, 20, 70},
        SearchCase{"SunStartOfPolarNightN70", kSun, kJan1 + 320, 14, 20, 70},
        SearchCase{"SunPolarDaySouthS75", kSun, kJan1 + 5, 8, -60, -75},
        SearchCase{"MoonW90N40Month", kMoon, kJan1, 30, -90, 40},
        SearchCase{"MoonE120S30Month", kMoon, kJan1 + 100, 30, 120, -30},
        // From about 65 degrees up the Moon grazes the horizon for days on end; one improvement
        // of the semi-arc then leaves the events minutes (on the day it turns circumpolar, some
        // twenty minutes and four degrees) from the true ones.
        SearchCase{"MoonN65Month", kMoon, kJan1 + 200, 30, 25, 65, 6.0, 1.5},
        SearchCase{"MoonW60N70Month", kMoon, kJan1 + 300, 30, -60, 70, 20.0, 3.0},
        SearchCase{"MoonN66TurnsCircumpolar", kMoon, 2446856.5, 10, 10, 66, 20.0, 5.0,
                   CarryOver::rise_is_last_set},
        SearchCase{"MoonS66StopsRising", kMoon, 2446964.5, 10, 10, -66, 20.0, 3.0,
                   CarryOver::set_is_rise},
        SearchCase{"SunS66TurnsCircumpolar", kSun, 2447138.5, 10, 10, -66, 20.0, 3.0,
                   CarryOver::rise_is_last_set},
        SearchCase{"MercuryW90N40", kMercury, kJan1, 20, -90, 40},
        SearchCase{"MercuryE30S20", kMercury, kJan1 + 150, 20, 30, -20},
        SearchCase{"VenusN55", kVenus, kJan1 + 40, 10, -3, 55},
        SearchCase{"MarsW120N35", kMars, kJan1 + 60, 10, -120, 35},
        SearchCase{"JupiterE170S45", kJupiter, kJan1 + 250, 10, 170, -45},
        SearchCase{"SiriusW90N40", kSirius, kJan1, 10, -90, 40},
        SearchCase{"CapellaNorthOfZenithN30", kCapella, kJan1, 5, 0, 30},
        SearchCase{"DubheNeverSetsN40", kDubhe, kJan1, 5, -90, 40},
        SearchCase{"CanopusNeverRisesN40", kCanopus, kJan1, 5, -90, 40},
        SearchCase{"AcruxNeverSetsS40", kAcrux, kJan1 + 30, 5, 150, -40},
        SearchCase{"VegaE45N38", kVega, kJan1 + 100, 5, 45, 38},
        SearchCase{"PolarisN40", kPolaris, kJan1, 5, -90, 40}),
    [](const ::testing::TestParamInfo<SearchCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace zenv87
