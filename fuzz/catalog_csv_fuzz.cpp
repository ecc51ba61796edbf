// The catalog tool's CSV reader on arbitrary text. Refusals come in the order of their lines;
// an accepted table holds 1 to 32767 records that a catalog file can hold, each with a place
// that stays finite and farther than 100 AU at both ends of the ephemeris's span; its rows
// written back read as the same records, bit for bit; and the catalog file built from it lists
// as that same text, identification included. Escaping any bytes and undoing it gives them
// back.
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "astrometry/star_vectors.h"
#include "catalog/catalog_csv.h"
#include "ephemeris/ephemeris_tables.h"
#include "fuzz_checks.h"
#include "math/astronomical_constants.h"

using namespace zenv87;
using zenv87::fuzzing::check;

namespace {

CatalogCsv read_text(const std::string& text) {
  std::istringstream in(text);
  return read_catalog_csv(in);
}

// Numbers are compared by their bits, not with ==, so 0.0 and -0.0 count as different and a NaN
// would equal the same NaN. Every field takes part, so a digit lost in writing any number back
// shows here.
bool same_record(const CatalogRecord& a, const CatalogRecord& b) {
  return a.name_1 == b.name_1 && a.name_2 == b.name_2 && a.name_3 == b.name_3 &&
         std::bit_cast<std::uint64_t>(a.right_ascension) ==
             std::bit_cast<std::uint64_t>(b.right_ascension) &&
         std::bit_cast<std::uint64_t>(a.declination) ==
             std::bit_cast<std::uint64_t>(b.declination) &&
         std::bit_cast<std::uint64_t>(a.pm_right_ascension) ==
             std::bit_cast<std::uint64_t>(b.pm_right_ascension) &&
         std::bit_cast<std::uint64_t>(a.pm_declination) ==
             std::bit_cast<std::uint64_t>(b.pm_declination) &&
         std::bit_cast<std::uint32_t>(a.parallax) == std::bit_cast<std::uint32_t>(b.parallax) &&
         std::bit_cast<std::uint32_t>(a.radial_velocity) ==
             std::bit_cast<std::uint32_t>(b.radial_velocity) &&
         std::bit_cast<std::uint32_t>(a.magnitude) == std::bit_cast<std::uint32_t>(b.magnitude);
}

void check_record(const CatalogRecord& r) {
  for (const std::string* name : {&r.name_1, &r.name_2, &r.name_3}) {
    check(name->size() == 8, "a name is not 8 bytes", *name);
  }
  // Right ascension is half-open: 0.0 passes and 24.0 does not, since it is the same direction as
  // 0.0. Declination includes both poles. A NaN fails either test, as its comparisons are false.
  check(r.right_ascension >= 0.0 && r.right_ascension < 24.0, "right ascension out of range");
  check(r.declination >= -90.0 && r.declination <= 90.0, "declination out of range");
  check(std::isfinite(r.pm_right_ascension) && std::isfinite(r.pm_declination) &&
            std::isfinite(r.parallax) && std::isfinite(r.radial_velocity) &&
            std::isfinite(r.magnitude),
        "a number that is not finite");
  Vector3 position{};
  Vector3 motion{};
  star_vectors(r.right_ascension, r.declination, r.pm_right_ascension, r.pm_declination, r.parallax,
               r.radial_velocity, position, motion);
  // The place is tried at the two end dates only, each time propagated from the J2000 vectors and
  // not from the previous date.
  for (double date : {ephemeris_span.first_date, ephemeris_span.last_date}) {
    Vector3 at_date{};
    propagate_space_motion(kJ2000, position, motion, date, at_date);
    const double distance =
        std::sqrt(at_date[0] * at_date[0] + at_date[1] * at_date[1] + at_date[2] * at_date[2]);
    // The finite test is needed beside the distance test because an infinite distance would pass
    // the latter. Squares that overflow also end up here as infinity.
    check(std::isfinite(distance) && distance > kClosestApproach,
          "an accepted row's place is not finite or too near", catalog_csv_row(r));
  }
}

// The process number keeps fuzzers running side by side from overwriting each other's file. Within
// one process each input reuses the same path.
std::string catalog_path() {
  return (std::filesystem::temp_directory_path() /
          ("zenv87_fuzz_catalog_csv_" + std::to_string(::getpid()) + ".cat"))
      .string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built with an explicit size, so zero bytes in the input are kept and do not end the text.
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The view is taken before substr so that head points into text; substr on the string itself
  // would return a temporary and leave head dangling. Shorter inputs are used whole.
  const std::string_view head = std::string_view(text).substr(0, 64);
  check(unescaped_text(escaped_text(head)) == head, "escaping does not give the bytes back");

  const CatalogCsv csv = read_text(text);
  for (std::size_t i = 0; i < csv.refusals.size(); ++i) {
    check(csv.refusals[i].line >= 1 && !csv.refusals[i].reason.empty(), "a bad refusal");
    // Strictly increasing, so a line may be refused once at most.
    check(i == 0 || csv.refusals[i].line > csv.refusals[i - 1].line,
          "refusals out of the order of lines");
  }
  // A refused table is a valid outcome and has nothing to write back.
  if (!csv.refusals.empty()) return 0;

  check(!csv.records.empty() && csv.records.size() <= kMaxCatalogRecords,
        "an accepted table without rows or with too many");
  if (csv.identification) {
    const std::string& id = *csv.identification;
    check(id.size() <= kCatalogIdentificationWidth, "an identification longer than 60 bytes");
    // This also guarantees that the trimming below finds a character to keep.
    check(id.find_first_not_of(' ') != std::string::npos, "a blank identification");
  }
  std::string rows;
  for (const CatalogRecord& r : csv.records) {
    check_record(r);
    rows += catalog_csv_row(r);
    rows += '\n';
  }

  // The file built from the table lists as the same identification and rows.
  const std::string identification = csv.identification.value_or("Fuzzed");
  // Only trailing blanks go: for "Ab  " the last non-blank is at 1, so 2 characters are kept.
  // Leading blanks stay.
  const std::string trimmed = identification.substr(0, identification.find_last_not_of(' ') + 1);
  const std::string listing = std::string(kIdentificationComment) + escaped_text(trimmed) + "\n" +
                              std::string(kCatalogCsvHeader) + "\n" + rows;
  const CatalogCsv again = read_text(listing);
  // The reason is chosen conditionally because arguments are evaluated before the call, and
  // refusals[0] does not exist when the list is empty.
  check(again.refusals.empty(), "a listing is refused",
        again.refusals.empty() ? "" : again.refusals[0].reason);
  // An absent identification compares unequal to any string, so it fails here too.
  check(again.identification == trimmed, "the identification does not read back", trimmed);
  // The sizes must be compared first: this form of std::equal takes its length from the first
  // range and would read past a shorter second one.
  check(
      again.records.size() == csv.records.size() &&
          std::equal(again.records.begin(), again.records.end(), csv.records.begin(), same_record),
      "rows written back do not read as the same records");

  const std::string path = catalog_path();
  // The file gets the untrimmed identification while the expected listing holds the trimmed one,
  // so trailing blanks must not appear when it is listed.
  const std::string bytes = encode_catalog_file(identification, csv.records);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is listed.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::string listed;
  const std::string error = list_catalog_file(path, listed);
  // Removed ahead of the checks, so a failing one does not leave the file behind.
  std::filesystem::remove(path);
  check(error.empty(), "a built file does not list", error);
  check(listed == listing, "a built file does not list as its table", listed);
  return 0;
}
