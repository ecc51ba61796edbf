// The library's computations: each request builds the almanac's computing state afresh, at the
// accuracy asked for, and calls the routines the almanac's commands call.
#include "zenv87/computations.h"

#include <cmath>
#include <memory>
#include <variant>

#include "astrometry/heliocentric.h"
#include "astrometry/navigation.h"
#include "astrometry/place.h"
#include "astrometry/rise_set.h"
#include "astrometry/sidereal_time.h"
#include "catalog/catalog_store.h"
#include "ephemeris/ephemeris.h"
#include "ephemeris/ephemeris_tables.h"
#include "library/conversions.h"
#include "math/astronomical_constants.h"
#include "math/longitude.h"
#include "physical/physical_ephemeris.h"
#include "time/calendar.h"

namespace zenv87::lib {

namespace {

// TDT - UT of the year of the built-in tables (1987), seconds: the almanac's own constant.
constexpr double kBuiltInTdtMinusUt = 55.7;

// The computing state of one request: the ephemeris and the place reductions at one accuracy,
// with a catalog store whose slot 1 holds the star of the request, if any.
struct Computation {
  // The accuracy is translated once here, so each routine called for the request gets the same
  // almanac value.
  explicit Computation(Accuracy a) : accuracy(almanac_accuracy(a)) {}
  Computation(const Computation&) = delete;
  Computation& operator=(const Computation&) = delete;

  // The object as the almanac's routines name it: a body, or the star put into slot 1.
  ::zenv87::Object object(const Object& o) {
    // `get_if` gives null when the request holds a star, so the `std::get<Star>` below is reached
    // only with a star in the variant.
    if (const Body* body = std::get_if<Body>(&o)) return almanac_body(*body);
    // The returned object carries only the slot number, so the star must be in `store` before a
    // place is computed, and a second star would replace the first.
    put_star(std::get<Star>(o), store, 1);
    return ::zenv87::Object::star(1);
  }

