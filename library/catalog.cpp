// The library's catalogs: the almanac's catalog in memory with its open file, and its lookup of
// objects. The almanac's catalog routines report on a console (the messages of an open, a record
// that cannot be read while paging); here they write to a console whose output goes nowhere,
// and what matters to a caller comes back as a refusal.
#include "zenv87/catalog.h"

#include <ostream>
#include <sstream>
#include <string>
#include <utility>

#include "catalog/catalog.h"
#include "console/console.h"
#include "library/conversions.h"

namespace zenv87::lib {

namespace {

std::string without_trailing_blanks(std::string text) {
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

}  // namespace

Star star_in_slot(const CatalogStore& store, int slot, const std::string& name) {
  const auto i = static_cast<std::size_t>(slot - 1);
  Star star;
  star.name = without_trailing_blanks(name);
  star.right_ascension_hours = store.right_ascension[i];
  star.declination_degrees = store.declination[i];
  star.pm_right_ascension_seconds_per_century = store.pm_right_ascension[i];
  star.pm_declination_arcseconds_per_century = store.pm_declination[i];
  star.parallax_arcseconds = store.parallax[i];
  star.radial_velocity_km_per_s = store.radial_velocity[i];
  star.magnitude = store.magnitude[i];
  return star;
}

void put_star(const Star& star, CatalogStore& store, int slot) {
  const auto i = static_cast<std::size_t>(slot - 1);
  store.right_ascension[i] = star.right_ascension_hours;
  store.declination[i] = star.declination_degrees;
  store.pm_right_ascension[i] = star.pm_right_ascension_seconds_per_century;
  store.pm_declination[i] = star.pm_declination_arcseconds_per_century;
  store.parallax[i] = static_cast<float>(star.parallax_arcseconds);
  store.radial_velocity[i] = static_cast<float>(star.radial_velocity_km_per_s);
  store.magnitude[i] = static_cast<float>(star.magnitude);
}

// The catalog in memory, its identification, and a console for the catalog routines' messages
// that keeps none of them (a stream without a buffer writes nothing).
struct Catalog::Store {
  ::zenv87::Catalog catalog;
  std::string identification = std::string(kCatalogIdentificationWidth, ' ');
  std::istringstream no_input;
  std::ostream no_output{nullptr};
  Console console{no_input, no_output};
};

Catalog::Catalog() : store_(std::make_unique<Store>()) {}
Catalog::~Catalog() = default;
Catalog::Catalog(Catalog&& other) noexcept = default;
Catalog& Catalog::operator=(Catalog&& other) noexcept = default;

Result<Catalog> Catalog::open(const std::string& path) {
  // The checks of the almanac's open, made first so that the refusal can say which failed.
  CatalogFile file;
  if (!file.open(path)) return {Refusal::cannot_open, {}};
  const CatalogHeader header = read_catalog_header(file);
  if (header.fault != CatalogHeaderFault::none) return {Refusal::bad_header, {}};

  Result<Catalog> result;
  Store& s = *result.value.store_;
  // 99: a catalog named by its file, read with the record count of its header.
  if (!open_catalog(s.catalog, s.console, path, 99)) return {Refusal::cannot_open, {}};
  s.identification = header.identification;
  return result;
}

std::string Catalog::identification() const { return store_->identification; }

int Catalog::size() const {
  const CatalogStore& s = store_->catalog.store;
  return s.last_number - s.first_number + 1;
}

Result<Object> Catalog::find(std::string_view name) {
  ::zenv87::Object object;
  std::string matched;
  identify_object(store_->catalog, store_->console, name.substr(0, 8), object, matched);
  if (!object.found()) return {Refusal::not_found, {}};
  if (object.is_body()) return {Refusal::none, static_cast<Body>(object.body())};
  return {Refusal::none, star_in_slot(store_->catalog.store, object.star_slot(), matched)};
}

}  // namespace zenv87::lib
