// Two searches for transits, rises and sets written apart from the almanac's own, for tests:
// a brute-force one, where every event is a root of its defining equation (hour angle zero, or
// altitude on the standard horizon) bracketed by a scan and bisected, and the almanac's method
// written again from its description, with the Greenwich transits found by the brute-force
// search instead of the Newton iteration. Both share only the apparent place and the sidereal
// time with the almanac.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "astrometry/place.h"
#include "astrometry/refraction.h"
#include "astrometry/rise_set.h"
#include "astrometry/sidereal_time.h"

namespace zenv87::rise_set_reference {

inline constexpr double kMinute = 1.0 / 1440.0;  // days
inline constexpr double kRad = 3.141592653589793 / 180.0;
inline constexpr Accuracy kReduced = Accuracy::reduced;

// ---------------------------------------------------------------------------------------------
// The brute-force search. It shares nothing with the production search but the place and the
// sidereal time: every event is a root of its defining equation, bracketed and bisected.

struct Sky {
  PlaceComputer& places;
  Object object;
  double longitude, latitude;  // degrees

  struct Place {
    double ra, dec, hp, sd;
  };
  Place at(double t) const {
    const EphemerisResult<zenv87::Place> place =
        places.compute_place(t, PlaceKind::apparent, object, kReduced);
    EXPECT_TRUE(place.ok()) << "brute-force place refused at " << t;
    const zenv87::Place& q = place.value;
    return {q.right_ascension, q.declination, q.horizontal_parallax, q.semidiameter};
  }
  // Hour angle (hours, -12 .. +12) at longitude `east` degrees.
  double hour_angle(double t, double east) const {
    const double gast = sidereal_time(t, 0.0, SiderealKind::apparent, kReduced);
    const double h = std::remainder(gast + east / 15.0 - at(t).ra, 24.0);
    return h;
  }
  // Geocentric altitude above the standard horizon of the object's upper limb, degrees.
  double height(double t) const {
    const Place p = at(t);
    const double gast = sidereal_time(t, 0.0, SiderealKind::apparent, kReduced);
    const double h = (gast + longitude / 15.0 - p.ra) * 15.0 * kRad;
    const double sin_alt = std::sin(latitude * kRad) * std::sin(p.dec * kRad) +
                           std::cos(latitude * kRad) * std::cos(p.dec * kRad) * std::cos(h);
    const double horizon = (p.hp - p.sd - 2040.0) / 3600.0;
    return std::asin(sin_alt) / kRad - horizon;
  }
  double azimuth(double t) const {
    const Place p = at(t);
    const double gast = sidereal_time(t, 0.0, SiderealKind::apparent, kReduced);
    const double h = (gast + longitude / 15.0 - p.ra) * 15.0 * kRad;
    const double phi = latitude * kRad, d = p.dec * kRad;
    // Azimuth from north through east.
    const double y = -std::cos(d) * std::sin(h);
    const double x = std::sin(d) * std::cos(phi) - std::cos(d) * std::cos(h) * std::sin(phi);
    const double a = std::atan2(y, x) / kRad;
    return a < 0 ? a + 360 : a;
  }
};

// The zero of f between a and b, where f goes from negative to not negative, to a tenth of a
// second. (The sign at the ends is taken as found by the caller: the place routine reuses its
// rotations over short spans, so a value within rounding of zero need not repeat exactly.)
template <class F>
inline double bisect_upward(F f, double a, double b) {
  while (b - a > 1e-6) {
    const double m = 0.5 * (a + b);
    (f(m) < 0 ? a : b) = m;
  }
  return 0.5 * (a + b);
}

struct Crossing {
  double instant;
  double azimuth;
};

// The last rising crossing in (from, to) or the first setting crossing, scanned in steps of
// about 7 minutes.
inline std::optional<Crossing> crossing(const Sky& sky, double from, double to, bool rising) {
  const int n = static_cast<int>((to - from) / 0.005);
  std::optional<Crossing> found;
  double prev = sky.height(from);
  for (int i = 1; i <= n; ++i) {
    const double a = from + (i - 1) * (to - from) / n;
    const double b = from + i * (to - from) / n;
    const double h = sky.height(b);
    if (rising && prev < 0 && h >= 0) {
      const double t = bisect_upward([&](double x) { return sky.height(x); }, a, b);
      found = Crossing{t, sky.azimuth(t)};  // keep the last one
    }
    if (!rising && prev >= 0 && h < 0) {
      const double t = bisect_upward([&](double x) { return -sky.height(x); }, a, b);
      return Crossing{t, sky.azimuth(t)};
    }
    prev = h;
  }
  return found;
}

inline char flag_of(double instant, double midnight) {
  const double day = std::floor(instant - midnight);  // 0 the day itself
  if (day < -2 || day > 2) return '?';
  return "<p f>"[static_cast<int>(day) + 2];
}

inline constexpr double kTurnRate = 1.002737909350795;  // turns of hour angle per day, fixed RA

// The upward zero of the Greenwich hour angle that the hour angle at `from` points to (the one
// ahead when it is east of the meridian, the one behind when west).
inline double greenwich_transit_near(const Sky& sky, double from) {
  const double guess = from - sky.hour_angle(from, 0.0) / 24.0 / kTurnRate;
  const int n = 120;
  double best = NAN;
  double a = guess - 0.6;
  double ha = sky.hour_angle(a, 0.0);
  for (int i = 1; i <= n; ++i) {
    const double b = guess - 0.6 + 1.2 * i / n;
    const double hb = sky.hour_angle(b, 0.0);
    if (ha < 0 && hb >= 0 && hb - ha < 6) {  // a zero, not the jump from +12 to -12
      const double root = bisect_upward([&](double x) { return sky.hour_angle(x, 0.0); }, a, b);
      if (std::isnan(best) || std::fabs(root - guess) < std::fabs(best - guess)) best = root;
    }
    a = b;
    ha = hb;
  }
  return best;
}

struct MethodDay {
  double t_prev, t, t_ref, midnight, t_local, altitude;
  char side;
  HorizonEvent rise, set;
};

// One table's worth of days by the method, as its description gives it.
class SameMethod {
 public:
  SameMethod(const Sky& sky, double start) : sky_(sky) {
    careful_ =
        sky.object == Body::mercury || sky.object == Body::moon ||
        ((sky.object == Body::sun || sky.object == Body::venus) && std::fabs(sky.latitude) > 50.0);
    double lon = sky.longitude;
    if (lon > 180) lon -= 360;
    if (lon < -180) lon += 360;
    zone_ = std::copysign(std::floor(std::fabs(lon / 15.0) + 0.5), lon);
    f_ = lon > 0 ? 1.0 - lon / 360.0 : -lon / 360.0;
    g_ = start - 2.0 / kTurnRate;  // no transit yet: the first is looked for a day later
  }

