// Object identification: a typed name or number to an object number, paging through catalogs
// longer than the 200 slots in memory.
#include <algorithm>
#include <array>

#include "catalog/catalog.h"
#include "console/keywords.h"

namespace zenv87 {

namespace {

struct BodyName {
  std::string_view name;
  Body body;
};

// Searched in this order, so that 'S' is the Sun, 'M' the Moon and 'E' the Earth.
constexpr std::array<BodyName, kBodyCount> kBodyNames = {{{"SUN     ", Body::sun},
                                                          {"MOON    ", Body::moon},
                                                          {"VENUS   ", Body::venus},
                                                          {"JUPITER ", Body::jupiter},
                                                          {"SATURN  ", Body::saturn},
                                                          {"MERCURY ", Body::mercury},
                                                          {"MARS    ", Body::mars},
                                                          {"URANUS  ", Body::uranus},
                                                          {"NEPTUNE ", Body::neptune},
                                                          {"PLUTO   ", Body::pluto},
                                                          {"EARTH   ", Body::earth}}};

// Number of 200-object blocks of the catalog (computed in single precision).
int block_count(const CatalogStore& store) {
  const int total = store.last_number - store.first_number + 1;
  const auto pages = static_cast<int>(static_cast<float>(total) / 200.0f + 0.999f);
  return std::max(pages, 1);
}

// Slots filled by the block in memory.
int filled_slots(const CatalogStore& store) {
  return std::clamp(store.last_loaded - store.first_loaded + 1, 0, kCatalogSlots);
}

}  // namespace

void identify_object(Catalog& catalog, Console& console, std::string_view typed, Object& object,
                     std::string& name) {
  object = Object();
  name = std::string(8, ' ');
  const std::string answer = pad_text(typed, 8);
  const int length = count_nonblank(answer);
  if (length == 0) return;
  const CatalogStore& store = catalog.store;
  const int number = parse_small_int(answer);
  const int pages = block_count(store);

  // A catalog number.
  if (store.first_number <= number && number <= store.last_number) {
    for (int pass = 1;; ++pass) {
      if (store.first_loaded <= number && number <= store.last_loaded) {
        const int slot = number - store.first_loaded + 1;
        object = Object::star(slot);
        name = pad_text(catalog.names.name_1[static_cast<std::size_t>(slot - 1)], 8);
        return;
      }
      if (pass >= pages) break;
      load_next_block(catalog, console);
    }
  }

  // The Sun, the Moon, the planets and Pluto, by leading part of the name.
  for (const BodyName& body : kBodyNames) {
    if (match_prefix_count(answer, body.name) == length) {
      object = body.body;
      name = std::string(body.name);
      return;
    }
  }

  // Any of the three names of a catalog object, block by block.
  const std::array<const std::array<std::string, kCatalogSlots>*, 3> name_lists = {
      &catalog.names.name_1, &catalog.names.name_2, &catalog.names.name_3};
  for (int pass = 1;; ++pass) {
    const int slots = filled_slots(store);
    for (int slot = 1; slot <= slots; ++slot) {
      for (const auto* list : name_lists) {
        const std::string& candidate = (*list)[static_cast<std::size_t>(slot - 1)];
        const int matched = match_prefix_count(answer, candidate);
        if (matched == length ||
            (matched >= 6 && length >= 7 && count_nonblank(candidate) == matched)) {
          object = Object::star(slot);
          name = pad_text(candidate, 8);
          return;
        }
      }
    }
    if (pass >= pages) return;
    load_next_block(catalog, console);
  }
}

}  // namespace zenv87
