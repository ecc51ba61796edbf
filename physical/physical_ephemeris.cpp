#include "physical/physical_ephemeris.h"

#include <algorithm>
#include <cmath>

#include "math/vector_helpers.h"
#include "physical/physical_constants.h"
#include "physical/rotation_elements.h"
#include "physical/visual_magnitude.h"

namespace zenv87 {

namespace {

using C = PhysicalConstants;

// v, referred to the mean equator and equinox of J2000.0, rotated to the true equator and
// equinox of the date t.
Vector3 to_true_equator_of_date(PlaceComputer& places, double t, const Vector3& v,
                                Accuracy accuracy) {
  return places.nutate_vector(t, places.precess_vector(C::j2000, v, t, accuracy), accuracy);
}

Vector3 unit_vector(const Vector3& v) {
  Vector3 u{};
  scale_vector(1.0 / vector_norm(v), v, u);
  return u;
}

// The unit vectors of a body's north pole and of the direction in which its prime meridian
// crosses its equator, on the true equator and equinox of the date t.
struct BodyAxes {
  Vector3 pole{};
  Vector3 meridian{};
};

BodyAxes body_axes(PlaceComputer& places, double t, const RotationElements& rot,
                   Accuracy accuracy) {
  const double alpha0 = rot.pole_ra * C::degree;
  const double delta0 = rot.pole_dec * C::degree;
  BodyAxes axes;
  Vector3 pole_j2000{};
  make_vector(std::cos(delta0) * std::cos(alpha0), std::cos(delta0) * std::sin(alpha0),
              std::sin(delta0), pole_j2000);
  axes.pole = to_true_equator_of_date(places, t, pole_j2000, accuracy);

  // Where the prime meridian crosses the equator, W along the equator from the node at α0 + 90°.
  const double w = std::fmod(rot.prime_meridian * C::degree, C::two_pi);
  const double a = std::sin(w) * std::cos(delta0);
  const double c = std::sqrt(1.0 - a * a);
  const double alpha_m =
      (C::pi / 2.0 + std::atan2(std::sin(delta0) * std::sin(w) / c, std::cos(w) / c)) + alpha0;
  const double delta_m = std::atan2(a, c);
  Vector3 meridian_j2000{};
  make_vector(std::cos(delta_m) * std::cos(alpha_m), std::cos(delta_m) * std::sin(alpha_m),
              std::sin(delta_m), meridian_j2000);
  axes.meridian = to_true_equator_of_date(places, t, meridian_j2000, accuracy);
  return axes;
}

}  // namespace

SkyFrame set_sky_frame(const Vector3& u) {
  SkyFrame frame;
  scale_vector(-1.0, u, frame.toward_observer);
  Vector3 east{};
  cross_product(frame.toward_observer, Vector3{0.0, 0.0, 1.0}, east);
  scale_vector(1.0 / vector_norm(east), east, frame.east);
  cross_product(frame.east, frame.toward_observer, frame.north);
  return frame;
}

void project_on_sky(const SkyFrame& frame, double d, const Vector3& v, Vector3& w,
                    double& position_angle, double& separation) {
  const double x = dot_product(v, frame.north);
  const double y = dot_product(v, frame.east);
  const double z = dot_product(v, frame.toward_observer);
  make_vector(x, y, z, w);
  position_angle = 0.0;
  separation = 0.0;
  const double rho = std::sqrt(x * x + y * y);
  const double along_sight = d - z;  // from the observer to the point
  if (along_sight < 1e-10) return;
  if (rho / along_sight < 1e-10) return;  // on the line of sight
  position_angle = std::atan2(y, x) * C::radian;
  if (position_angle < 0.0) position_angle += 360.0;
  separation = (rho / along_sight) * C::arcsec_per_radian;
  if (z < 0.0) separation = -separation;
}

void planetographic_coordinates(const Vector3& m, const Vector3& p, const Vector3& s, double f,
                                double& longitude, double& latitude) {
  Vector3 q{};
  cross_product(p, m, q);  // on the equator, 90° east of the prime meridian
  const double x = dot_product(s, m);
  const double y = dot_product(s, q);
  const double z = dot_product(s, p);
  longitude = std::atan2(y, x) * C::radian;
  const double planetocentric = std::asin(z / vector_norm(Vector3{x, y, z}));
  latitude = std::atan(std::tan(planetocentric) / ((1.0 - f) * (1.0 - f))) * C::radian;
}

double planetographic_longitude(double eastward, double rotation_sense) {
  if (eastward < 0.0) eastward += 360.0;
  return rotation_sense > 0.0 ? 360.0 - eastward : eastward;
}

EphemerisResult<PhysicalReading> physical_ephemeris(Ephemeris& ephemeris, PlaceComputer& places,
                                                    double t, Body body, Accuracy accuracy) {
  // Heliocentric positions of the Earth and the body, AU, mean equator J2000.0.
  constexpr Origin kSun = Origin::heliocentre;
  const EphemerisResult<BodyState> earth =
      ephemeris.solar_system_ephemeris(t, Body::earth, kSun, accuracy);
  const EphemerisResult<BodyState> target =
      ephemeris.solar_system_ephemeris(t, body, kSun, accuracy);
  if (!target.ok()) return EphemerisResult<PhysicalReading>::refused(target.status);

  // Both read again at the instant of the first light-time estimate. A refusal there keeps the
  // positions at t.
  Vector3 d{};
  vector_difference(target.value.position, earth.value.position, d);
  const double tau1 = vector_norm(d) * C::au_km / C::c_km_s / 60.0;  // minutes
  const double t1 = t - tau1 / 1440.0;
  const EphemerisResult<BodyState> earth_then =
      ephemeris.solar_system_ephemeris(t1, Body::earth, kSun, accuracy);
  const EphemerisResult<BodyState> target_then =
      ephemeris.solar_system_ephemeris(t1, body, kSun, accuracy);
  EphemerisResult<PhysicalReading> result;
  result.value.retarded_status = target_then.status;
  const bool retarded = target_then.ok();
  result.value.ephemeris = physical_ephemeris_of_positions(
      places, t, body, (retarded ? target_then : target).value.position,
      (retarded ? earth_then : earth).value.position, accuracy);
  return result;
}

PhysicalEphemeris physical_ephemeris_of_positions(PlaceComputer& places, double t, Body body,
                                                  const Vector3& target, const Vector3& earth,
                                                  Accuracy accuracy) {
  PhysicalEphemeris result;
  // True equator and equinox of date, kilometres.
  Vector3 b{}, e{};
  scale_vector(C::au_km, to_true_equator_of_date(places, t, target, accuracy), b);
  scale_vector(C::au_km, to_true_equator_of_date(places, t, earth, accuracy), e);
  Vector3 g{};
  vector_difference(b, e, g);  // geocentric
  const double delta_km = vector_norm(g);

  result.light_time = delta_km / C::c_km_s / 60.0;
  const double t2 = t - result.light_time / 1440.0;

  Vector3 u_sun = unit_vector(b);    // from the Sun to the body
  Vector3 u_earth = unit_vector(g);  // from the Earth to the body
  // Rounding can carry the cosine of a near-zero or near-180° angle just beyond ±1.
  const double cos_i = std::clamp(dot_product(u_sun, u_earth), -1.0, 1.0);
  result.phase_angle = std::acos(cos_i) * C::radian;
  const double k = (1.0 + cos_i) * 0.5;
  result.illuminated_fraction = k;

  const RotationElements rot = rotation_elements(t2, body);
  const double f = rot.flattening;
  const BodyAxes axes = body_axes(places, t, rot, accuracy);
  const Vector3& pole = axes.pole;
  const Vector3& meridian = axes.meridian;

  const double sin_bs = -dot_product(u_sun, pole);    // the Sun's planetocentric latitude
  const double sin_be = -dot_product(u_earth, pole);  // the Earth's planetocentric latitude

  const double s_eq = std::asin(rot.equatorial_radius / delta_km) * C::arcsec_per_radian;
  const double s_pol = s_eq * (1.0 - f * (1.0 - sin_be * sin_be));

  const SkyFrame frame = set_sky_frame(u_earth);
  Vector3 on_sky{}, point{};
  scale_vector(rot.polar_radius, pole, point);
  project_on_sky(frame, delta_km, point, on_sky, result.pole_position_angle, result.pole_distance);
  const double r_sun = rot.equatorial_radius * (1.0 - f * (sin_bs * sin_bs));
  scale_vector(-r_sun, u_sun, point);
  project_on_sky(frame, delta_km, point, on_sky, result.sub_solar_position_angle,
                 result.sub_solar_distance);

  const double apparent_flattening = 1.0 - s_pol / s_eq;
  const double theta =
      (result.sub_solar_position_angle - result.pole_position_angle + 90.0) * C::degree;
  const double sin_theta = std::sin(theta);
  result.defect = ((1.0 - apparent_flattening * (sin_theta * sin_theta)) * s_eq) * (1.0 - k) * 2.0;

  scale_vector(-1.0, u_sun, u_sun);      // from the body to the Sun
  scale_vector(-1.0, u_earth, u_earth);  // from the body to the Earth
  planetographic_coordinates(meridian, pole, u_sun, f, result.sub_solar_longitude,
                             result.sub_solar_latitude);
  planetographic_coordinates(meridian, pole, u_earth, f, result.sub_earth_longitude,
                             result.sub_earth_latitude);
  result.sub_solar_longitude =
      planetographic_longitude(result.sub_solar_longitude, rot.rotation_sense);
  result.sub_earth_longitude =
      planetographic_longitude(result.sub_earth_longitude, rot.rotation_sense);

  const double r_au = vector_norm(b) / C::au_km;
  const double delta_au = vector_norm(g) / C::au_km;
  const Magnitudes mags = visual_magnitude(body, r_au, delta_au, result.phase_angle, s_eq, s_pol, k,
                                           result.sub_earth_latitude);
  result.magnitude = mags.visual;
  result.surface_brightness = mags.surface_brightness;
  result.equatorial_diameter = 2.0 * s_eq;
  result.polar_diameter = 2.0 * s_pol;
  return result;
}

}  // namespace zenv87
