// An edition of the almanac: the same program and methods with the tables and constants of one
// year. The program picks one at its start; every command reads it from the Almanac.
#pragma once

#include <optional>
#include <string>

#include "editions/edition_tables.h"
#include "ephemeris/series_tables.h"

namespace zenv87 {

struct Edition {
  int year = 0;
  const EphemerisTables* tables = nullptr;  // the ephemeris over the edition's span
  std::string title;                        // "Zenovarkthemis for the year YYYY"
  std::string version_line;                 // "Version 1.3P.YY"
  // The starting date of the commands (a '/' answer, Set defaults), as typed: January 1 of the
  // year, 0 h, as YYMMDD, or as a Julian date for 2000 (whose YYMMDD, 101, reads as a number
  // of days).
  double default_date = 0.0;
  double tdt_minus_ut = 0.0;  // seconds, the Navigation command's constant TDT - UT
};

// The year of the program's own tables, the edition run when none is asked for.
inline constexpr int kBuiltInEditionYear = 1987;

// The edition of `year`, or nothing outside kFirstEditionYear .. kLastEditionYear.
std::optional<Edition> edition_of_year(int year);

// The edition of kBuiltInEditionYear.
const Edition& built_in_edition();

}  // namespace zenv87
