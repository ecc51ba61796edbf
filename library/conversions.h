// The library's public values to and from the almanac's own types (the one place where the two
// meet, besides the routines that call the almanac).
#pragma once

#include <string>

#include "catalog/catalog.h"
#include "math/types.h"
#include "zenv87/types.h"

namespace zenv87::lib {

inline ::zenv87::Body almanac_body(Body body) {
  static_assert(static_cast<int>(Body::sun) == static_cast<int>(::zenv87::Body::sun) &&
                static_cast<int>(Body::earth) == static_cast<int>(::zenv87::Body::earth) &&
                static_cast<int>(Body::moon) == static_cast<int>(::zenv87::Body::moon));
  return static_cast<::zenv87::Body>(static_cast<int>(body));
}

inline ::zenv87::Accuracy almanac_accuracy(Accuracy accuracy) {
  return accuracy == Accuracy::full ? ::zenv87::Accuracy::full : ::zenv87::Accuracy::reduced;
}

inline Refusal refusal_of(EphemerisStatus status) {
  switch (status) {
    case EphemerisStatus::before_span: return Refusal::before_span;
    case EphemerisStatus::after_span: return Refusal::after_span;
    case EphemerisStatus::place_not_finite: return Refusal::place_not_finite;
    case EphemerisStatus::ok: break;
  }
  return Refusal::none;
}

// The star of slot `slot` (1-based) of `store`, named `name`.
Star star_in_slot(const CatalogStore& store, int slot, const std::string& name);

// Puts `star` into slot `slot` (1-based) of `store`.
void put_star(const Star& star, CatalogStore& store, int slot);

}  // namespace zenv87::lib
