#include "astrometry/rise_set.h"

#include <cmath>
#include <limits>

#include "astrometry/refraction.h"
#include "astrometry/sidereal_time.h"
#include "math/astronomical_constants.h"
#include "math/longitude.h"

namespace zenv87 {

namespace {

constexpr double kHorizonRefraction = 2040.0;  // arcseconds (34') of refraction at the horizon
constexpr double kSemiArcClamp = 0.999;        // limit of the first estimate of cos H
constexpr double kRefractedUpTo = 30.0;        // degrees: transit altitudes that get refraction
constexpr double kTolerance = 1e-4;            // days
constexpr double kMoonTolerance = 1e-5;        // days
constexpr double kCarefulAbove = 50.0;         // degrees of latitude, for the Sun and Venus
// The transit iteration settles in a few rounds for every object of the ephemeris and the
// catalogs; this bound only keeps a catalog entry whose place does not settle (an absurd proper
// motion, say) from holding the search for ever.
constexpr int kMostRounds = 100;

// An hour angle or a difference of right ascensions brought into -12 .. +12 hours.
double within_half_day(double hours) {
  if (hours < -12.0) hours += 24.0;
  if (hours >= 12.0) hours -= 24.0;
  return hours;
}

struct ApparentPlace {
  double ra = 0.0;   // hours
  double dec = 0.0;  // degrees
  double hp = 0.0;   // horizontal parallax, arcseconds
  double sd = 0.0;   // semidiameter, arcseconds
};

// Apparent place of the object at TDT Julian date t; false when the ephemeris refused the date,
// its refusal then in `status`.
bool place_at(PlaceComputer& places, Accuracy accuracy, const RiseSetSetup& setup, double t,
              ApparentPlace& place, EphemerisStatus& status) {
  const EphemerisResult<Place> p =
      places.compute_place(t, PlaceKind::apparent, setup.object, accuracy);
  status = p.status;
  if (!p.ok()) return false;
  place = {p.value.right_ascension, p.value.declination, p.value.horizontal_parallax,
           p.value.semidiameter};
  return true;
}

// cos H of the hour angle at which an object of declination dec (degrees) stands at the altitude
// whose sine is sin_h0.
double horizon_cos_hour_angle(const RiseSetSetup& setup, double sin_h0, double dec) {
  const double d = dec * kDegreesToRadians;
  return (sin_h0 - setup.sin_latitude * std::sin(d)) / (setup.cos_latitude * std::cos(d));
}

// Azimuth (degrees, 0 <= A < 360) at the hour angle whose cosine is cos_h; `rising` takes the
// eastern of the two hour angles.
double horizon_azimuth(const RiseSetSetup& setup, double cos_h, double dec, bool rising) {
  const double sin_h = std::sqrt(1.0 - cos_h * cos_h);
  const double a =
      std::atan2(rising ? sin_h : -sin_h, std::tan(dec * kDegreesToRadians) * setup.cos_latitude -
                                              cos_h * setup.sin_latitude) /
      kDegreesToRadians;
  return a < 0.0 ? a + 360.0 : a;
}

}  // namespace

RiseSetSetup rise_set_setup(Object object, double longitude, double latitude) {
  RiseSetSetup s;
  s.object = object;
  s.latitude = latitude;
  const double phi = latitude * kDegreesToRadians;
  s.sin_latitude = std::sin(phi);
  s.cos_latitude = std::cos(phi);
  longitude = reduced_longitude(longitude);
  s.longitude = longitude;
  s.zone = std::round(longitude / 15.0);
  s.fraction = -longitude / 360.0;
  if (s.fraction < 0.0) s.fraction += 1.0;
  s.tolerance = object == Body::moon ? kMoonTolerance : kTolerance;
  s.careful =
      object == Body::mercury || object == Body::moon ||
      ((object == Body::sun || object == Body::venus) && std::fabs(latitude) > kCarefulAbove);
  return s;
}

RiseSetState fresh_rise_set_state(double start, const RiseSetSetup& setup) {
  RiseSetState state;
  state.t_prev = start - 2.0 * setup.step / kSiderealRate;
  return state;
}

namespace {

// One day of the search: the state it advances (committed by the caller when the day is
// complete), the day it fills and the refusal of a place it needed. Each step is one member.
struct DaySearch {
  DaySearch(PlaceComputer& computer, Accuracy of_places, const RiseSetSetup& set_up,
            const RiseSetState& state)
      : places(computer), accuracy(of_places), setup(set_up), s(state) {}

  PlaceComputer& places;
  Accuracy accuracy;
  const RiseSetSetup& setup;
  RiseSetState s;  // a copy of the state
  RiseSetDay day;
  EphemerisStatus status = EphemerisStatus::ok;
  double t = 0.0;  // the Greenwich transit found
  ApparentPlace at_transit;
  double hp = 0.0;  // horizontal parallax and semidiameter, arcseconds, for the horizon
  double sd = 0.0;
  double ra_local = 0.0;  // at the local transit (from a fresh place, when careful)
  double dec_local = 0.0;
  double sin_h0 = 0.0;  // of the altitude of the horizon events
  double semi = 0.0;    // the first estimate of the semi-diurnal arc, days

  bool place_at(double at, ApparentPlace& place) {
    return zenv87::place_at(places, accuracy, setup, at, place, status);
  }

  // The Greenwich transit: Newton steps on the apparent hour angle at the predicted rate.
  bool transit() {
    t = s.t_prev + setup.step / s.rate;
    for (int round = 0; round < kMostRounds; ++round) {
      const double gast = sidereal_time(t, 0.0, SiderealKind::apparent, accuracy);
      if (!place_at(t, at_transit)) return false;
      const double c = within_half_day(gast - at_transit.ra) / 24.0 / s.rate;
      t -= c;
      if (std::fabs(c) <= setup.tolerance) break;
    }
    return true;
  }

