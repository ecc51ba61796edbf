// The physical ephemeris of a planet or the Moon: how its disc appears from the Earth at one
// instant (light-time, magnitude, size, phase, the sub-Earth and sub-solar points and the
// orientation of the disc on the sky).
#pragma once

#include <cstdint>

#include "astrometry/place.h"
#include "ephemeris/ephemeris.h"
#include "math/types.h"
#include "math/vector3.h"

namespace zenv87 {

// The results of physical_ephemeris. Longitudes are planetographic, counted from the prime
// meridian: westward (360 minus the eastward angle) for a body turning in the direct sense,
// eastward for a retrograde one (Venus, Uranus, Pluto). A signed distance is negative when the
// point lies on the hemisphere turned away from the Earth. Position angles are counted from the
// north (toward increasing declination, true equator of date) through the east.
struct PhysicalEphemeris {
  double light_time = 0.0;            // from the body to the Earth, minutes
  double magnitude = 0.0;             // visual magnitude; 1.0e8 for the Moon (not available)
  double surface_brightness = 0.0;    // magnitudes per square arcsecond; 1.0e8 when not available
  double equatorial_diameter = 0.0;   // arcseconds
  double polar_diameter = 0.0;        // apparent, arcseconds
  double illuminated_fraction = 0.0;  // k, 0 to 1
  double phase_angle = 0.0;           // Sun-body-Earth angle, degrees, 0 to 180
  double defect = 0.0;                // defect of illumination, arcseconds
  double sub_earth_longitude = 0.0;   // degrees, 0 to 360
  double sub_earth_latitude = 0.0;    // degrees
  double sub_solar_longitude = 0.0;   // degrees, 0 to 360
  double sub_solar_latitude = 0.0;    // degrees
  double sub_solar_distance = 0.0;    // from the disc centre, arcseconds, signed
  double sub_solar_position_angle = 0.0;  // degrees, 0 to 360
  double pole_distance = 0.0;             // north pole from the disc centre, arcseconds, signed
  double pole_position_angle = 0.0;       // degrees, 0 to 360
};

// The directions of the apparent disc: unit vectors toward increasing declination (north) and
// right ascension (east), both across the line of sight, and from the body toward the observer.
struct SkyFrame {
  Vector3 north{};
  Vector3 east{};
  Vector3 toward_observer{};
};

// The sky frame for u, the unit vector from the observer to the body; the frame's pole (0, 0, 1)
// is the celestial pole of the frame u is given in.
SkyFrame set_sky_frame(const Vector3& u);

// A point of the body as seen on the sky. d: the observer's distance from the body's centre,
// km; v: from the body's centre to the point, km, in the frame of `frame`. w receives v's
// components along north, east and toward_observer; position_angle (degrees, 0 to 360) and
// separation (apparent distance from the disc centre, arcseconds, negative on the far
// hemisphere) are both 0 for a point on the line of sight.
void project_on_sky(const SkyFrame& frame, double d, const Vector3& v, Vector3& w,
                    double& position_angle, double& separation);

// Planetocentric longitude (degrees, −180 to 180, counted eastward from the prime meridian) and
// planetographic latitude (degrees) of the direction s, for a body whose prime meridian crosses
// the equator in the unit direction m, whose north pole is the unit vector p and whose
// flattening is f.
void planetographic_coordinates(const Vector3& m, const Vector3& p, const Vector3& s, double f,
                                double& longitude, double& latitude);

// The longitude printed for a direction `eastward` degrees (−180 to 180) east of the prime
// meridian: brought into 0..360, then, for a body turning in the direct sense (rotation_sense
// +1), counted westward as 360 minus itself (so 0 becomes 360).
double planetographic_longitude(double eastward, double rotation_sense);

// A physical ephemeris and the ephemeris's answer at its light-time-corrected instant. When
// that instant is refused (it lies outside the span while the date itself does not), the
// ephemeris is computed from the geometry at the date itself: whole, but not light-time
// corrected.
struct PhysicalReading {
  PhysicalEphemeris ephemeris;
  EphemerisStatus retarded_status = EphemerisStatus::ok;
};

// The reads of one instant, the Earth's and the body's: each refused with the other.
inline constexpr int kPhysicalReads = 2;

// The physical ephemeris of `body` (Mercury to Pluto, or the Moon; never the Sun or the Earth)
// at TDT Julian date t, read from the ephemeris at `accuracy` and rotated with the shared
// precession and nutation matrices of `places`. Refused when the date t is outside the span. A
// refusal, at t or at the light-time instant, is always that of both reads at one instant, the
// Earth's and the body's.
EphemerisResult<PhysicalReading> physical_ephemeris(Ephemeris& ephemeris, PlaceComputer& places,
                                                    double t, Body body, Accuracy accuracy);

// The same from the heliocentric positions (AU, mean equator J2000.0) of the body and of the
// Earth, both read at the retarded instant; t is the date of the rotation to the true equator
// and of the light-time correction of the rotation model.
PhysicalEphemeris physical_ephemeris_of_positions(PlaceComputer& places, double t, Body body,
                                                  const Vector3& target, const Vector3& earth,
                                                  Accuracy accuracy);

}  // namespace zenv87
