// The values every request of the zenv87 library names: the bodies, the accuracy, a star of a
// catalog, an object (a body or a star), a place on the Earth, and the result of a request
// (a value, or the refusal that prevented it).
//
// Time scales: each routine says which Julian date it takes. TDT (terrestrial dynamical time)
// for geocentric places, rise and set and the physical ephemeris; TDB (barycentric dynamical
// time) for heliocentric and barycentric coordinates; UT (universal time, taken as UT1) for
// sidereal time and navigation. TDT = UT + tdt_minus_ut_seconds(); TDB - TDT is at most
// 1.7 ms (tdb_minus_tdt_seconds()).
#pragma once

#include <string>
#include <variant>

namespace zenv87::lib {

// The bodies of the built-in ephemeris.
enum class Body { sun, mercury, venus, earth, mars, jupiter, saturn, uranus, neptune, pluto, moon };

// Full: whole series, light-time iterated to convergence, light deflection. Reduced: truncated
// series, one light-time correction, no deflection. Each routine's default is the accuracy of
// the almanac's own command for the same request, so that its results are the ones printed.
enum class Accuracy { full, reduced };

// Why a request gave no value.
enum class Refusal {
  none,         // not refused: the value holds the result
  before_span,  // the instant (or one the computation needs) precedes the ephemeris's span
  after_span,   // the instant (or one the computation needs) follows it
  not_served,   // the request does not apply to the object: the apparent place of the Earth,
                // the heliocentric place of the Sun, the physical ephemeris of the Sun or the
                // Earth, the rise of the Earth
  not_found,    // no object has the name looked up
  cannot_open,  // the catalog file cannot be opened (missing, not a plain file, not readable)
  bad_header,   // the catalog file's first record is short, its count is not 1 to 32767 or its
                // identification is blank
  // The star's motions are too large for any place to come of them at the instant (a proper
  // motion of 1e300, which the catalog tool no longer accepts).
  place_not_finite,
};

// A short English text of a refusal ("Julian date before the ephemeris span", ...).
const char* refusal_text(Refusal refusal);

// The value of a request, or its refusal. `value` means something only when ok().
template <typename T>
struct Result {
  Refusal refusal = Refusal::none;
  T value{};

  bool ok() const { return refusal == Refusal::none; }
};

// A star (or any object beyond the solar system) as a catalog holds it: its mean place and
// motion on the mean equator and equinox J2000.0 at epoch J2000.0. Parallax, radial velocity
// and magnitude are used in single precision, as catalog files hold them.
struct Star {
  std::string name;                                     // as stored, trailing blanks removed
  double right_ascension_hours = 0.0;                   // 0 to 24
  double declination_degrees = 0.0;                     // -90 to +90
  double pm_right_ascension_seconds_per_century = 0.0;  // seconds of time per Julian century
  double pm_declination_arcseconds_per_century = 0.0;   // arcseconds per Julian century
  double parallax_arcseconds = 0.0;
  double radial_velocity_km_per_s = 0.0;  // positive receding
  double magnitude = 0.0;                 // visual
};

// The object of a request: a body or a star.
using Object = std::variant<Body, Star>;

// A place on the Earth: its geographic longitude and latitude.
struct Location {
  double longitude_degrees = 0.0;  // east positive, -180 to +180 (beyond: brought into it)
  double latitude_degrees = 0.0;   // north positive
};

// The span of the built-in ephemeris: every date a place, rise and set, navigation or physical
// request needs must lie in first_jd_tdb .. last_jd_tdb.
struct Span {
  double first_jd_tdb = 0.0;
  double last_jd_tdb = 0.0;
};
Span ephemeris_span();

// TDT - UT adopted for the year, seconds.
double tdt_minus_ut_seconds();

// TDB - TDT at TDT Julian date `jd_tdt`, seconds.
double tdb_minus_tdt_seconds(double jd_tdt);

// The Julian date of a Gregorian calendar date and a time of day in hours, on whichever time
// scale the date and time are given (exact from 1900 March 1 to 2100 February 28).
double julian_date(int year, int month, int day, double hours = 0.0);

}  // namespace zenv87::lib
