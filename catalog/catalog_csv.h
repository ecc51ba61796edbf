// Catalog files as comma-separated text, for the zenv87-catalog tool: a CSV table read and
// checked into the records of a catalog file, a catalog file written whole, and a catalog file
// listed back as CSV.
//
// The CSV may begin with comment lines (starting with '#'); the comment "# identification: "
// followed by a text gives the catalog identification (the text after the colon and the one
// blank that follows it, if there is one, as written; trailing blanks are padding). Then comes
// the header line kCatalogCsvHeader and one row per object, in catalog order: three names (at
// most 8 bytes each; trailing blanks are padding), right ascension in hours (0 <= RA < 24) and
// declination in degrees (-90 to +90) for the mean equator and equinox J2000.0, proper motion
// in right ascension in seconds of time per Julian century (not multiplied by cos dec), proper
// motion in declination in arcseconds per Julian century, parallax in arcseconds, radial
// velocity in km/s (positive receding) and visual magnitude; the last three are
// single-precision numbers in the file. A field may be enclosed in double quotes (a quote
// inside is written twice); a name that begins with a blank or holds a comma or a quote must
// be. Blanks around an unquoted field are ignored. Empty lines are skipped. A line is at most
// kMaxCsvLineBytes bytes long, its line end not counted.
//
// Names and the identification are written in printable ASCII: any other byte as \xNN (two
// hexadecimal digits) and a backslash as \\; a backslash followed by anything else stands for
// itself.
//
// A row's motions must keep the star's place finite and meaningful over the almanac's span,
// carried in a straight line from J2000.0: the motion on the sky in each coordinate (15 times
// the proper motion in right ascension times cos dec, and the proper motion in declination) at
// most kMaxSkyMotion arcseconds per century, and the star never nearer to the Sun than
// kClosestApproach AU (its distance from the parallax, less what its radial velocity can take
// off over the span; the motion across the line of sight only takes it farther).
//
// Numbers are listed in the shortest form that reads back as the same double (or single)
// value, so listing a catalog file and building it again gives the same bytes.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"

namespace zenv87 {

inline constexpr std::string_view kCatalogCsvHeader =
    "name_1,name_2,name_3,right_ascension_h,declination_deg,pm_right_ascension_s_per_century,"
    "pm_declination_arcsec_per_century,parallax_arcsec,radial_velocity_km_s,magnitude";

// The most data records a catalog file can hold (its record count is a 16-bit number).
inline constexpr int kMaxCatalogRecords = 32767;

// The longest line read, in bytes without its line end; a longer line is refused and ends the
// reading there.
inline constexpr std::size_t kMaxCsvLineBytes = 4096;

// The comment line that gives the catalog identification.
inline constexpr std::string_view kIdentificationComment = "# identification: ";

// The limits on a row's motions (see above): arcseconds per Julian century on the sky, and AU.
inline constexpr double kMaxSkyMotion = 1e5;
inline constexpr double kClosestApproach = 100.0;

// A line of the CSV that was refused, and why.
struct CsvRefusal {
  long line = 0;  // 1 is the header line
  std::string reason;
};

// The rows read from a CSV, or the reasons it was refused (then `records` is to be ignored).
struct CatalogCsv {
  std::optional<std::string> identification;  // from the identification comment, if any
  std::vector<CatalogRecord> records;
  std::vector<CsvRefusal> refusals;
};

// Reads and checks a whole CSV table: every bad row is refused with its line number. Reading
// stops at a line longer than kMaxCsvLineBytes and at the row past kMaxCatalogRecords.
CatalogCsv read_catalog_csv(std::istream& in);

// Why `identification` cannot head a catalog file (longer than 60 characters, not printable
// ASCII, or all blank); empty when it can.
std::string identification_refusal(std::string_view identification);

// The bytes of a catalog file: the header record (the count right-justified in 8 characters,
// the identification padded to 60) and one 68-byte record per object. `records` holds 1 to
// 32767 checked records; `identification`, at most 60 bytes and not all blank, passes
// identification_refusal or comes from an identification comment.
std::string encode_catalog_file(std::string_view identification,
                                const std::vector<CatalogRecord>& records);

// `bytes` as text of printable ASCII, and back (see above).
std::string escaped_text(std::string_view bytes);
std::string unescaped_text(std::string_view text);

// One CSV row (without line break) for a record.
std::string catalog_csv_row(const CatalogRecord& record);

// Lists the catalog file at `path` as CSV (identification comment, header line, then one row
// per data record, names as stored) into `csv`. Returns an empty text on success, otherwise
// what is wrong with the file (and `csv` is then to be ignored).
std::string list_catalog_file(const std::string& path, std::string& csv);

}  // namespace zenv87