  ::zenv87::Accuracy accuracy;
  // `places` is built from `store` and `ephemeris`. Members are initialized in declaration order,
  // so both must stay declared above it.
  CatalogStore store;
  Ephemeris ephemeris;
  PlaceComputer places{ephemeris, store};
};

// False for a star as well as for the other bodies. Callers test this before they build a
// `Computation`, so a refused request costs no setup.
bool is_earth(const Object& object) {
  const Body* body = std::get_if<Body>(&object);
  return body != nullptr && *body == Body::earth;
}

// A status outside the three listed also ends as `crosses`, because the switch has no default and
// falls through to the last return.
HorizonCrossing crossing_of(EventStatus status) {
  switch (status) {
    case EventStatus::below_all_day: return HorizonCrossing::below_all_day;
    case EventStatus::above_all_day: return HorizonCrossing::above_all_day;
    case EventStatus::crossing: break;
  }
  return HorizonCrossing::crosses;
}

// `midnight` must be on the same time scale as `event.instant`, since their difference becomes the
// local time. `jd_tdt` is copied whatever the status.
HorizonEvent event_of(const ::zenv87::HorizonEvent& event, double midnight) {
  HorizonEvent out;
  out.crossing = crossing_of(event.status);
  out.jd_tdt = event.instant;
  // Without a crossing, the local time and azimuth keep the defaults of `HorizonEvent`, so callers
  // must look at `crossing` before using them.
  if (event.status == EventStatus::crossing) {
    // An instant 0.25 day after midnight gives 6.0 hours. Nothing wraps the result, so an instant
    // before midnight would come out negative.
    out.local_hours = (event.instant - midnight) * 24.0;  // as the table's local times
    out.azimuth_degrees = event.azimuth;
  }
  return out;
}

// The physical ephemeris's value that stands for "not available".
constexpr double kNotAvailable = 1.0e8;

// The exact comparison works because 1.0e8 has an exact double representation. The value must
// arrive unscaled: a conversion before this test would hide the marker.
std::optional<double> available(double value) {
  if (value == kNotAvailable) return std::nullopt;
  return value;
}

}  // namespace

// The texts are string literals: they stay valid for the whole run and the caller must not free
// them.
const char* refusal_text(Refusal refusal) {
  switch (refusal) {
    case Refusal::none: return "not refused";
    case Refusal::before_span: return "Julian date before the ephemeris span";
    case Refusal::after_span: return "Julian date after the ephemeris span";
    case Refusal::not_served: return "request not served for this object";
    case Refusal::not_found: return "no object of that name";
    case Refusal::cannot_open: return "catalog file cannot be opened";
    case Refusal::bad_header: return "bad header record in catalog file";
    case Refusal::place_not_finite: return "place cannot be computed for this object";
  }
  // Reached only by a value that is none of the enumerators, such as an integer cast to `Refusal`.
  return "unknown refusal";
}

Span ephemeris_span() {
  // The qualification is needed: inside this function the plain name `ephemeris_span` would find
  // the function itself, not the almanac's constant.
  return {::zenv87::ephemeris_span.first_date, ::zenv87::ephemeris_span.last_date};
}

// The same value whatever the date. `navigation_data` uses this constant too, so a caller
// converting UT with it agrees with that routine.
double tdt_minus_ut_seconds() { return kBuiltInTdtMinusUt; }

double tdb_minus_tdt_seconds(double jd_tdt) { return tdb_minus_tdt(jd_tdt); }

double julian_date(int year, int month, int day, double hours) {
  // The hours are added as a fraction of a day with no range check: 18 adds 0.75, 36 adds 1.5 and
  // so reaches the next day, and negative hours go back.
  return julian_date_from_calendar(year, month, day) + hours / 24.0;
}

Result<GeocentricPlace> geocentric_place(const Object& object, double jd_tdt, PlaceKind kind,
                                         Accuracy accuracy) {
  if (is_earth(object)) return {Refusal::not_served, {}};
  // Owned by the pointer, the state is released on every return path, and nothing computed for one
  // request carries over to the next.
  const auto c = std::make_unique<Computation>(accuracy);
  const EphemerisResult<Place> place =
      c->places.compute_place(jd_tdt,
                              kind == PlaceKind::apparent ? ::zenv87::PlaceKind::apparent
                                                          : ::zenv87::PlaceKind::astrometric,
                              c->object(object), c->accuracy);
  if (!place.ok()) return {refusal_of(place.status), {}};
  const Place& p = place.value;
  GeocentricPlace out;
  out.right_ascension_hours = p.right_ascension;
  out.declination_degrees = p.declination;
  // `p.distance` has two meanings: a parallax in arcseconds for a star, a distance in au for a
  // body. The branch must match the object that was asked for, and the other kind's fields keep
  // their defaults.
  if (std::holds_alternative<Star>(object)) {
    out.parallax_arcseconds = p.distance;
    out.magnitude = p.magnitude;
  } else {
    out.distance_au = p.distance;
    out.horizontal_parallax_arcseconds = p.horizontal_parallax;
    out.semidiameter_arcseconds = p.semidiameter;
  }
  return {Refusal::none, out};
}

Result<HeliocentricPlace> heliocentric_place(Body body, double jd_tdb, Accuracy accuracy) {
  // The Sun is the origin of these coordinates, so it has no direction from itself. The Earth is
  // accepted here, unlike in `geocentric_place`.
  if (body == Body::sun) return {Refusal::not_served, {}};
  const auto c = std::make_unique<Computation>(accuracy);
  const EphemerisResult<EclipticPlace> place =
      heliocentric_ecliptic_place(c->ephemeris, c->places, jd_tdb, almanac_body(body), c->accuracy);
  if (!place.ok()) return {refusal_of(place.status), {}};
  double longitude = place.value.longitude * kRadiansToDegrees;
  // One turn is added to a negative longitude: -0.5 radian is about -28.65 degrees and becomes
  // 331.35.
  if (longitude < 0.0) longitude += 360.0;
  return {Refusal::none,
          {longitude, place.value.latitude * kRadiansToDegrees, place.value.distance}};
}

Result<BarycentricPlace> barycentric_place(Body body, double jd_tdb, Accuracy accuracy) {
  const auto c = std::make_unique<Computation>(accuracy);
  // No body is turned away beforehand, the Sun and the Earth included. Only the ephemeris's own
  // status can refuse, and the position is passed on without conversion.
  const EphemerisResult<BodyState> state = c->ephemeris.solar_system_ephemeris(
      jd_tdb, almanac_body(body), Origin::barycentre, c->accuracy);
  if (!state.ok()) return {refusal_of(state.status), {}};
  const Vector3& p = state.value.position;
  return {Refusal::none, {p[0], p[1], p[2]}};
}

SiderealTime sidereal_time(double jd_ut, Accuracy accuracy) {
  // The whole day and its fraction go separately, keeping the fraction's precision.
  const double jd_high = std::trunc(jd_ut);
  // For 2446795.75 the parts are 2446795.0 and 0.75. The subtraction is exact, so the two parts
  // add up to the given date.
  const double jd_low = jd_ut - jd_high;
  const ::zenv87::Accuracy a = almanac_accuracy(accuracy);
  return {::zenv87::sidereal_time(jd_high, jd_low, SiderealKind::mean, a),
          ::zenv87::sidereal_time(jd_high, jd_low, SiderealKind::apparent, a)};
}

Result<RiseSetDay> rise_set_transit(const Object& object, double jd_tdt, const Location& place,
                                    Accuracy accuracy) {
  if (is_earth(object)) return {Refusal::not_served, {}};
  const auto c = std::make_unique<Computation>(accuracy);
  const RiseSetSetup setup =
      rise_set_setup(c->object(object), place.longitude_degrees, place.latitude_degrees);
  // The state is created once, outside the loop, because each `rise_set_day` call continues from
  // what the previous one left in it.
  RiseSetState state = fresh_rise_set_state(jd_tdt, setup);
  for (;;) {
    const RiseSetResult r = rise_set_day(c->places, c->accuracy, setup, state);
    if (!r.ok()) return {refusal_of(r.status), {}};
    // A `prepared` outcome holds no day to report yet, so the routine is called again with the
    // same state. The first other outcome, or a refusal, ends the loop.
    if (r.value.outcome == RiseSetOutcome::prepared) continue;
    const ::zenv87::RiseSetDay& d = r.value.day;
    RiseSetDay out;
    out.greenwich_transit_jd_tdt = d.t_ref;
    out.local_midnight_jd_tdt = d.midnight;
    out.zone_hours = setup.zone;
    out.rise = event_of(d.rise, d.midnight);
    out.transit_jd_tdt = d.t_local;
    // Hours from local midnight, as in `event_of`, but set unconditionally because a transit has
    // no crossing status.
    out.transit_local_hours = (d.t_local - d.midnight) * 24.0;
    out.transit_altitude_degrees = d.altitude;
    out.transit_north_of_zenith = d.side == 'n';
    out.set = event_of(d.set, d.midnight);
    return {Refusal::none, out};
  }
}

Result<NavigationData> navigation_data(const Object& object, double jd_ut, const Location& position,
                                       Accuracy accuracy) {
  if (is_earth(object)) return {Refusal::not_served, {}};
  const auto c = std::make_unique<Computation>(accuracy);
  // The instant is given in UT, and the fixed difference of 55.7 seconds leads from it to TDT.
  const NavigationInstant instant = navigation_instant(jd_ut, kBuiltInTdtMinusUt, c->accuracy);
  // The longitude brought into -180 .. +180 as the Navigation command brings the typed one.
  const double longitude = reduced_longitude(position.longitude_degrees);
  const EphemerisResult<::zenv87::NavigationData> data = ::zenv87::navigation_data(
      c->places, instant, c->object(object), {longitude, position.latitude_degrees}, c->accuracy);
  if (!data.ok()) return {refusal_of(data.status), {}};
  const ::zenv87::NavigationData& d = data.value;
  NavigationData out;
  out.greenwich_hour_angle_degrees = d.greenwich_hour_angle;
  out.declination_degrees = d.declination;
  out.computed_altitude_degrees = d.computed_altitude;
  out.azimuth_degrees = d.azimuth;
  // When the almanac gives no corrections, the optional stays empty, which a caller can tell apart
  // from corrections of zero.
  if (d.corrections) {
    out.corrections = AltitudeCorrections{d.corrections->refraction, d.corrections->semidiameter,
                                          d.corrections->parallax, d.corrections->sum};
  }
  // Taken from the instant, not from the object's data, so it is the same for every object at one
  // time and accuracy.
  out.aries_greenwich_hour_angle_degrees = instant.aries_gha();
  return {Refusal::none, out};
}

Result<PhysicalEphemeris> physical_ephemeris(Body body, double jd_tdt, Accuracy accuracy) {
  if (body == Body::sun || body == Body::earth) return {Refusal::not_served, {}};
  const auto c = std::make_unique<Computation>(accuracy);
  const EphemerisResult<PhysicalReading> reading = ::zenv87::physical_ephemeris(
      c->ephemeris, c->places, jd_tdt, almanac_body(body), c->accuracy);
  // Refused at the date, or at the instant the light left the body (as the almanac's table).
  const EphemerisStatus status = reading.ok() ? reading.value.retarded_status : reading.status;
  // A date that is itself accepted can still be refused when the earlier instant of the light's
  // departure falls before the span. The values are read only after both checks pass.
  if (status != EphemerisStatus::ok) return {refusal_of(status), {}};
  const ::zenv87::PhysicalEphemeris& p = reading.value.ephemeris;
  PhysicalEphemeris out;
  out.light_time_minutes = p.light_time;
  // Only the magnitude and the surface brightness go through `available`; the other quantities are
  // copied as they are.
  out.magnitude = available(p.magnitude);
  out.surface_brightness_magnitudes_per_square_arcsecond = available(p.surface_brightness);
  out.equatorial_diameter_arcseconds = p.equatorial_diameter;
  out.polar_diameter_arcseconds = p.polar_diameter;
  out.illuminated_fraction = p.illuminated_fraction;
  out.phase_angle_degrees = p.phase_angle;
  out.defect_of_illumination_arcseconds = p.defect;
  out.sub_earth_longitude_degrees = p.sub_earth_longitude;
  out.sub_earth_latitude_degrees = p.sub_earth_latitude;
  out.sub_solar_longitude_degrees = p.sub_solar_longitude;
  out.sub_solar_latitude_degrees = p.sub_solar_latitude;
  out.sub_solar_distance_arcseconds = p.sub_solar_distance;
  out.sub_solar_position_angle_degrees = p.sub_solar_position_angle;
  out.north_pole_distance_arcseconds = p.pole_distance;
  out.north_pole_position_angle_degrees = p.pole_position_angle;
  return {Refusal::none, out};
}

}  // namespace zenv87::lib
