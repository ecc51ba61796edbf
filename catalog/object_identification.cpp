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
  std::int16_t object;
};

// Searched in this order, so that 'S' is the Sun, 'M' the Moon and 'E' the Earth.
constexpr std::array<BodyName, 11> kBodyNames = {{{"SUN     ", 0},
                                                  {"MOON    ", 10},
                                                  {"VENUS   ", 2},
                                                  {"JUPITER ", 5},
                                                  {"SATURN  ", 6},
                                                  {"MERCURY ", 1},
                                                  {"MARS    ", 4},
                                                  {"URANUS  ", 7},
                                                  {"NEPTUNE ", 8},
                                                  {"PLUTO   ", 9},
                                                  {"EARTH   ", 3}}};

constexpr std::int16_t kNotFound = 99;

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

// Whether `answer` (with `length` non-blank characters) is all of the stored `name`: every
// character typed matches and nothing but blanks of the name is left over.
bool is_full_name(std::string_view answer, int length, std::string_view name) {
  const PrefixMatch m = match_prefix(answer, name);
  return m.matched == length && count_nonblank(name.substr(std::min<std::size_t>(
                                    static_cast<std::size_t>(m.keyword_used), name.size()))) == 0;
}

// Whether `answer` names the stored `name` by the leading-part rules: all of it typed matches,
// or a longer word covers a name of at least 6 characters.
bool is_leading_part(std::string_view answer, int length, std::string_view name) {
  const int matched = match_prefix_count(answer, name);
  return matched == length || (matched >= 6 && length >= 7 && count_nonblank(name) == matched);
}

// Looks for a catalog name that `matches` the answer, block by block from the one in memory
// over every block of the catalog. Returns the slot (1-based) of the first match, or 0; then
// `name` holds the name matched. When nothing matches, the search has loaded `extra_loads` more
// blocks after seeing the last one (1 brings the starting block back).
template <typename Match>
int search_catalog_names(Catalog& catalog, Console& console, Match matches, int extra_loads,
                         std::string& name) {
  const CatalogNames& names = catalog.names;
  for (int pass = 1;; ++pass) {
    const int slots = filled_slots(catalog.store);
    for (int slot = 1; slot <= slots; ++slot) {
      const auto i = static_cast<std::size_t>(slot - 1);
      for (const std::string* candidate : {&names.name_1[i], &names.name_2[i], &names.name_3[i]}) {
        if (matches(*candidate)) {
          name = pad_text(*candidate, 8);
          return slot;
        }
      }
    }
    // The pages are counted again after each load: a read failure may have shortened the
    // catalog.
    if (pass >= block_count(catalog.store)) break;
    load_next_block(catalog, console);
  }
  for (int k = 0; k < extra_loads && block_count(catalog.store) > 1; ++k) {
    load_next_block(catalog, console);
  }
  return 0;
}

}  // namespace

void identify_object(Catalog& catalog, Console& console, std::string_view typed,
                     std::int16_t& object, std::string& name) {
  object = kNotFound;
  name = std::string(8, ' ');
  const std::string answer = pad_text(typed, 8);
  const int length = count_nonblank(answer);
  if (length == 0) return;
  const CatalogStore& store = catalog.store;
  const int number = parse_small_int(answer);

  // A catalog number. The bounds are read again after each load, which may end the catalog
  // early at a record that cannot be read.
  for (int pass = 1; store.first_number <= number && number <= store.last_number; ++pass) {
    if (store.first_loaded <= number && number <= store.last_loaded) {
      const int slot = number - store.first_loaded + 1;
      object = static_cast<std::int16_t>(-slot);
      name = pad_text(catalog.names.name_1[static_cast<std::size_t>(slot - 1)], 8);
      return;
    }
    if (pass >= block_count(store)) break;
    load_next_block(catalog, console);
  }

  // A name typed in full: the Sun, the Moon, the planets and Pluto, then any name of the
  // catalog over all its blocks (so that 'DENEB' is Deneb, not Denebola in an earlier slot).
  // A failed search comes back to the block it started with.
  for (const BodyName& body : kBodyNames) {
    if (is_full_name(answer, length, body.name)) {
      object = body.object;
      name = std::string(body.name);
      return;
    }
  }
  const auto full = [&](std::string_view candidate) {
    return is_full_name(answer, length, candidate);
  };
  if (const int slot = search_catalog_names(catalog, console, full, 1, name); slot > 0) {
    object = static_cast<std::int16_t>(-slot);
    return;
  }

  // The leading part of a name: bodies in table order ('M' is the Moon, 'ME' Mercury), then
  // the catalog names block by block.
  for (const BodyName& body : kBodyNames) {
    if (match_prefix_count(answer, body.name) == length) {
      object = body.object;
      name = std::string(body.name);
      return;
    }
  }
  const auto leading = [&](std::string_view candidate) {
    return is_leading_part(answer, length, candidate);
  };
  if (const int slot = search_catalog_names(catalog, console, leading, 0, name); slot > 0) {
    object = static_cast<std::int16_t>(-slot);
  } else {
    name = std::string(8, ' ');
  }
}

}  // namespace zenv87
