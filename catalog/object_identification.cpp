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

// How a typed answer (with `length` non-blank characters) fits a stored name: not at all, as
// its leading part (all of the answer matches, or a longer word covers a name of at least 6
// characters), or in full (all of the answer matches all of the name, blanks left over).
enum class NameFit { none, leading_part, full_name };

NameFit name_fit(std::string_view answer, int length, std::string_view name) {
  const PrefixMatch m = match_prefix(answer, name);
  if (m.matched == length) {
    const auto used = std::min<std::size_t>(static_cast<std::size_t>(m.keyword_used), name.size());
    return count_nonblank(name.substr(used)) == 0 ? NameFit::full_name : NameFit::leading_part;
  }
  if (m.matched >= 6 && length >= 7 && count_nonblank(name) == m.matched) {
    return NameFit::leading_part;
  }
  return NameFit::none;
}

// A slot (1-based; 0 for none) and the stored name that fits there.
struct NameMatch {
  int slot = 0;
  std::string name;
};

// The first name of the block in memory that fits the answer in full, and the first that fits
// at all, in slot order and within a slot name 1, 2, 3.
struct BlockScan {
  NameMatch full_name, leading_part;
};

BlockScan scan_block(const Catalog& catalog, std::string_view answer, int length) {
  BlockScan scan;
  const CatalogNames& names = catalog.names;
  const int slots = filled_slots(catalog.store);
  for (int slot = 1; slot <= slots; ++slot) {
    const auto i = static_cast<std::size_t>(slot - 1);
    for (const std::string* candidate : {&names.name_1[i], &names.name_2[i], &names.name_3[i]}) {
      const NameFit fit = name_fit(answer, length, *candidate);
      if (fit == NameFit::none) continue;
      if (scan.leading_part.slot == 0) scan.leading_part = {slot, pad_text(*candidate, 8)};
      if (fit == NameFit::full_name) {
        scan.full_name = {slot, pad_text(*candidate, 8)};
        return scan;
      }
    }
  }
  return scan;
}

// The first body in table order whose name the answer begins (the leading-part rule alone: no
// longer word is taken for a body).
const BodyName* find_body(std::string_view answer, int length) {
  for (const BodyName& body : kBodyNames) {
    if (match_prefix_count(answer, body.name) == length) return &body;
  }
  return nullptr;
}

}  // namespace

namespace {

// The object of catalog number `number`, loading the blocks in turn until one holds it: true,
// with `object` and its first name, when the catalog has that number. The bounds and the pages
// are read again after each load, which may end the catalog early at a record that cannot be
// read.
bool find_catalog_number(Catalog& catalog, Console& console, int number, Object& object,
                         std::string& name) {
  const CatalogStore& store = catalog.store;
  for (int pass = 1; store.first_number <= number && number <= store.last_number; ++pass) {
    if (store.first_loaded <= number && number <= store.last_loaded) {
      const int slot = number - store.first_loaded + 1;
      object = Object::star(slot);
      name = pad_text(catalog.names.name_1[static_cast<std::size_t>(slot - 1)], 8);
      return true;
    }
    if (pass >= block_count(store)) break;
    load_next_block(catalog, console);
  }
  return false;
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
  const auto found_body = [&](const BodyName& body) {
    object = body.body;
    name = std::string(body.name);
  };
  const auto found_slot = [&](const NameMatch& match) {
    object = Object::star(match.slot);
    name = match.name;
  };

  if (find_catalog_number(catalog, console, number, object, name)) return;

  // The Sun, the Moon, the planets and Pluto come before every catalog name ('MA' is Mars, 'M'
  // the Moon, 'ME' Mercury), whatever the catalog holds.
  if (const BodyName* body = find_body(answer, length)) {
    found_body(*body);
    return;
  }

  // A catalog name typed in full, over all the blocks (so that 'DENEB' is Deneb, not Denebola in
  // an earlier slot).
  const BlockScan first = scan_block(catalog, answer, length);
  if (first.full_name.slot > 0) {
    found_slot(first.full_name);
    return;
  }
  if (block_count(store) == 1) {
    if (first.leading_part.slot > 0) found_slot(first.leading_part);
    return;
  }
  bool leading_seen = first.leading_part.slot > 0;
  for (int pass = 2;; ++pass) {
    load_next_block(catalog, console);
    const BlockScan scan = scan_block(catalog, answer, length);
    if (scan.full_name.slot > 0) {
      found_slot(scan.full_name);
      return;
    }
    leading_seen = leading_seen || scan.leading_part.slot > 0;
    if (pass >= block_count(store)) break;
  }

  // The leading part of a catalog name, block by block from the one the search started with.
  // When no catalog name has it, the search ends where a search of every block ends, p - 1
  // blocks on.
  if (!leading_seen) return;
  if (block_count(store) > 1) load_next_block(catalog, console);  // the block it started with
  for (int pass = 1;; ++pass) {
    const BlockScan scan = scan_block(catalog, answer, length);
    if (scan.leading_part.slot > 0) {
      found_slot(scan.leading_part);
      return;
    }
    if (pass >= block_count(store)) return;
    load_next_block(catalog, console);
  }
}

std::string_view body_name(Body body) {
  for (const BodyName& b : kBodyNames) {
    if (b.body == body) return b.name;
  }
  return "        ";
}

}  // namespace zenv87
