// The state of one run of the almanac, created once by the program (or by a test) and passed to
// every command.
#pragma once

#include <string>

#include "astrometry/place.h"
#include "catalog/catalog.h"
#include "console/console.h"
#include "ephemeris/ephemeris.h"
#include "main/csv_tables.h"
#include "main/edition.h"
#include "main/settings.h"

namespace zenv87 {

class OutputFolder;

// A command's own input variables, kept for the whole run and reloaded from the defaults each
// time the command is chosen from the menu: the same five values, as typed, of which a command
// uses those its prompt asks for.
using CommandInputs = DefaultValues;

struct Almanac {
  // `e` (which must outlive the almanac) gives the tables, the title texts, the default date and
  // TDT - UT.
  explicit Almanac(Console& c, const Edition& e = built_in_edition()) : console(c), edition(e) {
    settings.defaults.date = e.default_date;
  }
  Almanac(const Almanac&) = delete;
  Almanac& operator=(const Almanac&) = delete;

  Console& console;
  const Edition& edition;
  // Receives every table line as a CSV row as well, when the run writes them (--csv DIR).
  CsvTables* csv = nullptr;
  // Receives the pictures of the whole-sky navigation and daily configuration tables, when the
  // run writes them (--svg DIR).
  OutputFolder* pictures = nullptr;
  SharedSettings settings;
  Ephemeris ephemeris{*edition.tables};
  Catalog catalog;
  PlaceComputer places{ephemeris, catalog.store};

  // The screen record of the table line being written (write_table_line), kept for the next.
  std::string table_record;

  CommandInputs position;
  CommandInputs physical;
  CommandInputs sidereal;
  CommandInputs rise_set;
  CommandInputs navigation;
  CommandInputs daily;
};

}  // namespace zenv87