  // The next day; days 1 and 2 only prepare.
  MethodDay next() {
    ++day_;
    const double g = greenwich_transit_near(sky_, g_ + 1.0 / rate_);
    const Sky::Place p = sky_.at(g);
    MethodDay d{};
    d.t_prev = g_;
    d.t = g;
    if (day_ >= 2) {
      const double ra_rate = std::remainder(p.ra - p_.ra, 24.0) / (g - g_);
      const double dec_rate = (p.dec - p_.dec) / (g - g_);
      const double rate = kTurnRate - ra_rate / 24.0;
      d.t_ref = f_ > 0.5 ? g : g_;
      d.midnight = std::trunc(d.t_ref - 0.5) + 0.5 - zone_ / 24.0;
      d.t_local = g_ + f_ * (g - g_);
      Sky::Place local{p.ra, p_.dec + f_ * (p.dec - p_.dec), p.hp, p.sd};
      if (careful_) local = sky_.at(d.t_local);
      d.side = local.dec > sky_.latitude ? 'n' : 's';
      d.altitude = 90.0 - std::fabs(sky_.latitude - local.dec);
      if (d.altitude <= 30.0) d.altitude += refraction(d.altitude);
      const double h0 = (local.hp - local.sd - 2040.0) / 3600.0 * kRad;
      const double semi = std::acos(std::clamp(cos_hour_angle(h0, local.dec), -0.999, 0.999)) /
                          (2 * std::numbers::pi) / rate;

      // Declination and rate of hour angle at an estimated event.
      auto at_estimate = [&](double te, double& dec, double& r) {
        if (careful_) {
          const Sky::Place q = sky_.at(te);
          dec = q.dec;
          r = kTurnRate - std::remainder(q.ra - local.ra, 24.0) / (te - d.t_local) / 24.0;
        } else {
          dec = p_.dec + (te - g_) * dec_rate;
          r = rate;
        }
      };
      if (up_) {
        d.rise = {d.midnight, 0, EventStatus::above_all_day};
      } else {
        double dec = 0, r = 0;
        at_estimate(d.t_local - semi, dec, r);
        const double ch = cos_hour_angle(h0, dec);
        if (ch > 1) {
          d.rise = {d.midnight, 0, EventStatus::below_all_day};
        } else if (ch < -1) {
          d.rise = day_ <= 2 ? HorizonEvent{d.midnight, 0, EventStatus::above_all_day} : last_set_;
          up_ = true;
        } else {
          const double h = std::acos(ch);
          d.rise = {d.t_local - h / (2 * std::numbers::pi) / r, azimuth_of(-h, dec),
                    EventStatus::crossing};
          up_ = true;
        }
      }
      if (!up_) {
        d.set = {d.midnight + 1, 0, EventStatus::below_all_day};
      } else {
        double dec = 0, r = 0;
        at_estimate(d.t_local + semi, dec, r);
        const double ch = cos_hour_angle(h0, dec);
        if (ch < -1) {
          d.set = {d.midnight + 1, 0, EventStatus::above_all_day};
        } else if (ch > 1) {
          d.set = d.rise;
          up_ = false;
        } else {
          const double h = std::acos(ch);
          d.set = {d.t_local + h / (2 * std::numbers::pi) / r, azimuth_of(h, dec),
                   EventStatus::crossing};
          up_ = false;
        }
      }
      last_set_ = d.set;
      rate_ = rate;
    }
    g_ = g;
    p_ = p;
    return d;
  }

