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

// TDT − UT adopted for 1987, seconds: the dynamical time of the place computation is the
// universal time of the request plus this.
inline constexpr double kTdtMinusUt = 55.7;

// Corrections are given only for a computed altitude above this, degrees.
inline constexpr double kCorrectedAltitudeLimit = -0.5;

// Search names of the navigation objects, in the order of a whole-sky table: the Sun, the Moon,
// the four navigational planets and the 57 navigation stars of the built-in catalog. Each finds
// exactly its object by identify_object in catalog 1: shortened names and underscores (a blank
// of the stored name) keep 'DENEB_' from DENEBOLA and 'RIGEL__' from RIGEL KENTAURUS.
inline constexpr std::array<std::string_view, 63> NavigationObjectNames = {
    "SUN     ", "MOON    ", "VENUS   ", "MARS    ", "JUPITER ", "SATURN  ", "ACAMAR  ", "ACHERNAR",
    "ACRUX   ", "ADHARA  ", "ALDEBA  ", "ALIOTH  ", "ALKAID  ", "AL NA   ", "ALNILAM ", "ALPHARD ",
    "ALPHECCA", "ALPHER  ", "ALTAIR  ", "ANKAA   ", "ANTARES ", "ARCTURUS", "ATRIA   ", "AVIOR   ",
    "BELLATR ", "BETELG  ", "CANOPUS ", "CAPELLA ", "DENEB_  ", "DENEBOLA", "DIPHDA  ", "DUBHE   ",
    "ELNATH  ", "ELTANI  ", "ENIF    ", "FOMALH  ", "GACRUX  ", "GIENAH  ", "HADAR   ", "HAMAL   ",
    "KAUS A  ", "KOCHAB  ", "MARKAB  ", "MENKAR  ", "MENKENT ", "MIAPLAC ", "MIRFAK  ", "NUNKI   ",
    "PEACOCK ", "POLLUX  ", "PROCYON ", "RASALHA ", "REGULUS ", "RIGEL__ ", "RIGEL K ", "SABIK   ",
    "SCHEDAR ", "SHAULA  ", "SIRIUS  ", "SPICA   ", "SUHAIL  ", "VEGA    ", "ZUBENE  "};

// The instant of a navigation request.
struct NavigationInstant {
  double ut = 0.0;    // Julian date, universal time (taken as UT1)
  double tdt = 0.0;   // Julian date, terrestrial dynamical time: ut + 55.7 s
  double gast = 0.0;  // Greenwich apparent sidereal time at ut, hours, 0 to under 24
  // Greenwich hour angle of the equinox (Aries), degrees (not brought into one turn).
  double aries_gha() const { return gast * 15.0; }
};

// The instant for the UT Julian date `jd_ut`; the sidereal time is computed with the nutation
// series of `accuracy`.
NavigationInstant navigation_instant(double jd_ut, Accuracy accuracy);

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
