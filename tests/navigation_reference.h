// An independent computation of navigation data for the tests: from the same apparent place,
// sidereal time and refraction models, but by rotating the body's direction into the horizon
// frame and with the rigorous forms of the parallax in altitude and of the Moon's augmentation.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "astrometry/place.h"
#include "astrometry/refraction.h"
#include "astrometry/sidereal_time.h"

namespace zenv87::navigation_reference {

// The objects of a whole-sky table as names that identify_object finds in catalog 1, in the
// table's order: shortened names and underscores (a blank of the stored name) keep 'DENEB_' from
// DENEBOLA and 'RIGEL__' from RIGEL KENTAURUS.
inline constexpr std::array<std::string_view, 63> kSearchNames = {
    "SUN     ", "MOON    ", "VENUS   ", "MARS    ", "JUPITER ", "SATURN  ", "ACAMAR  ", "ACHERNAR",
    "ACRUX   ", "ADHARA  ", "ALDEBA  ", "ALIOTH  ", "ALKAID  ", "AL NA   ", "ALNILAM ", "ALPHARD ",
    "ALPHECCA", "ALPHER  ", "ALTAIR  ", "ANKAA   ", "ANTARES ", "ARCTURUS", "ATRIA   ", "AVIOR   ",
    "BELLATR ", "BETELG  ", "CANOPUS ", "CAPELLA ", "DENEB_  ", "DENEBOLA", "DIPHDA  ", "DUBHE   ",
    "ELNATH  ", "ELTANI  ", "ENIF    ", "FOMALH  ", "GACRUX  ", "GIENAH  ", "HADAR   ", "HAMAL   ",
    "KAUS A  ", "KOCHAB  ", "MARKAB  ", "MENKAR  ", "MENKENT ", "MIAPLAC ", "MIRFAK  ", "NUNKI   ",
    "PEACOCK ", "POLLUX  ", "PROCYON ", "RASALHA ", "REGULUS ", "RIGEL__ ", "RIGEL K ", "SABIK   ",
    "SCHEDAR ", "SHAULA  ", "SIRIUS  ", "SPICA   ", "SUHAIL  ", "VEGA    ", "ZUBENE  "};

struct Sight {
  double gha = 0.0;  // degrees
  double dec = 0.0;  // degrees
  double hc = 0.0;   // degrees
  double zn = 0.0;   // degrees
  bool corrected = false;
  double refraction = 0.0;  // minutes of arc
  double semidiameter = 0.0;
  double parallax = 0.0;
  double sum = 0.0;
  bool failed = false;  // the ephemeris refused the date
};

inline constexpr double kDegree = std::numbers::pi / 180.0;

inline double dot(const double (&a)[3], const double (&b)[3]) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Greenwich apparent sidereal time (hours) at a UT Julian date, at reduced accuracy.
inline double gast_hours(double jd_ut) {
  return sidereal_time(jd_ut, 0.0, SiderealKind::apparent, Accuracy::reduced);
}

// The sight of `object` at UT Julian date `jd_ut` from longitude `lon` (east) and latitude
// `lat`, degrees, at reduced accuracy.
inline Sight sight(PlaceComputer& places, double jd_ut, Object object, double lon, double lat) {
  Sight s;
  const double gast = gast_hours(jd_ut);
  const double tdt = jd_ut + 55.7 / 86400.0;
  const EphemerisResult<Place> place =
      places.compute_place(tdt, PlaceKind::apparent, object, Accuracy::reduced);
  if (!place.ok()) {
    s.failed = true;
    return s;
  }
  const double ra = place.value.right_ascension, dec = place.value.declination;
  const double hp = place.value.horizontal_parallax, semi = place.value.semidiameter;
  s.gha = std::fmod(15.0 * (gast - ra), 360.0);
  if (s.gha < 0.0) s.gha += 360.0;
  s.dec = dec;

  // The direction in a frame turning with the Earth: x towards the observer's meridian on the
  // equator, y towards the east point, z towards the north pole.
  const double h = (s.gha + lon) * kDegree;
  const double d = dec * kDegree;
  const double u[3] = {std::cos(d) * std::cos(h), -std::cos(d) * std::sin(h), std::sin(d)};
  const double phi = lat * kDegree;
  const double up[3] = {std::cos(phi), 0.0, std::sin(phi)};
  const double north[3] = {-std::sin(phi), 0.0, std::cos(phi)};
  const double east[3] = {0.0, 1.0, 0.0};
  const double alt = std::asin(std::fmin(1.0, std::fmax(-1.0, dot(u, up))));
  s.hc = alt / kDegree;
  s.zn = std::atan2(dot(u, east), dot(u, north)) / kDegree;
  if (s.zn < 0.0) s.zn += 360.0;

  s.corrected = s.hc > -0.5;
  if (!s.corrected) return s;
  // Parallax in altitude of a spherical Earth: sin p = sin HP cos(alt - p).
  const double hp_rad = hp / 3600.0 * kDegree;
  double p = 0.0;
  for (int i = 0; i < 6; ++i) p = std::asin(std::sin(hp_rad) * std::cos(alt - p));
  s.parallax = p / kDegree * 60.0;
  // Semidiameter seen from the surface, at the distance of 60.27 Earth radii for the Moon.
  double sd = semi;
  if (object == Body::sun) sd += 1.55;
  sd /= 60.0;
  if (object == Body::moon) {
    const double k = 60.27;
    sd /= std::sqrt(1.0 - 2.0 * std::sin(alt) / k + 1.0 / (k * k));
  }
  s.semidiameter = sd;
  s.refraction = -60.0 * refraction(s.hc - (s.parallax + s.semidiameter) / 60.0);
  s.sum = s.refraction + s.semidiameter + s.parallax;
  return s;
}

// Difference of two angles in degrees, brought into -180 .. 180.
inline double angle_difference(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

}  // namespace zenv87::navigation_reference
