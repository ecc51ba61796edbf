#include "astrometry/navigation.h"

#include <algorithm>
#include <cmath>

#include "astrometry/refraction.h"
#include "astrometry/sidereal_time.h"
#include "math/astronomical_constants.h"

namespace zenv87 {

namespace {

constexpr double kHalfPi = kPi / 2.0;

// Arcseconds per radian as the parallax in altitude takes it.
constexpr double kParallaxArcsecondsPerRadian = 206264.8;
// The Moon's distance in Earth radii, near enough for the augmentation of its semidiameter.
constexpr double kMoonDistanceEarthRadii = 60.27;
// Added to the Sun's semidiameter, arcseconds.
constexpr double kSunSemidiameterAddition = 1.55;

}  // namespace

NavigationInstant navigation_instant(double jd_ut, double tdt_minus_ut, Accuracy accuracy) {
  NavigationInstant instant;
  instant.ut = jd_ut;
  instant.tdt = jd_ut + tdt_minus_ut / kSecondsPerDay;
  instant.gast = sidereal_time(jd_ut, 0.0, SiderealKind::apparent, accuracy);
  return instant;
}

HorizonPlace altitude_azimuth(double lha, double dec, double lat) {
  const double phi = lat * kDegreesToRadians;
  const double sin_phi = std::sin(phi);
  const double cos_phi = std::cos(phi);
  const double delta = dec * kDegreesToRadians;
  const double sin_delta = std::sin(delta);
  const double cos_delta = std::cos(delta);
  const double tan_delta = sin_delta / cos_delta;
  const double sin_lha = std::sin(lha * kDegreesToRadians);
  const double cos_lha = std::cos(lha * kDegreesToRadians);

  // Cosine of the zenith distance; rounding can carry it just past ±1 at the zenith or nadir.
  const double cos_z = std::clamp(sin_phi * sin_delta + cos_phi * cos_delta * cos_lha, -1.0, 1.0);
  HorizonPlace horizon;
  horizon.altitude = (kHalfPi - std::acos(cos_z)) / kDegreesToRadians;

  if (dec == 90.0) {
    horizon.azimuth = 0.0;
  } else if (dec == -90.0) {
    horizon.azimuth = 180.0;
  } else {
    // On the meridian to the north -sin_lha is a negative zero and so is the arc tangent; adding
    // +0.0 makes it an ordinary zero, which prints as "0.0" and not as "-0.0".
    double zn = std::atan2(-sin_lha, tan_delta * cos_phi - sin_phi * cos_lha) + 0.0;
    if (zn < 0.0) zn += kTwoPi;
    horizon.azimuth = zn / kDegreesToRadians;
  }
  return horizon;
}

NavigationData navigation_data_from_place(Object object, double gast, double right_ascension,
                                          double declination, double horizontal_parallax,
                                          double semidiameter, const AssumedPosition& position) {
  NavigationData data;
  double gha = (gast - right_ascension) * 15.0;
  if (gha < 0.0) gha += 360.0;
  if (gha >= 360.0) gha -= 360.0;
  data.greenwich_hour_angle = gha;
  data.declination = declination;

  // The local hour angle is left unreduced: its sine and cosine do not mind.
  const HorizonPlace horizon =
      altitude_azimuth(gha + position.longitude, declination, position.latitude);
  data.computed_altitude = horizon.altitude;
  data.azimuth = horizon.azimuth;
  if (!(data.computed_altitude > kCorrectedAltitudeLimit)) return data;

  const double alt = data.computed_altitude * kDegreesToRadians;
  AltitudeCorrections c;
  // Parallax in altitude, minutes of arc, for the altitude lowered by the parallax itself.
  const double p1 = horizontal_parallax / kParallaxArcsecondsPerRadian * std::cos(alt);
  c.parallax = (horizontal_parallax / 60.0) * std::cos(alt - p1);
  // Semidiameter of the lower limb, minutes of arc; the Moon's grows as it rises towards the
  // observer.
  double sd = semidiameter;
  if (object == Body::sun) sd += kSunSemidiameterAddition;
  sd /= 60.0;
  if (object == Body::moon) sd = (std::sin(alt) / kMoonDistanceEarthRadii + 1.0) * sd;
  c.semidiameter = sd;
  // Refraction at the geometric altitude of the lower limb seen from the Earth's surface (the
  // centre lowered by the parallax and the semidiameter).
  // No refraction at 87 degrees and above: -60 times that zero is a negative zero, which would
  // print as "-0.0" beside a sum of "0.0"; adding +0.0 makes it an ordinary zero.
  c.refraction = -60.0 * refraction(data.computed_altitude - (c.parallax / 60.0 + sd / 60.0)) + 0.0;
  c.sum = (c.refraction + c.semidiameter) + c.parallax;
  data.corrections = c;
  return data;
}

EphemerisResult<NavigationData> navigation_data(PlaceComputer& places,
                                                const NavigationInstant& instant, Object object,
                                                const AssumedPosition& position,
                                                Accuracy accuracy) {
  const EphemerisResult<Place> place =
      places.compute_place(instant.tdt, PlaceKind::apparent, object, accuracy);
  if (!place.ok()) return EphemerisResult<NavigationData>::refused(place.status);
  const Place& p = place.value;
  return {EphemerisStatus::ok,
          navigation_data_from_place(object, instant.gast, p.right_ascension, p.declination,
                                     p.horizontal_parallax, p.semidiameter, position)};
}

}  // namespace zenv87
