// Sirius (alpha Canis Majoris) in slot 18 of a catalog store, with the built-in catalog's values:
// the star of the place tests and of the place benchmarks. Mean place and motions for the
// equator, equinox and epoch J2000.0.
#pragma once

#include <cstddef>

#include "catalog/catalog_store.h"
#include "math/types.h"

namespace zenv87::testing_support {

inline constexpr int kSiriusSlot = 18;
inline constexpr Object kSirius = Object::star(kSiriusSlot);

inline void put_sirius(CatalogStore& store) {
  constexpr std::size_t i = kSiriusSlot - 1;
  store.right_ascension[i] = 6.7524729166;  // hours
  store.declination[i] = -16.716177779;     // degrees
  store.pm_right_ascension[i] = -3.8115;    // seconds of time per Julian century
  store.pm_declination[i] = -120.81;        // arcseconds per Julian century
  store.parallax[i] = 0.3751f;              // arcseconds
  store.radial_velocity[i] = -7.6f;         // km/s
  store.magnitude[i] = -1.58f;
}

}  // namespace zenv87::testing_support
