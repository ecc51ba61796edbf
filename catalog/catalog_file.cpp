// Catalog files: the built-in contents of the store, opening a catalog file and loading its
// blocks of at most 200 objects.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <system_error>

#include "catalog/builtin_catalog.h"
#include "catalog/catalog.h"
#include "console/keywords.h"
#include "console/text_format.h"

#ifndef ZENV87_CATALOG_DIR_FROM_EXE
#define ZENV87_CATALOG_DIR_FROM_EXE ""
#endif

namespace zenv87 {

namespace {

// Little-endian numbers of a record.
std::uint64_t read_bits(const char* bytes, int count) {
  std::uint64_t bits = 0;
  for (int i = count - 1; i >= 0; --i) {
    bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
  }
  return bits;
}

double read_double(const char* bytes) { return std::bit_cast<double>(read_bits(bytes, 8)); }

float read_float(const char* bytes) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(read_bits(bytes, 4)));
}

// The 16-character name of a catalog file in messages.
std::string message_name(std::string_view file_name) {
  return printable_text(pad_text(file_name, 16));
}

bool is_plain_file(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The installed catalog folder: ZENV87_CATALOG_DIR_FROM_EXE (for example "../share/zenv87")
// taken from the folder of the running executable, so that an installed tree works wherever it
// is put. Empty when the executable's path cannot be read.
std::filesystem::path installed_catalog_folder() {
  if (*ZENV87_CATALOG_DIR_FROM_EXE == '\0') return {};
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || executable.empty()) return {};
  return executable.parent_path() / ZENV87_CATALOG_DIR_FROM_EXE;
}

// Puts the names and numbers of one object (a file record or a built-in star) into the slot
// with index i (slot i + 1).
template <typename Object>
void fill_slot(Catalog& catalog, std::size_t i, const Object& object) {
  CatalogStore& s = catalog.store;
  s.right_ascension[i] = object.right_ascension;
  s.declination[i] = object.declination;
  s.pm_right_ascension[i] = object.pm_right_ascension;
  s.pm_declination[i] = object.pm_declination;
  s.parallax[i] = object.parallax;
  s.radial_velocity[i] = object.radial_velocity;
  s.magnitude[i] = object.magnitude;
  catalog.names.name_1[i] = object.name_1;
  catalog.names.name_2[i] = object.name_2;
  catalog.names.name_3[i] = object.name_3;
}

// Reads up to `count` (at most 200) data records from catalog number `first` on into slots 1,
// 2, ... with one read of the file, stopping at the first record that is missing or unusable.
// Only the slots of the records read are changed. Returns the number of records loaded.
int load_block(Catalog& catalog, int first, int count) {
  std::array<char, std::size_t{kCatalogSlots} * kCatalogRecordBytes> bytes;
  const std::int32_t whole = catalog.file.read_records(first + 1, count, bytes.data());
  int loaded = 0;
  CatalogRecord r;
  while (loaded < whole &&
         decode_catalog_record(bytes.data() + std::ptrdiff_t{kCatalogRecordBytes} * loaded, r)) {
    fill_slot(catalog, static_cast<std::size_t>(loaded), r);
    ++loaded;
  }
  return loaded;
}

}  // namespace

bool CatalogFile::open(const std::string& path) {
  stream_.close();
  stream_.clear();
  if (!is_plain_file(path)) return false;
  stream_.rdbuf()->pubsetbuf(nullptr, 0);  // unbuffered: no read-ahead to go stale
  stream_.open(path, std::ios::in | std::ios::binary);
  return stream_.is_open();
}

std::int32_t CatalogFile::read_records(std::int32_t first, std::int32_t count, char* bytes) {
  if (!stream_.is_open() || first < 1 || count < 1) return 0;
  stream_.clear();
  stream_.seekg(std::streamoff{kCatalogRecordBytes} * (first - 1));
  if (!stream_) return 0;
  stream_.read(bytes, std::streamsize{kCatalogRecordBytes} * count);
  return static_cast<std::int32_t>(stream_.gcount() / kCatalogRecordBytes);
}

bool decode_catalog_record(const char* bytes, CatalogRecord& out) {
  CatalogRecord r;
  r.name_1 = printable_text(std::string_view(bytes, 8));
  r.name_2 = printable_text(std::string_view(bytes + 8, 8));
  r.name_3 = printable_text(std::string_view(bytes + 16, 8));
  r.right_ascension = read_double(bytes + 24);
  r.declination = read_double(bytes + 32);
  r.pm_right_ascension = read_double(bytes + 40);
  r.pm_declination = read_double(bytes + 48);
  r.parallax = read_float(bytes + 56);
  r.radial_velocity = read_float(bytes + 60);
  r.magnitude = read_float(bytes + 64);
  const bool finite = std::isfinite(r.right_ascension) && std::isfinite(r.declination) &&
                      std::isfinite(r.pm_right_ascension) && std::isfinite(r.pm_declination) &&
                      std::isfinite(r.parallax) && std::isfinite(r.radial_velocity) &&
                      std::isfinite(r.magnitude);
  if (!finite) return false;
  out = std::move(r);
  return true;
}

CatalogHeader read_catalog_header(CatalogFile& file) {
  CatalogHeader header;
  char bytes[kCatalogRecordBytes];
  if (!file.read_record(1, bytes)) return header;
  header.count = parse_small_int(std::string_view(bytes, 8));
  header.identification.assign(bytes + 8, kCatalogIdentificationWidth);
  if (header.count < 1) {
    header.fault = CatalogHeaderFault::bad_count;
  } else if (header.identification.find_first_not_of(' ') == std::string::npos) {
    header.fault = CatalogHeaderFault::blank_identification;
  } else {
    header.fault = CatalogHeaderFault::none;
  }
  return header;
}