 private:
  double cos_hour_angle(double sin_h0, double dec) const {
    const double phi = sky_.latitude * kRad;
    return (sin_h0 - std::sin(phi) * std::sin(dec * kRad)) / (std::cos(phi) * std::cos(dec * kRad));
  }
  // Azimuth from north through east at hour angle h (radians, negative east of the meridian).
  double azimuth_of(double h, double dec) const {
    const double phi = sky_.latitude * kRad, d = dec * kRad;
    const double a =
        std::atan2(-std::cos(d) * std::sin(h),
                   std::sin(d) * std::cos(phi) - std::cos(d) * std::cos(h) * std::sin(phi)) /
        kRad;
    return a < 0 ? a + 360 : a;
  }

  const Sky& sky_;
  bool careful_ = false;
  double zone_ = 0, f_ = 0;
  double g_ = 0;  // the last Greenwich transit found
  Sky::Place p_{};
  double rate_ = kTurnRate;
  bool up_ = false;
  int day_ = 0;
  HorizonEvent last_set_;
};

inline double minutes_between(double a, double b) { return std::fabs(a - b) / kMinute; }
inline double degrees_between(double a, double b) {
  const double d = std::fabs(a - b);
  return d > 180 ? 360 - d : d;
}
// Whether an instant lies within a minute of a local midnight (its day flag may then go either
// way between two searches that agree to the minute).
inline bool near_midnight(double instant, double midnight) {
  return std::fabs(std::remainder(instant - midnight, 1.0)) < kMinute;
}

}  // namespace zenv87::rise_set_reference
