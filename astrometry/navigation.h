// Celestial navigation data for an assumed position: the Greenwich hour angle and declination of
// a body, its computed altitude Hc and azimuth Zn by the spherical triangle of pole, zenith and
// body, and the corrections for refraction (Bennett 1982), semidiameter and parallax in
// altitude that relate a sextant altitude of the lower limb to the centre's geometric altitude.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "astrometry/place.h"

namespace zenv87 {

// Corrections are given only for a computed altitude above this, degrees.
inline constexpr double kCorrectedAltitudeLimit = -0.5;

// The objects of a whole-sky table, in its order: the Sun, the Moon, the four navigational
// planets, then the 57 navigation stars of catalog 1 (the built-in catalog) by their slots, in
// the order of their proper names, each with the name its line shows (the star's second name).
struct NavigationObject {
  std::string_view name;  // 8 characters
  Object object;
};
inline constexpr std::array<NavigationObject, 63> NavigationObjects = {{
    {"SUN     ", Body::sun},        {"MOON    ", Body::moon},       {"VENUS   ", Body::venus},
    {"MARS    ", Body::mars},       {"JUPITER ", Body::jupiter},    {"SATURN  ", Body::saturn},
    {"ACAMAR  ", Object::star(7)},  {"ACHERNAR", Object::star(5)},  {"ACRUX   ", Object::star(30)},
    {"ADHARA  ", Object::star(19)}, {"ALDEBARA", Object::star(10)}, {"ALIOTH  ", Object::star(32)},
    {"ALKAID  ", Object::star(34)}, {"AL NA'IR", Object::star(55)}, {"ALNILAM ", Object::star(15)},
    {"ALPHARD ", Object::star(25)}, {"ALPHECCA", Object::star(41)}, {"ALPHERAT", Object::star(1)},
    {"ALTAIR  ", Object::star(51)}, {"ANKAA   ", Object::star(2)},  {"ANTARES ", Object::star(42)},
    {"ARCTURUS", Object::star(37)}, {"ATRIA   ", Object::star(43)}, {"AVIOR   ", Object::star(22)},
    {"BELLATRI", Object::star(13)}, {"BETELGEU", Object::star(16)}, {"CANOPUS ", Object::star(17)},
    {"CAPELLA ", Object::star(12)}, {"DENEB   ", Object::star(53)}, {"DENEBOLA", Object::star(28)},
    {"DIPHDA  ", Object::star(4)},  {"DUBHE   ", Object::star(27)}, {"ELNATH  ", Object::star(14)},
    {"ELTANIN ", Object::star(47)}, {"ENIF    ", Object::star(54)}, {"FOMALHAU", Object::star(56)},
    {"GACRUX  ", Object::star(31)}, {"GIENAH  ", Object::star(29)}, {"HADAR   ", Object::star(35)},
    {"HAMAL   ", Object::star(6)},  {"KAUS AUS", Object::star(48)}, {"KOCHAB  ", Object::star(40)},
    {"MARKAB  ", Object::star(57)}, {"MENKAR  ", Object::star(8)},  {"MENKENT ", Object::star(36)},
    {"MIAPLACI", Object::star(24)}, {"MIRFAK  ", Object::star(9)},  {"NUNKI   ", Object::star(50)},
    {"PEACOCK ", Object::star(52)}, {"POLLUX  ", Object::star(21)}, {"PROCYON ", Object::star(20)},
    {"RASALHAG", Object::star(46)}, {"REGULUS ", Object::star(26)}, {"RIGEL   ", Object::star(11)},
    {"RIGEL KE", Object::star(38)}, {"SABIK   ", Object::star(44)}, {"SCHEDAR ", Object::star(3)},
    {"SHAULA  ", Object::star(45)}, {"SIRIUS  ", Object::star(18)}, {"SPICA   ", Object::star(33)},
    {"SUHAIL  ", Object::star(23)}, {"VEGA    ", Object::star(49)}, {"ZUBENELG", Object::star(39)},
}};

// The instant of a navigation request.
struct NavigationInstant {
  double ut = 0.0;    // Julian date, universal time (taken as UT1)
  double tdt = 0.0;   // Julian date, terrestrial dynamical time: ut + the adopted TDT - UT
  double gast = 0.0;  // Greenwich apparent sidereal time at ut, hours, 0 to under 24
  // Greenwich hour angle of the equinox (Aries), degrees (not brought into one turn).
  double aries_gha() const { return gast * 15.0; }
};

// The instant for the UT Julian date `jd_ut`, with the dynamical time of the place computation
// the universal time plus `tdt_minus_ut` seconds (a constant adopted for the year); the sidereal
// time is computed with the nutation series of `accuracy`.
NavigationInstant navigation_instant(double jd_ut, double tdt_minus_ut, Accuracy accuracy);

// The observer's assumed position.
struct AssumedPosition {
  double longitude = 0.0;  // degrees, east positive
  double latitude = 0.0;   // degrees, north positive
};

// Altitude corrections, minutes of arc, each to be added to an observed altitude of the lower
// limb (refraction is negative, semidiameter and parallax positive).
struct AltitudeCorrections {
  double refraction = 0.0;
  double semidiameter = 0.0;  // with 1.55″ added for the Sun, augmented for the Moon
  double parallax = 0.0;      // parallax in altitude
  double sum = 0.0;
};

struct NavigationData {
  double greenwich_hour_angle = 0.0;  // GHA, degrees, 0 to under 360
  double declination = 0.0;           // apparent, true equator of date, degrees
  double computed_altitude = 0.0;     // Hc, geometric altitude of the centre, degrees
  double azimuth = 0.0;               // Zn, degrees from north through east, 0 to 360
  // Given only when Hc is above -0.5 degrees.
  std::optional<AltitudeCorrections> corrections;
};

// Hc and Zn (degrees) of a body at local hour angle `lha` (degrees west, any number of turns)
// and declination `dec` (degrees), seen from latitude `lat` (degrees). A body at a celestial
// pole (declination exactly ±90°) lies due north (0°) or due south (180°).
struct HorizonPlace {
  double altitude = 0.0;  // degrees
  double azimuth = 0.0;   // degrees
};
HorizonPlace altitude_azimuth(double lha, double dec, double lat);

// Navigation data of `object` (a body or a catalog star) from its apparent place (right
// ascension hours, declination degrees, horizontal parallax and semidiameter arcseconds) at
// Greenwich apparent sidereal time `gast` (hours).
NavigationData navigation_data_from_place(Object object, double gast, double right_ascension,
                                          double declination, double horizontal_parallax,
                                          double semidiameter, const AssumedPosition& position);

// Navigation data of `object` at `instant` from its apparent place at `accuracy` by `places`
// (read at the instant's dynamical time), or the ephemeris's refusal of the date. `object` must
// have a geocentric place: not the Earth.
EphemerisResult<NavigationData> navigation_data(PlaceComputer& places,
                                                const NavigationInstant& instant, Object object,
                                                const AssumedPosition& position, Accuracy accuracy);

}  // namespace zenv87