bool read_catalog_record(CatalogFile& file, std::int32_t record, CatalogRecord& out) {
  char bytes[kCatalogRecordBytes];
  return file.read_record(record, bytes) && decode_catalog_record(bytes, out);
}

Catalog::Catalog() {
  for (std::size_t i = 0; i < kBuiltinStars.size(); ++i) fill_slot(*this, i, kBuiltinStars[i]);
  store.catalog_number = kBuiltInStarsCatalog;
  store.first_number = 1;
  store.last_number = kCatalogSlots;
  store.first_loaded = 1;
  store.last_loaded = kCatalogSlots;
}

std::string printable_text(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return out;
}

void write_framed_message(Console& console, std::string_view text) {
  const std::string rule = " " + std::string(60, '*');
  console.write(rule);
  console.write("      " + std::string(text));
  console.write(rule);
}

std::string find_catalog_file(std::string_view file_name) {
  const std::size_t end = file_name.find_last_not_of(' ');
  std::string name(end == std::string_view::npos ? std::string_view{}
                                                 : file_name.substr(0, end + 1));
  if (name.empty() || name.find('/') != std::string::npos || is_plain_file(name)) return name;
  const std::filesystem::path folder = installed_catalog_folder();
  if (folder.empty()) return name;
  const std::filesystem::path candidate = folder / name;
  return is_plain_file(candidate) ? candidate.string() : name;
}

bool open_catalog(Catalog& catalog, Console& console, std::string_view file_name,
                  std::int16_t catalog_number) {
  const std::string name = message_name(file_name);
  // The new file is opened beside the current one, which stays readable until the new catalog
  // has a good header and replaces it.
  CatalogFile file;
  if (!file.open(find_catalog_file(file_name))) {
    write_framed_message(console, "Error opening catalog file " + name);
    return false;
  }
  console.write(" Successfully opened catalog file " + name);

  const CatalogHeader header = read_catalog_header(file);
  if (header.fault != CatalogHeaderFault::none) {
    write_framed_message(console, "Error in header record in catalog file " + name);
    return false;
  }
  const std::int16_t count =
      catalog_number == kBuiltInStarsCatalog ? std::int16_t{kCatalogSlots} : header.count;
  console.write(" Catalog ID is " + printable_text(header.identification));
  console.write(" Number of data records to be processed is " + format_integer(count, 5));

  catalog.file = std::move(file);
  CatalogStore& s = catalog.store;
  const int n = std::min<int>(count, kCatalogSlots);
  const int loaded = load_block(catalog, 1, n);
  s.first_number = 1;
  s.last_number = count;
  s.first_loaded = 1;
  s.last_loaded = static_cast<std::int16_t>(loaded);
  if (loaded < n) {
    const int record = loaded + 2;
    write_framed_message(
        console, "Error at record " + format_integer(record, 3) + " in catalog file " + name);
    s.last_number = static_cast<std::int16_t>(loaded);  // the catalog ends where the data does
  }
  console.write(" Data for " + format_integer(s.last_loaded, 3) + " Objects now in memory.");
  console.write(" ");
  return true;
}

namespace {

// Loads the block that follows catalog number `before` (0 for the first block). A record that
// cannot be read ends the catalog there and is reported. Returns false when nothing could be
// read after a block that exists: the slots still hold the block before, which now ends the
// catalog.
bool load_block_after(Catalog& catalog, Console& console, int before) {
  CatalogStore& s = catalog.store;
  const int n = std::min(s.last_number - before, kCatalogSlots);
  const int loaded = n > 0 ? load_block(catalog, before + 1, n) : 0;
  if (loaded < n) {
    const std::int32_t record = before + loaded + 2;
    write_framed_message(console,
                         "ERROR AT RECORD " + format_integer(record, 5) + " IN CATALOG FILE");
    s.last_number = static_cast<std::int16_t>(before + loaded);  // the catalog ends there
  }
  if (loaded == 0 && before > 0) return false;
  s.first_loaded = static_cast<std::int16_t>(before + 1);
  s.last_loaded = static_cast<std::int16_t>(before + loaded);
  return true;
}

}  // namespace

void load_next_block(Catalog& catalog, Console& console) {
  const CatalogStore& s = catalog.store;
  if (s.last_number - s.first_number + 1 <= kCatalogSlots) return;
  // The block after the one in memory; after the last block, the first.
  const int before = s.last_loaded < s.last_number ? int{s.last_loaded} : 0;
  // A block that read nothing: go on to the first block (unless that block is now the whole
  // catalog, and so already in memory).
  if (!load_block_after(catalog, console, before)) load_next_block(catalog, console);
}

void end_catalog_before(Catalog& catalog, Console& console, std::int32_t number) {
  CatalogStore& s = catalog.store;
  if (number - 1 >= s.last_number) return;
  s.last_number = static_cast<std::int16_t>(std::max(number - 1, 0));
  if (s.last_loaded <= s.last_number) return;
  if (s.first_loaded <= s.last_number) {
    s.last_loaded = s.last_number;  // the block in memory is cut at the end
    return;
  }
  load_block_after(catalog, console, 0);  // the block in memory lay beyond the end
}

}  // namespace zenv87
