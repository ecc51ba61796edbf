// Geocentric apparent and astrometric places of the Sun, Moon, planets and catalog stars.
#pragma once

#include <cstdint>

#include "catalog/catalog_store.h"
#include "ephemeris/ephemeris.h"

namespace zenv87 {

class PlaceComputer {
 public:
  PlaceComputer(Ephemeris& ephemeris, const CatalogStore& catalog,
                const std::int16_t& accuracy_mode)
      : ephemeris_(ephemeris), catalog_(catalog), accuracy_mode_(accuracy_mode) {}

 private:
  Ephemeris& ephemeris_;
  const CatalogStore& catalog_;
  const std::int16_t& accuracy_mode_;
};

}  // namespace zenv87
