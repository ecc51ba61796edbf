// The catalog in memory: up to 200 objects of one catalog, with three names each.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zenv87 {

inline constexpr int kCatalogSlots = 200;

// Catalog numbers: 1 to 10 name a file of the table of supplied files (catalog 1, the built-in
// stars, is the first 200 records of the file of catalog 2); a catalog opened by its file name
// has number 99.
inline constexpr std::int16_t kBuiltInStarsCatalog = 1;
inline constexpr std::int16_t kLastNumberedCatalog = 10;
inline constexpr std::int16_t kNamedFileCatalog = 99;

// Numbers of each slot (index 0 is slot 1). Places and motions refer to the mean equator,
// equinox and epoch J2000.0.
struct CatalogStore {
  std::array<double, kCatalogSlots> right_ascension{};     // hours
  std::array<double, kCatalogSlots> declination{};         // degrees
  std::array<double, kCatalogSlots> pm_right_ascension{};  // seconds of time per Julian century
  std::array<double, kCatalogSlots> pm_declination{};      // arcseconds per Julian century
  std::array<float, kCatalogSlots> parallax{};             // arcseconds
  std::array<float, kCatalogSlots> radial_velocity{};      // km/s, positive receding
  std::array<float, kCatalogSlots> magnitude{};            // visual magnitude
  std::int16_t catalog_number = kBuiltInStarsCatalog;
  std::int16_t first_number = 1;   // catalog number of the first data record
  std::int16_t last_number = 200;  // catalog number of the last data record
  std::int16_t first_loaded = 1;   // catalog number held in slot 1
  std::int16_t last_loaded = 200;  // catalog number held in the last filled slot
};

// The three 8-character names of each slot (index 0 is slot 1); blank when absent.
struct CatalogNames {
  std::array<std::string, kCatalogSlots> name_1;
  std::array<std::string, kCatalogSlots> name_2;
  std::array<std::string, kCatalogSlots> name_3;
};

}  // namespace zenv87
