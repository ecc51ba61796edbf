// Catalogs of stars and the lookup of objects by name: the 200 built-in bright stars, or a
// catalog file (the format zenv87-catalog builds and lists; the supplied STAR1.CAT, RADIO1.CAT
// and MESSIER.CAT are installed in <prefix>/share/zenv87, which the CMake package names
// zenv87_CATALOG_DIR and pkg-config's variable catalogdir).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "zenv87/types.h"

namespace zenv87::lib {

class Catalog {
 public:
  // The built-in catalog: 200 bright stars, the 57 navigation stars first. A catalog may be
  // moved; one moved from may then only be assigned to or destroyed.
  Catalog();
  ~Catalog();
  Catalog(Catalog&& other) noexcept;
  Catalog& operator=(Catalog&& other) noexcept;
  Catalog(const Catalog&) = delete;
  Catalog& operator=(const Catalog&) = delete;

  // Opens the catalog file at `path` (as given, relative to the working directory) and reads its
  // header and its first 200 objects; a longer catalog is read block by block as lookups need.
  // A record that cannot be read ends the catalog before it. Refused: cannot_open, bad_header.
  static Result<Catalog> open(const std::string& path);

  // The catalog's 60-character identification from its header (blank for the built-in one).
  std::string identification() const;

  // The number of objects in the catalog.
  int size() const;

  // The object a name stands for, as the almanac's object prompt takes it (only its first 8
  // characters count; upper and lower case alike): SUN, MOON, the planets, PLUTO and EARTH; a
  // catalog number (1 to size()); or any of a star's three names, a name typed in full first,
  // then its leading part ("SIR" for SIRIUS). A star comes back with its catalog values and the
  // name that matched. Refused: not_found.
  Result<Object> find(std::string_view name);

 private:
  struct Store;
  std::unique_ptr<Store> store_;
};

}  // namespace zenv87::lib
