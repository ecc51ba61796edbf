// The zenv87 library: the almanac's computations for 1987 behind a small interface.
//
//   #include <zenv87/zenv87.h>
//   namespace z = zenv87::lib;
//   const z::Result<z::GeocentricPlace> mars =
//       z::geocentric_place(z::Body::mars, z::julian_date(1987, 6, 1), z::PlaceKind::apparent);
//   if (mars.ok()) std::printf("%.6f h %.5f deg\n", mars.value.right_ascension_hours,
//                              mars.value.declination_degrees);
//
// Link with the CMake package (find_package(zenv87), target zenv87::zenv87) or with
// `pkg-config --cflags --libs zenv87`.
#pragma once

#include "zenv87/catalog.h"
#include "zenv87/computations.h"
#include "zenv87/types.h"
