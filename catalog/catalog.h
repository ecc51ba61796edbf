// The catalog subsystem's state: the store in memory and its names.
#pragma once

#include "catalog/catalog_store.h"

namespace zenv87 {

struct Catalog {
  CatalogStore store;
  CatalogNames names;
};

}  // namespace zenv87
