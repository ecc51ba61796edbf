// The built-in catalog of 200 bright stars, present from the start of every run.
#pragma once

#include <array>
#include <string_view>

#include "catalog/catalog_store.h"

namespace zenv87 {

// One built-in star: its three 8-character names and its J2000.0 mean place and motion in the
// units of CatalogStore.
struct BuiltinStar {
  std::string_view name_1;  // Bayer designation, e.g. "ALP  AND"
  std::string_view name_2;  // proper name cut to 8 characters, or blank
  std::string_view name_3;  // Durchmusterung zone and number, e.g. "+28    4"
  double right_ascension;
  double declination;
  double pm_right_ascension;
  double pm_declination;
  float parallax;
  float radial_velocity;
  float magnitude;
};

// Slot order: the 57 navigation stars first, then further bright stars by magnitude.
extern const std::array<BuiltinStar, kCatalogSlots> kBuiltinStars;

}  // namespace zenv87
