// Pictures of two tables as SVG text: the star finder of a whole-sky navigation table (the sky
// above the assumed position as seen looking up) and the sky strip of a daily configuration (the
// Sun, the Moon and the planets along a line of elongation from the Sun).
//
// Both are drawn in a view box 600 units wide, one unit a pixel when shown 600 pixels wide. The
// geometry is given by the small functions below, so that a position can be computed from the
// table's numbers alone. Each object is one group `<g class="object KIND">` (KIND one of star,
// sun, moon, planet) translated to its place, holding its mark drawn about (0, 0) and its name.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "astrometry/navigation.h"
#include "catalog/catalog.h"
#include "main/almanac.h"
#include "math/types.h"

namespace zenv87 {

struct SvgPoint {
  double x = 0.0;
  double y = 0.0;
};

// What an object is drawn as: a star's dot (its area by its magnitude), or the own mark of the
// Sun, the Moon or a planet.
enum class MarkKind { star, sun, moon, planet };

// The mark of a navigation or configuration object: the Sun, the Moon, a planet or a star.
MarkKind mark_kind(Object object);

// Star finder. Azimuthal equidistant projection centred on the zenith, as seen looking up: the
// distance from the centre is proportional to the zenith distance (the horizon a circle of
// kFinderHorizonRadius), north at the top, east on the left.
inline constexpr double kFinderWidth = 600.0;
inline constexpr double kFinderHeight = 660.0;
inline constexpr SvgPoint kFinderCentre{300.0, 345.0};
inline constexpr double kFinderHorizonRadius = 240.0;

// The point of azimuth Zn (degrees from north through east) and altitude Hc (degrees).
SvgPoint finder_point(double azimuth, double altitude);

// Radius of a star's dot for its visual magnitude: the dot's area grows by the same amount for
// each magnitude brighter, down to a least dot for the faintest stars.
double star_dot_radius(double magnitude);

// One object line of a whole-sky navigation table.
struct SkyObject {
  std::string name;  // as the table shows it (code page 437; trailing blanks are not drawn)
  MarkKind kind = MarkKind::star;
  double azimuth = 0.0;    // Zn, degrees
  double altitude = 0.0;   // Hc, degrees
  double magnitude = 0.0;  // visual, for a star
};

// The star finder of a table whose heading records are `heading` (code page 437, the line
// control first; drawn as the screen shows them) and whose object lines are `objects`. Objects
// below the horizon are left out, but for the Sun, which is drawn on the horizon with its
// altitude.
std::string star_finder_svg(std::span<const std::string> heading,
                            std::span<const SkyObject> objects);

// Sky strip. Signed elongation along a line through the Sun at its centre, 180 degrees west (the
// morning sky) at the right end and 180 degrees east (the evening sky) at the left; an object
// north of the Sun's parallel of declination stands above the line by its declination
// difference at a smaller scale.
inline constexpr double kStripWidth = 600.0;
inline constexpr double kStripHeight = 390.0;
inline constexpr SvgPoint kStripSun{300.0, 210.0};
inline constexpr double kStripHalfLength = 270.0;  // units from the Sun to 180 degrees
inline constexpr double kStripDegreeOffset = 2.0;  // units per degree of declination difference

// The point of signed elongation `elongation` (degrees, positive west of the Sun) and
// declination difference `north` (degrees, the object's declination less the Sun's).
SvgPoint strip_point(double elongation, double north);

// One object line of a daily configuration table.
struct StripObject {
  std::string name;  // as the table shows it (code page 437; trailing blanks are not drawn)
  MarkKind kind = MarkKind::planet;
  double elongation = 0.0;  // signed, degrees, positive west of the Sun
  double north = 0.0;       // declination less the Sun's, degrees
  std::string note;         // drawn after the name: a planet's magnitude, the Moon's phase name
};

// The sky strip of a table whose heading records are `heading` (as for star_finder_svg) and
// whose object lines are `objects`.
std::string sky_strip_svg(std::span<const std::string> heading,
                          std::span<const StripObject> objects);

// ---- The pictures of a run, written when it names a folder for them (--svg).

// The star finder's object for a line of a whole-sky navigation table of `object` named `name`
// (a star's magnitude from `catalog`).
SkyObject sky_object(const Catalog& catalog, Object object, const std::string& name,
                     const NavigationData& data);

// Writes the star finder of a whole-sky navigation table, when the run writes pictures.
void write_star_finder(Almanac& almanac, std::span<const std::string> heading,
                       std::span<const SkyObject> objects);

// Writes the sky strip of a daily configuration table, when the run writes pictures.
void write_sky_strip(Almanac& almanac, const std::string& title,
                     std::span<const StripObject> objects);

}  // namespace zenv87
