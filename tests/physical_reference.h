// A second, test-only computation of the physical ephemeris from the same models, written
// independently of physical/: body axes from a rotation matrix, position angles from spherical
// trigonometry, angles from atan2 of cross and dot products, π/180 at full precision. It reads
// the same ephemeris and the same precession and nutation, which are checked elsewhere.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "main/almanac.h"
#include "physical/physical_ephemeris.h"

namespace zenv87::reference {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr double kAu = 149597870.0;  // km
constexpr double kC = 299792.458;    // km/s
constexpr double kArcsec = 180.0 * 3600.0 / kPi;

using V = std::array<double, 3>;

inline V add(V a, V b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline V sub(V a, V b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline V mul(double s, V a) { return {s * a[0], s * a[1], s * a[2]}; }
inline double dot(V a, V b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline V cross(V a, V b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double len(V a) { return std::hypot(a[0], a[1], a[2]); }
inline V unit(V a) { return mul(1.0 / len(a), a); }
inline double angle(V a, V b) { return std::atan2(len(cross(a, b)), dot(a, b)); }

struct Body {
  double ra0, dec0, w, radius, flattening, sense;  // degrees, degrees, degrees, km
};

// The IAU pole, meridian and size of the body at Julian date t.
inline Body body_model(double t, int body) {
  const double d = t - 2451545.0, T = d / 36525.0;
  switch (body) {
    case 2: return {272.7791, 67.2135, 159.9058 - 1.4814205 * d, 6051.0, 0.0, -1};
    case 3:
    case 4:
      return {317.681 - 0.1075 * T,
              52.8858 - 0.0615 * T,
              176.6505 + 350.891983 * d,
              3393.4,
              0.0051865,
              1};
    case 5:
      return {268.0536 - 0.0078 * T,
              64.4919 + 0.003 * T,
              284.9461 + 870.536 * d,
              71398.0,
              0.0648088,
              1};
    case 6:
      return {40.6609 - 0.0366 * T,
              83.5225 - 0.004 * T,
              38.9016 + 810.7939023635 * d,
              60000.0,
              0.1076209,
              1};
    case 7: return {257.4338, -15.1023, 261.6185 - 554.913 * d, 25400.0, 0.03, -1};
    case 8: return {295.3348, 40.6482, 107.2069 + 468.75 * d, 24300.0, 0.0259, 1};
    case 9: return {311.6257, 4.1838, 252.6596 - 56.364 * d, 1500.0, 0.0, -1};
    case 10: {
      const double e1 = (125.045 - 0.052992 * d) * kRad, e2 = (249.39 - 0.105984 * d) * kRad,
                   e3 = (196.694 + 13.012 * d) * kRad, e4 = (176.63 + 13.340716 * d) * kRad,
                   e5 = (358.219 + 0.9856 * d) * kRad;
      return {270.0 - 3.878 * std::sin(e1) - 0.12 * std::sin(e2) + 0.07 * std::sin(e3) -
                  0.017 * std::sin(e4),
              66.534 + 1.543 * std::cos(e1) + 0.024 * std::cos(e2) - 0.028 * std::cos(e3) +
                  0.007 * std::cos(e4),
              38.314 + 13.1763581 * d + 3.558 * std::sin(e1) + 0.121 * std::sin(e2) -
                  0.064 * std::sin(e3) + 0.016 * std::sin(e4) + 0.025 * std::sin(e5),
              1738.0,
              0.0,
              1};
    }
    default:
      return {
          281.0225 - 0.0326 * T, 61.4505 - 0.0052 * T, 329.7132 + 6.1385025 * d, 2439.0, 0.0, 1};
  }
}

// Visual magnitude: V(1,0) + 5 log10(r Δ) + the phase law, expanded as a polynomial in i.
inline double magnitude(int body, double r, double delta, double i) {
  const double x = i / 100.0;
  double v0 = -0.42, phase = 3.8 * x - 2.73 * x * x + 2.0 * x * x * x;
  switch (body) {
    case 2: v0 = -4.4, phase = 0.09 * x + 2.39 * x * x - 0.65 * x * x * x; break;
    case 4: v0 = -1.52, phase = 0.016 * i; break;
    case 5: v0 = -9.4, phase = 0.005 * i; break;
    case 6: v0 = -8.88, phase = 0.043 * i; break;
    case 7: v0 = -7.19, phase = 0.002 * i; break;
    case 8: v0 = -6.87, phase = 0.0; break;
    case 9: v0 = -1.0, phase = 0.0; break;
    default: break;
  }
  return v0 + 5.0 * std::log10(r * delta) + phase;
}

// Rotation from the mean equator of J2000.0 to the true equator of date t.
inline V of_date(Almanac& almanac, double t, V v) {
  const Accuracy accuracy = almanac.settings.accuracy_mode;
  const Vector3 mean = almanac.places.precess_vector(2451545.0, v, t, accuracy);
  return almanac.places.nutate_vector(t, mean, accuracy);
}

// Position angle (degrees, 0 to 360) on the sky at the direction u of the offset vector v.
inline double position_angle(V u, V v) {
  const double a = std::atan2(u[1], u[0]), d = std::asin(u[2] / len(u));
  const double ap = std::atan2(v[1], v[0]), dp = std::asin(v[2] / len(v));
  double pa =
      std::atan2(std::cos(dp) * std::sin(ap - a),
                 std::sin(dp) * std::cos(d) - std::cos(dp) * std::sin(d) * std::cos(ap - a)) /
      kRad;
  if (pa < 0.0) pa += 360.0;
  return pa;
}

// The apparent offset (arcseconds) of the point g + v from the centre g, as the tangent of the
// angle between the two lines of sight; negative when the point is farther than the centre's
// tangent plane.
inline double offset(V g, V v) {
  const double s = std::tan(angle(g, add(g, v))) * kArcsec;
  return dot(v, g) > 0.0 ? -s : s;
}

// The heliocentric positions (AU, mean equator J2000.0) of the Earth and of `which` at the
// instant of the first light-time estimate from t, on the almanac's ephemeris at the almanac's
// accuracy setting (those at t where that instant is refused); false when t itself is refused.
inline bool retarded_positions(Almanac& almanac, double t, zenv87::Body which, Vector3& earth,
                               Vector3& target) {
  const Accuracy accuracy = almanac.settings.accuracy_mode;
  // A heliocentric position when the date is served; left as it is otherwise.
  const auto read = [&](double at, zenv87::Body of, Vector3& position) {
    const EphemerisResult<BodyState> state =
        almanac.ephemeris.solar_system_ephemeris(at, of, Origin::heliocentre, accuracy);
    if (state.ok()) position = state.value.position;
    return state.ok();
  };
  read(t, zenv87::Body::earth, earth);
  if (!read(t, which, target)) return false;
  const double t1 = t - len(sub(target, earth)) / (kC / kAu * 86400.0);
  read(t1, zenv87::Body::earth, earth);
  read(t1, which, target);
  return true;
}

// Everything physical_ephemeris gives, for `body` at TDT Julian date t, on the almanac's
// ephemeris at the almanac's accuracy setting. ok is false when the date t was refused.
inline PhysicalEphemeris physical(Almanac& almanac, double t, int body, bool& ok) {
  PhysicalEphemeris r;
  const zenv87::Body which = Object::from_number(static_cast<std::int16_t>(body)).body();
  Vector3 earth{}, target{};
  ok = retarded_positions(almanac, t, which, earth, target);
  if (!ok) return r;

  const V b = mul(kAu, of_date(almanac, t, target));
  const V g = sub(b, mul(kAu, of_date(almanac, t, earth)));
  const double delta = len(g);
  r.light_time = delta / kC / 60.0;
  const Body m = body_model(t - r.light_time / 1440.0, body);

  // Body axes: rows of Rz(W)·Rx(90° − δ0)·Rz(90° + α0), referred to J2000.0, then to date.
  const double a = (90.0 + m.ra0) * kRad, i = (90.0 - m.dec0) * kRad, w = m.w * kRad;
  const V node{std::cos(a), std::sin(a), 0.0};
  const V across{-std::cos(i) * std::sin(a), std::cos(i) * std::cos(a), std::sin(i)};
  const V meridian = of_date(almanac, t, add(mul(std::cos(w), node), mul(std::sin(w), across)));
  const V pole = of_date(almanac, t, cross(node, across));
  const V east = cross(pole, meridian);

  const V to_sun = mul(-1.0, b), to_earth = mul(-1.0, g);
  const double phase = angle(to_sun, to_earth);
  r.phase_angle = phase / kRad;
  r.illuminated_fraction = (1.0 + std::cos(phase)) / 2.0;

  // Planetocentric latitudes and eastward longitudes of the Sun and the Earth.
  const auto lat_c = [&](V s) { return std::asin(dot(unit(s), pole)); };
  const auto lon_e = [&](V s) { return std::atan2(dot(s, east), dot(s, meridian)) / kRad; };
  const auto graphic = [&](double lat) {
    return std::atan2(std::sin(lat), (1.0 - m.flattening) * (1.0 - m.flattening) * std::cos(lat)) /
           kRad;
  };
  const auto longitude = [&](double east_lon) {
    const double l = std::fmod(east_lon + 360.0, 360.0);
    return m.sense > 0 ? 360.0 - l : l;
  };
  const double be = lat_c(to_earth), bs = lat_c(to_sun);
  r.sub_earth_latitude = graphic(be);
  r.sub_solar_latitude = graphic(bs);
  r.sub_earth_longitude = longitude(lon_e(to_earth));
  r.sub_solar_longitude = longitude(lon_e(to_sun));

  const double s_eq = std::asin(m.radius / delta) * kArcsec;
  const double s_pol = s_eq * (1.0 - m.flattening * std::cos(be) * std::cos(be));
  r.equatorial_diameter = 2.0 * s_eq;
  r.polar_diameter = 2.0 * s_pol;

  const V pole_point = mul((1.0 - m.flattening) * m.radius, pole);
  const V sun_point =
      mul(m.radius * (1.0 - m.flattening * std::sin(bs) * std::sin(bs)), unit(to_sun));
  r.pole_position_angle = position_angle(g, pole_point);
  r.pole_distance = offset(g, pole_point);
  r.sub_solar_position_angle = position_angle(g, sun_point);
  r.sub_solar_distance = offset(g, sun_point);
  const double theta = (r.sub_solar_position_angle - r.pole_position_angle + 90.0) * kRad;
  r.defect = 2.0 * s_eq * (1.0 - r.illuminated_fraction) *
             (1.0 - (1.0 - s_pol / s_eq) * std::sin(theta) * std::sin(theta));

  if (body == 10) {
    r.magnitude = r.surface_brightness = 1.0e8;
  } else {
    const double rr = len(b) / kAu, dd = delta / kAu;
    r.magnitude = magnitude(body, rr, dd, r.phase_angle);
    r.surface_brightness =
        r.magnitude + 2.5 * std::log10(kPi * s_eq * s_pol * r.illuminated_fraction);
    if (body == 6) {
      const double tilt = std::abs(be);  // the rings open by the Earth's planetocentric latitude
      r.magnitude += -2.6 * std::sin(tilt) + 1.25 * std::sin(tilt) * std::sin(tilt);
    }
  }
  return r;
}

}  // namespace zenv87::reference
