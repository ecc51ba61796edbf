// Day-by-day search for the transits, rises and sets of one object seen from one place.
//
// The object is followed from one transit over the Greenwich meridian to the next: each transit
// is found by iterating on the apparent hour angle, the rates of right ascension and declination
// come from successive transits, the transit over the observer's meridian is interpolated between
// two Greenwich transits by the longitude, and rise and set come from the semi-diurnal arc,
// improved once with the declination at the estimated instant. Fast objects (Mercury, the Moon)
// and, above 50 degrees of latitude, the Sun and Venus get fresh places at the local transit and
// at each horizon estimate instead of interpolated ones.
//
// Every instant is a Julian date on the dynamical (TDT) scale; the sidereal time is evaluated at
// that instant as if it were UT1, which makes the Greenwich transit an ephemeris transit. Local
// times are counted from a local midnight on the same scale.
#pragma once

#include <cstdint>

#include "astrometry/place.h"

namespace zenv87 {

// Rate of sidereal time against the time scale: turns of hour angle per day for a fixed right
// ascension.
inline constexpr double kSiderealRate = 1.002737909350795;

enum class EventStatus { crossing, below_all_day, above_all_day };

// A rise or a set. For a crossing, the instant (TDT Julian date) and the azimuth (degrees from
// north through east, 0 <= A < 360) of the event; otherwise the status and, as instant, the local
// midnight that begins (rise) or ends (set) the day.
struct HorizonEvent {
  double instant = 0.0;
  double azimuth = 0.0;
  EventStatus status = EventStatus::crossing;
};

// The values a search derives once from its object and place.
struct RiseSetSetup {
  Object object = Body::sun;  // a body, or a star of the catalog in memory
  double latitude = 0.0;      // degrees, north positive
  double sin_latitude = 0.0;  // of the latitude
  double cos_latitude = 1.0;
  double longitude = 0.0;   // degrees, east positive, brought into -180 .. +180
  double zone = 0.0;        // longitude / 15 rounded to whole hours, halves away from zero
  double fraction = 0.0;    // 0 <= f < 1: part of a day by which the local transit follows
                            // a Greenwich transit
  double tolerance = 1e-4;  // convergence of the transit iteration, days
  bool careful = false;     // fresh places at the local transit and the horizon estimates
  double step = 1.0;        // days between Greenwich transits, nominally
};

// Whether the lines of a place are dated by the current Greenwich transit: the local transit
// follows it by more than half a day (a place east of Greenwich), so the day it begins is the
// transit's own. Otherwise a line is dated by the previous transit.
constexpr bool dated_by_current_transit(const RiseSetSetup& setup) { return setup.fraction > 0.5; }

// The set-up values for `object` seen from `longitude` (degrees east) and `latitude` (degrees
// north). The longitude is brought into -180 .. +180 by whole turns (reduced_longitude).
RiseSetSetup rise_set_setup(Object object, double longitude, double latitude);

// What one search carries from day to day.
struct RiseSetState {
  double t_prev = 0.0;   // the previous Greenwich transit, TDT Julian date
  double ra_prev = 0.0;  // right ascension (hours) and declination (degrees) at t_prev
  double dec_prev = 0.0;
  double ra_rate = 0.0;               // hours per day
  double dec_rate = 0.0;              // degrees per day
  double rate = kSiderealRate;        // turns of hour angle per day used for predictions
  double saved_rate = kSiderealRate;  // the rate found from the last two Greenwich transits
  bool up = false;                    // the last set found the object above the horizon all day
  std::int16_t day = 0;               // days processed in this table
  HorizonEvent last_set;              // the set of the previous day
};

// The day of a search that gives a table's first line (days 1 and 2 only prepare it).
inline constexpr std::int16_t kFirstShownDay = 3;

// The state that starts a fresh table at the TDT Julian date `start`: the first Greenwich
// transit is looked for about one day before it.
RiseSetState fresh_rise_set_state(double start, const RiseSetSetup& setup);

// The results of one day.
struct RiseSetDay {
  double t_ref = 0.0;     // the Greenwich transit the line is dated by: the current transit
                          // for an eastern place (f > 0.5), otherwise the previous one
  double t_prev = 0.0;    // the previous Greenwich transit
  double midnight = 0.0;  // local midnight beginning the line's date
  double t_local = 0.0;   // the transit over the observer's meridian
  double altitude = 0.0;  // at the local transit, degrees, refraction added at 30 or below
  char side = 's';        // the transit passes south ('s') or north ('n') of the zenith
  HorizonEvent rise;
  HorizonEvent set;
};

enum class RiseSetOutcome {
  prepared,  // days 1 and 2 of a table: the state advanced, no day to show
  day_found  // the state advanced and `day` holds the results
};

struct RiseSetStep {
  RiseSetOutcome outcome = RiseSetOutcome::prepared;
  RiseSetDay day;
};

// One step of the search, or the refusal of a place it needed (the state is then as before the
// call).
using RiseSetResult = EphemerisResult<RiseSetStep>;

// Advances the search by one Greenwich transit; from the third day of a table on, the result
// holds that day. Places are apparent places from `places` at `accuracy` (which also selects
// the nutation series of the sidereal time).
RiseSetResult rise_set_day(PlaceComputer& places, Accuracy accuracy, const RiseSetSetup& setup,
                           RiseSetState& state);

}  // namespace zenv87
