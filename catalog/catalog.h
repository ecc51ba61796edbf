// The catalog subsystem: the store in memory with its names, the catalog file behind it, and the
// lookup of objects by name or number.
//
// A catalog file is a sequence of 68-byte records read by record number (record r starts at
// byte 68 (r - 1)): record 1 is the header (record count as 8 characters, 60 characters of
// identification), record k + 1 holds catalog object k (three 8-character names, right
// ascension h, declination deg, proper motions s/century and arcsec/century as little-endian
// doubles, parallax arcsec, radial velocity km/s and visual magnitude as little-endian singles).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "catalog/catalog_store.h"
#include "console/console.h"
#include "math/types.h"

namespace zenv87 {

inline constexpr int kCatalogRecordBytes = 68;
// The width of the catalog identification in the header record.
inline constexpr std::size_t kCatalogIdentificationWidth = 60;

// A catalog file opened for reading by record number. The stream keeps no buffer: every read
// seeks and reads what the file holds at that moment, so that a file truncated or rewritten
// while open is never served from an earlier read-ahead.
class CatalogFile {
 public:
  // Opens `path` if it names a regular file (devices, pipes and folders are refused, so that a
  // read can never wait for input). Returns whether the file is open.
  bool open(const std::string& path);
  bool is_open() const { return stream_.is_open(); }

  // Reads `count` consecutive records from record `first` (1-based) into `bytes` (room for
  // count records) with one seek and one read. Returns how many records were read whole.
  std::int32_t read_records(std::int32_t first, std::int32_t count, char* bytes);

  // Reads record `record` (1-based) whole; false when the file is not open or the record is not
  // all there.
  bool read_record(std::int32_t record, char (&bytes)[kCatalogRecordBytes]) {
    return read_records(record, 1, bytes) == 1;
  }

 private:
  std::ifstream stream_;
};

// The contents of one data record. Names are as stored, except that control characters are
// shown as '?'.
struct CatalogRecord {
  std::string name_1, name_2, name_3;
  double right_ascension = 0.0;     // hours
  double declination = 0.0;         // degrees
  double pm_right_ascension = 0.0;  // seconds of time per Julian century
  double pm_declination = 0.0;      // arcseconds per Julian century
  float parallax = 0.0f;            // arcseconds
  float radial_velocity = 0.0f;     // km/s
  float magnitude = 0.0f;
};

// What is wrong with a header record, checked in this order.
enum class CatalogHeaderFault { none, missing, bad_count, blank_identification };

// The header record of a catalog file: the record count and the 60-character identification.
struct CatalogHeader {
  std::int16_t count = 0;
  std::string identification;
  CatalogHeaderFault fault = CatalogHeaderFault::missing;
};

// Reads and checks record 1: it must be all there, its count 1 to 32767 and its identification
// not all blank.
CatalogHeader read_catalog_header(CatalogFile& file);

// Decodes the 68 bytes of a data record. A record whose numbers are not all finite cannot be
// used: returns false and leaves `out` as it was.
bool decode_catalog_record(const char* bytes, CatalogRecord& out);

// Reads data record `record` of the file. A record that is short, or whose numbers are not all
// finite, counts as a read failure (returns false).
bool read_catalog_record(CatalogFile& file, std::int32_t record, CatalogRecord& out);

// The state of the catalog subsystem for the whole run. A default-constructed Catalog holds the
// built-in catalog (catalog 1, 200 stars) and no open file.
struct Catalog {
  Catalog();

  CatalogStore store;
  CatalogNames names;
  // The file of the catalog in the store; it stays open until another catalog has been loaded,
  // so that blocks of a long catalog can still be paged in after a later open fails.
  CatalogFile file;
};

// The path to open for a typed catalog file name (trailing blanks removed): the name as given,
// relative to the working directory; a name without a folder that is not found there is looked
// for in the catalog folder beside the executable (../share/zenv87 from its folder, as
// installed, and as the build folder has it too). Nothing in the name is expanded.
std::string find_catalog_file(std::string_view file_name);

// Opens a catalog file and loads its first block of at most 200 objects into the store, printing
// the messages of the open. A block holds exactly the records read: the first record that is
// missing or unusable is reported once, and the catalog counts as ending before it (a file whose
// first data record cannot be read holds no objects). `file_name` is the name as typed (16
// characters), `catalog_number` the number already stored in `catalog.store.catalog_number`
// (catalog 1 is always read as 200 records). Returns false when the file cannot be opened or its
// header is bad: the store and the open file are then those of the previous catalog. Returns true
// when the catalog was loaded, wholly or up to a bad record.
bool open_catalog(Catalog& catalog, Console& console, std::string_view file_name,
                  std::int16_t catalog_number);

// Replaces the slots with the next block of the open catalog file (after the last block, the
// first one again). Does nothing when the whole catalog is in memory. A record that cannot be
// read ends the catalog there: it is reported once (one framed message), `last_number` becomes
// the last record read, and a block that read nothing gives way to the first block again.
void load_next_block(Catalog& catalog, Console& console);

// Ends the catalog before catalog number `number`, whose record was found unreadable outside
// the loader (by the listing, which reports it): blocks stop there and the end is not reported
// again. A block in memory that lay beyond the end gives way to the first block.
void end_catalog_before(Catalog& catalog, Console& console, std::int32_t number);

// Turns a typed 8-character answer into an object: a body, the catalog slot of a star, or not
// found. `name` receives the stored name that matched (the first name for a lookup by number),
// or 8 blanks. A catalog number comes first, then the leading part of a body's name (no catalog
// name can stand for the Sun, the Moon or a planet), then the catalog's names: a name typed in
// full (all of a stored name) is looked for over every block before any leading part is tried.
// Pages through a catalog longer than 200 objects; nothing is printed except the loader's read
// errors.
void identify_object(Catalog& catalog, Console& console, std::string_view typed, Object& object,
                     std::string& name);

// The stored name of a body (Sun to Moon), 8 characters: "SUN     ", "MERCURY ", ...
std::string_view body_name(Body body);

// Writes a catalog file error: the text between two lines of 60 asterisks.
void write_framed_message(Console& console, std::string_view text);

// `text` with control characters (below 0x20, and 0x7F) replaced by '?'.
std::string printable_text(std::string_view text);

}  // namespace zenv87
