// What the zenv87 library computes: geocentric, heliocentric and barycentric places, sidereal
// time, one day of rise, set and transit at a place, navigation data and the physical ephemeris.
//
// Every routine is a plain function of its arguments: nothing is kept from one call to the
// next, so a result depends on its arguments alone. A refusal (an instant outside the span of the
// ephemeris, an object a request does not apply to) comes back as the result's `refusal`; nothing
// is ever written to a screen.
//
// The values are those the almanac prints, to the last digit: the same routines compute both.
// (In a table of the almanac at reduced accuracy, the lines after the first may reuse the
// precession and nutation of an instant less than a day earlier; each call here computes them
// for its own instant, as for the first line of a table.)
#pragma once

#include <optional>

#include "zenv87/types.h"

namespace zenv87::lib {

// Apparent: the place on the true equator and equinox of date, with light-time, aberration,
// light deflection (full accuracy), precession and nutation. Astrometric: on the mean equator
// and equinox J2000.0, with light-time (and, for a star, space motion and parallax) only.
enum class PlaceKind { apparent, astrometric };

// The geocentric place of a body or a star.
struct GeocentricPlace {
  double right_ascension_hours = 0.0;  // 0 to under 24
  double declination_degrees = 0.0;
  double distance_au = 0.0;                     // body: geometric, from the Earth's centre; star: 0
  double parallax_arcseconds = 0.0;             // star: the catalog's; body: 0
  double horizontal_parallax_arcseconds = 0.0;  // body: equatorial horizontal parallax; star: 0
  double semidiameter_arcseconds = 0.0;         // body; star: 0
  double magnitude = 0.0;                       // star: the catalog's visual magnitude; body: 0
};

// The place of `object` at TDT Julian date `jd_tdt`, as the Position command's Apparent and
// Astrometric tables give it. Refused: not_served for the Earth; before_span or after_span.
Result<GeocentricPlace> geocentric_place(const Object& object, double jd_tdt, PlaceKind kind,
                                         Accuracy accuracy = Accuracy::full);

// Heliocentric ecliptic coordinates of a body on the mean ecliptic and equinox of date.
struct HeliocentricPlace {
  double longitude_degrees = 0.0;  // 0 to under 360
  double latitude_degrees = 0.0;
  double distance_au = 0.0;  // from the Sun's centre
};

// The heliocentric place of `body` (not the Sun) at TDB Julian date `jd_tdb`, as the Position
// command's Heliocentric table gives it (geometric: no light-time). Refused: not_served for the
// Sun; before_span or after_span.
Result<HeliocentricPlace> heliocentric_place(Body body, double jd_tdb,
                                             Accuracy accuracy = Accuracy::full);

// Rectangular coordinates from the solar-system barycentre on the mean equator and equinox
// J2000.0.
struct BarycentricPlace {
  double x_au = 0.0;
  double y_au = 0.0;
  double z_au = 0.0;
};

// The barycentric place of `body` at TDB Julian date `jd_tdb`, as the Position command's
// Barycentric table gives it (geometric). Refused: before_span or after_span.
Result<BarycentricPlace> barycentric_place(Body body, double jd_tdb,
                                           Accuracy accuracy = Accuracy::full);

// Greenwich sidereal time.
struct SiderealTime {
  double mean_hours = 0.0;      // 0 to under 24
  double apparent_hours = 0.0;  // mean plus the equation of the equinoxes; 0 to under 24
};

// Greenwich mean and apparent sidereal time at UT Julian date `jd_ut` (taken as UT1), as the
// Sidereal times command gives them; the accuracy selects the nutation series of the equation
// of the equinoxes. Reads no ephemeris, so any date is served. The local apparent sidereal time
// at a longitude is apparent_hours + longitude_degrees / 15, brought into 0 to 24 hours.
SiderealTime sidereal_time(double jd_ut, Accuracy accuracy = Accuracy::full);

// Whether an object crosses the horizon on a day.
enum class HorizonCrossing { crosses, below_all_day, above_all_day };

// A rise or a set. For an object that does not cross, jd_tdt is the local midnight beginning
// (rise) or ending (set) the day and local_hours and azimuth_degrees are 0 and meaningless.
struct HorizonEvent {
  HorizonCrossing crossing = HorizonCrossing::crosses;
  double jd_tdt = 0.0;
  // Hours after the day's local midnight (below 0 or from 24 on: the previous or the following
  // day), in the zone time of RiseSetDay::zone_hours.
  double local_hours = 0.0;
  double azimuth_degrees = 0.0;  // from north through east, 0 to under 360
};

// One day of rise, transit and set of an object at a place: one line of the Rise/set command's
// table. Every instant is a TDT Julian date; the day's local times are counted in the zone of
// the place's longitude (longitude / 15 rounded to whole hours) on the same scale.
struct RiseSetDay {
  double greenwich_transit_jd_tdt = 0.0;  // the ephemeris transit at Greenwich the day is dated by
  double local_midnight_jd_tdt = 0.0;     // the local midnight that begins the day
  double zone_hours = 0.0;                // east positive
  HorizonEvent rise;
  double transit_jd_tdt = 0.0;            // over the place's meridian
  double transit_local_hours = 0.0;       // hours after local_midnight_jd_tdt
  double transit_altitude_degrees = 0.0;  // refraction added at 30 degrees or below
  bool transit_north_of_zenith = false;
  HorizonEvent set;
};

// The first day of the Rise/set command's table that starts at TDT Julian date `jd_tdt` for
// `object` seen from `place` (for a place east of Greenwich, the line of the previous
// Greenwich transit that the table shows first, with a date only, is not a day and is left
// out). Refused: not_served for the Earth; before_span or after_span when a place the search
// needs lies outside the span (the search starts about two days before `jd_tdt`).
Result<RiseSetDay> rise_set_transit(const Object& object, double jd_tdt, const Location& place,
                                    Accuracy accuracy = Accuracy::reduced);

// Corrections to the observed altitude of the lower limb, each to be added, minutes of arc.
struct AltitudeCorrections {
  double refraction_arcminutes = 0.0;    // negative (Bennett 1982)
  double semidiameter_arcminutes = 0.0;  // Sun: with 1.55″ added; Moon: augmented
  double parallax_arcminutes = 0.0;      // parallax in altitude
  double sum_arcminutes = 0.0;
};

// Celestial navigation data of an object for an assumed position.
struct NavigationData {
  double greenwich_hour_angle_degrees = 0.0;        // 0 to under 360
  double declination_degrees = 0.0;                 // apparent, true equator of date
  double computed_altitude_degrees = 0.0;           // Hc, geometric altitude of the centre
  double azimuth_degrees = 0.0;                     // Zn, from north through east, 0 to 360
  std::optional<AltitudeCorrections> corrections;   // only when Hc is above -0.5 degrees
  double aries_greenwich_hour_angle_degrees = 0.0;  // of the equinox: 15 times apparent sidereal
                                                    // time (not brought into one turn)
};

// Navigation data of `object` at UT Julian date `jd_ut` for the assumed position `position`, as
// the Navigation command gives them (the place is read at TDT = UT + tdt_minus_ut_seconds()).
// Refused: not_served for the Earth; before_span or after_span.
Result<NavigationData> navigation_data(const Object& object, double jd_ut, const Location& position,
                                       Accuracy accuracy = Accuracy::reduced);

// How the disc of a planet or the Moon appears from the Earth. Longitudes are planetographic,
// from the prime meridian: westward for a body turning in the direct sense, eastward for
// Venus, Uranus and Pluto. A signed distance is negative on the hemisphere turned away from the
// Earth. Position angles are from the north (true equator of date) through the east.
struct PhysicalEphemeris {
  double light_time_minutes = 0.0;  // from the body to the Earth
  std::optional<double> magnitude;  // visual; none for the Moon
  std::optional<double> surface_brightness_magnitudes_per_square_arcsecond;  // none: not known
  double equatorial_diameter_arcseconds = 0.0;
  double polar_diameter_arcseconds = 0.0;  // apparent
  double illuminated_fraction = 0.0;       // 0 to 1, no unit
  double phase_angle_degrees = 0.0;        // Sun-body-Earth, 0 to 180
  double defect_of_illumination_arcseconds = 0.0;
  double sub_earth_longitude_degrees = 0.0;  // 0 to 360
  double sub_earth_latitude_degrees = 0.0;
  double sub_solar_longitude_degrees = 0.0;  // 0 to 360
  double sub_solar_latitude_degrees = 0.0;
  double sub_solar_distance_arcseconds = 0.0;  // from the disc centre, signed
  double sub_solar_position_angle_degrees = 0.0;
  double north_pole_distance_arcseconds = 0.0;  // from the disc centre, signed
  double north_pole_position_angle_degrees = 0.0;
};

// The physical ephemeris of `body` (Mercury to Pluto, or the Moon) at TDT Julian date `jd_tdt`,
// as the Physical ephemeris command gives it. Refused: not_served for the Sun and the Earth;
// before_span or after_span for `jd_tdt`, or for the instant the light left the body.
Result<PhysicalEphemeris> physical_ephemeris(Body body, double jd_tdt,
                                             Accuracy accuracy = Accuracy::reduced);

}  // namespace zenv87::lib
