// A fixed sequence of computations over the whole ephemeris span: the apparent and astrometric
// places of every body and of a spread of catalog stars, the nutation angles and the raw
// ephemeris reads, at both accuracies. tests/place_reference_values.h holds the values this
// sequence gave when it was recorded (tools/record_place_reference.cpp writes that file); the
// test compares every value bit for bit, so a faster evaluation must give the very same numbers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "astrometry/nutation.h"
#include "astrometry/place.h"
#include "catalog/catalog.h"
#include "catalog/catalog_store.h"
#include "ephemeris/ephemeris.h"
#include "math/types.h"

namespace zenv87::place_sequence {

// One computed case: what was computed (a label for messages), its status and up to six values.
struct Values {
  const char* what;
  int status;
  std::array<double, 6> value;
};

// TDT Julian dates from just inside the first day of the span (where the light-time of an outer
// planet reaches before the span) to the last date, at an irregular step so that every
// sub-interval of the Earth and Moon series and both ends are met.
inline std::array<double, 26> sequence_dates() {
  std::array<double, 26> dates{};
  dates[0] = 2446779.5;
  dates[1] = 2446779.53125;
  for (std::size_t k = 2; k + 1 < dates.size(); ++k) {
    dates[k] =
        2446779.5 + 16.4375 * static_cast<double>(k - 1) + 0.0625 * static_cast<double>(k % 7);
  }
  dates[dates.size() - 1] = 2447179.5;
  return dates;
}

// Runs the whole sequence, handing each case to `emit` in a fixed order.
inline void run(const std::function<void(const Values&)>& emit) {
  const std::array<double, 26> dates = sequence_dates();
  // The built-in stars, in the catalog a run starts with.
  const Catalog catalog;
  const CatalogStore& store = catalog.store;
  for (const Accuracy mode : {Accuracy::full, Accuracy::reduced}) {
    const bool full = mode == Accuracy::full;
    // A fresh state per accuracy, as a run that has just switched it.
    Ephemeris ephemeris;
    PlaceComputer places(ephemeris, store);
    for (const double t : dates) {
      for (const PlaceKind kind : {PlaceKind::apparent, PlaceKind::astrometric}) {
        const bool apparent = kind == PlaceKind::apparent;
        for (std::int16_t number = 0; number <= 10; ++number) {
          if (number == 3) continue;  // the Earth has no geocentric place
          const EphemerisResult<Place> r =
              places.compute_place(t, kind, Object::from_number(number), mode);
          emit({full ? (apparent ? "full apparent body" : "full astrometric body")
                     : (apparent ? "reduced apparent body" : "reduced astrometric body"),
                static_cast<int>(r.status),
                {r.value.right_ascension, r.value.declination, r.value.distance,
                 r.value.horizontal_parallax, r.value.semidiameter, static_cast<double>(number)}});
        }
        for (int slot = 1; slot <= kCatalogSlots; slot += 19) {
          const EphemerisResult<Place> r = places.compute_place(t, kind, Object::star(slot), mode);
          emit({full ? (apparent ? "full apparent star" : "full astrometric star")
                     : (apparent ? "reduced apparent star" : "reduced astrometric star"),
                static_cast<int>(r.status),
                {r.value.right_ascension, r.value.declination, r.value.distance, r.value.magnitude,
                 0.0, static_cast<double>(slot)}});
        }
      }
      const auto [dpsi, deps] = nutation_angles((t - 2451545.0) / 36525.0, mode);
      emit({full ? "full nutation" : "reduced nutation", 0, {dpsi, deps, t, 0.0, 0.0, 0.0}});
      for (std::int16_t number = 0; number <= 10; ++number) {
        for (const Origin origin : {Origin::barycentre, Origin::heliocentre}) {
          const EphemerisResult<BodyState> read = ephemeris.solar_system_ephemeris(
              t + 0.000123, Object::from_number(number).body(), origin, mode);
          const Vector3& pos = read.value.position;
          const Vector3& vel = read.value.velocity;
          emit({full ? "full ephemeris" : "reduced ephemeris",
                static_cast<int>(read.status),
                {pos[0], pos[1], pos[2], vel[0], vel[1], vel[2]}});
        }
      }
    }
  }
}

}  // namespace zenv87::place_sequence