  // The rates from this transit and the previous one, and the instants that date the line.
  void rates() {
    const double dt = t - s.t_prev;
    s.ra_rate = within_half_day(at_transit.ra - s.ra_prev) / dt;
    s.dec_rate = (at_transit.dec - s.dec_prev) / dt;
    s.rate = kSiderealRate - s.ra_rate / 24.0;
    s.saved_rate = s.rate;
    day.t_prev = s.t_prev;
    day.t_ref = dated_by_current_transit(setup) ? t : s.t_prev;
    day.midnight = std::trunc(day.t_ref - 0.5) - setup.zone / 24.0 + 0.5;
  }

  // The transit over the observer's meridian, its altitude, and the first estimate of the
  // semi-diurnal arc.
  bool local_transit() {
    const double f = setup.fraction;
    day.t_local = f * t + (1.0 - f) * s.t_prev;
    hp = at_transit.hp;
    sd = at_transit.sd;
    if (setup.careful) {
      ApparentPlace local;
      if (!place_at(day.t_local, local)) return false;
      ra_local = local.ra;
      dec_local = local.dec;
      hp = local.hp;
      sd = local.sd;
    } else {
      dec_local = f * at_transit.dec + (1.0 - f) * s.dec_prev;
    }
    double a = 90.0 - setup.latitude + dec_local;
    day.side = 's';
    if (a > 90.0) {
      a = 180.0 - a;
      day.side = 'n';
    }
    if (a <= kRefractedUpTo) a += refraction(a);
    day.altitude = a;
    // The sine of the horizon altitude (a small angle, so the angle itself).
    sin_h0 = (hp - sd - kHorizonRefraction) / 3600.0 * kDegreesToRadians;
    double cos_h = horizon_cos_hour_angle(setup, sin_h0, dec_local);
    if (cos_h < -kSemiArcClamp) cos_h = -kSemiArcClamp;
    if (cos_h > kSemiArcClamp) cos_h = kSemiArcClamp;
    semi = std::acos(cos_h) / kTwoPi / s.rate;
    return true;
  }

  // The declination and the rate of hour angle at an estimated event instant te.
  bool declination_at(double te, double& dec) {
    if (!setup.careful) {
      dec = (te - s.t_prev) * s.dec_rate + s.dec_prev;
      return true;
    }
    ApparentPlace at_event;
    if (!place_at(te, at_event)) return false;
    dec = at_event.dec;
    s.ra_rate = within_half_day(at_event.ra - ra_local) / (te - day.t_local);
    s.rate = kSiderealRate - s.ra_rate / 24.0;
    return true;
  }

  bool rise() {
    if (s.up) {
      day.rise = {day.midnight, 0.0, EventStatus::above_all_day};
      return true;
    }
    double dec_r = 0.0;
    if (!declination_at(day.t_local - semi, dec_r)) return false;
    const double cos_h = horizon_cos_hour_angle(setup, sin_h0, dec_r);
    if (std::fabs(cos_h) <= 1.0) {
      day.rise = {day.t_local - std::acos(cos_h) / kTwoPi / s.rate,
                  horizon_azimuth(setup, cos_h, dec_r, true), EventStatus::crossing};
      s.up = true;
    } else if (cos_h > 1.0) {
      day.rise = {day.midnight, 0.0, EventStatus::below_all_day};
      s.up = false;
    } else {
      day.rise = s.day < kFirstShownDay
                     ? HorizonEvent{day.midnight, 0.0, EventStatus::above_all_day}
                     : s.last_set;
      s.up = true;
    }
    return true;
  }

  bool set() {
    const double next_midnight = day.midnight + 1.0;
    if (!s.up) {
      day.set = {next_midnight, 0.0, EventStatus::below_all_day};
      return true;
    }
    double dec_s = 0.0;
    if (!declination_at(day.t_local + semi, dec_s)) return false;
    const double cos_h = horizon_cos_hour_angle(setup, sin_h0, dec_s);
    if (std::fabs(cos_h) <= 1.0) {
      day.set = {day.t_local + std::acos(cos_h) / kTwoPi / s.rate,
                 horizon_azimuth(setup, cos_h, dec_s, false), EventStatus::crossing};
      s.up = false;
    } else if (cos_h < -1.0) {
      day.set = {next_midnight, 0.0, EventStatus::above_all_day};
      s.up = true;
    } else {
      day.set = day.rise;
      s.up = false;
    }
    return true;
  }
};

}  // namespace

RiseSetResult rise_set_day(PlaceComputer& places, Accuracy accuracy, const RiseSetSetup& setup,
                           RiseSetState& state) {
  DaySearch search(places, accuracy, setup, state);
  RiseSetState& s = search.s;
  if (s.day < std::numeric_limits<std::int16_t>::max()) ++s.day;
  // A refused place ends the day with nothing of it, the state as it was.
  if (!search.transit()) return RiseSetResult::refused(search.status);
  RiseSetResult result;
  if (s.day > 1) {
    search.rates();
    if (!search.local_transit() || !search.rise() || !search.set()) {
      return RiseSetResult::refused(search.status);
    }
    s.last_set = search.day.set;
    result.value.day = search.day;
    if (s.day >= kFirstShownDay) result.value.outcome = RiseSetOutcome::day_found;
  }
  s.t_prev = search.t;
  s.ra_prev = search.at_transit.ra;
  s.dec_prev = search.at_transit.dec;
  s.rate = s.saved_rate;
  state = s;
  return result;
}

}  // namespace zenv87
