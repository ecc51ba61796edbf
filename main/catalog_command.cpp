// Catalog definition: chooses the catalog searched for objects outside the solar system, by
// number from the table of supplied files or by file name, and lists it on request.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "console/keywords.h"
#include "console/text_format.h"
#include "main/commands.h"
#include "main/table_dialogue.h"
#include "math/astronomical_constants.h"

namespace zenv87 {

namespace {

// File names by catalog number (1 to 10). Catalogs 1 and 2 are the same file: catalog 1 is its
// first 200 records (the built-in stars), catalog 2 the whole file.
constexpr std::array<std::string_view, kLastNumberedCatalog> kCatalogFiles = {
    "STAR1.CAT       ", "STAR1.CAT       ", "RADIO1.CAT      ", "MESSIER.CAT     ",
    "$USER.CAT       ", "$USER.CAT       ", "$USER.CAT       ", "$USER.CAT       ",
    "$USER.CAT       ", "$USER.CAT       "};

// The columns of a listing line; its row's instant is the epoch of the places, J2000.0.
constexpr TableColumn kColumns[] = {
    {"number", 2, WholeColumn{5}, {0, "Number"}},
    {"", 10, TextColumn{}, {1, "Name 1"}},  // the first name (the row's object)
    {"name_2", 21, TextColumn{}, {1, "Name 2"}},
    {"name_3", 32, TextColumn{}, {1, "Name 3"}},
    {"ra_hours", 40, kRightAscensionCatalog, {5, "RA (J2000.0)"}},
    {"dec_degrees", 56, kDeclinationCatalog, {4, "DEC (J2000.0)"}},
};
constexpr TableLayout kLayout{{"catalog_definition", "catalog", "TDT"}, std::nullopt, kColumns};

// A name as shown, and without its padding blanks in the CSV row.
TableCell name_cell(const std::string& name) {
  const std::size_t end = name.find_last_not_of(' ');
  return text_cell(name, end == std::string::npos ? "" : name.substr(0, end + 1));
}

// Every object of the open catalog, read from its file, with names and J2000.0 place.
void list_catalog(Almanac& almanac, const std::string& file_name) {
  Catalog& catalog = almanac.catalog;
  Console& console = almanac.console;
  console.write(std::string(23, ' ') + "Catalog File " + printable_text(file_name));
  console.write(" ");
  console.write(record_at_columns(column_titles(kColumns)));
  console.write(" ");
  const int total = catalog.store.last_number - catalog.store.first_number + 1;
  if (almanac.csv != nullptr) almanac.csv->begin_table(file_name);
  for (int i = 1; i <= total; ++i) {
    CatalogRecord record;
    if (!read_catalog_record(catalog.file, i + 1, record)) {
      write_framed_message(console, "Error at record " + format_integer(i + 1, 5) +
                                        " in catalog file " + printable_text(file_name));
      end_catalog_before(catalog, console, i);  // found and reported once: lookups stop there
      break;
    }
    const TableCell cells[] = {number_cell(i),
                               text_cell(record.name_1),
                               name_cell(record.name_2),
                               name_cell(record.name_3),
                               number_cell(record.right_ascension),
                               number_cell(record.declination)};
    write_table_line(almanac, kLayout, record.name_1, kJ2000, cells);
  }
  if (almanac.csv != nullptr) almanac.csv->end_table();
}

}  // namespace

void catalog_command(Almanac& almanac) {
  Console& console = almanac.console;
  Catalog& catalog = almanac.catalog;
  console.write(" Enter catalog number or file name of catalog: ");
  const std::string answer = console.read_field(16);
  if (menu_requested(answer)) return;

  // A number above the table's is its last; none (or none above 0) is a file name.
  const std::int16_t number = parse_small_int(std::string_view(answer).substr(0, 8));
  std::int16_t& catalog_number = catalog.store.catalog_number;
  catalog_number = std::min(number, kLastNumberedCatalog);
  std::string file_name = answer;
  if (catalog_number >= 1) {
    file_name = std::string(kCatalogFiles[static_cast<std::size_t>(catalog_number - 1)]);
  } else {
    catalog_number = kNamedFileCatalog;
  }

  if (!open_catalog(catalog, console, file_name, catalog_number)) {
    console.write(" ");
    return;
  }
  if (!ask_yes(console, " Do you want a list of all objects in catalog? [Yes / No]: ")) {
    console.write(" ");
    return;
  }
  list_catalog(almanac, file_name);
  console.write(" ");
}

}  // namespace zenv87
