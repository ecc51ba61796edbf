/*
 * Builds an edition from its year, with the table lookup deciding whether that year exists.
 */
#include "main/edition.h"

#include "main/version.h"
#include "time/calendar.h"

namespace zenv87 {

std::optional<Edition> edition_of_year(int year) {
  const EphemerisTables* tables = edition_ephemeris_tables(year);
  if (tables == nullptr) return std::nullopt;
  const int yy = year % 100;
  const std::string two_digits{static_cast<char>('0' + yy / 10), static_cast<char>('0' + yy % 10)};
  Edition e;
  e.year = year;
  e.tables = tables;
  e.title = "Zenovarkthemis for the year " + std::to_string(year);
  // The program's release with the edition's two digits as its patch: 1987's is kVersionLine.
  e.version_line = "Version " + std::string(kRelease) + "P." + two_digits;
  // 1987 gives 87 * 10000 + 101 = 870101; 2000 would give only 101, hence the Julian date.
  e.default_date = yy == 0 ? julian_date_from_calendar(year, 1, 1) : yy * 10000.0 + 101.0;
  e.tdt_minus_ut = edition_tdt_minus_ut_table[year - kFirstEditionYear];
  return e;
}

const Edition& built_in_edition() {
  // Built on the first call and kept, so the reference stays valid; the year must have tables.
  static const Edition edition = *edition_of_year(kBuiltInEditionYear);
  return edition;
}

}  // namespace zenv87
