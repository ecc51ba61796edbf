// Catalog files: the built-in contents of the store, opening a catalog file and loading its
// blocks of at most 200 objects.
#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "catalog/builtin_catalog.h"
#include "catalog/catalog.h"
#include "console/keywords.h"
#include "console/text_format.h"

#ifndef ZENV87_CATALOG_DIR_FROM_EXE
#define ZENV87_CATALOG_DIR_FROM_EXE ""
#endif
#ifndef ZENV87_SOURCE_DATA_DIR
#define ZENV87_SOURCE_DATA_DIR ""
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

// Reads data record `record` into slot `slot` (1-based) of the store.
bool load_slot(Catalog& catalog, std::int32_t record, int slot) {
  CatalogRecord r;
  if (!read_catalog_record(catalog.file, record, r)) return false;
  fill_slot(catalog, static_cast<std::size_t>(slot - 1), r);
  return true;
}

}  // namespace

bool CatalogFile::open(const std::string& path) {
  stream_.close();
  next_record_ = 0;
  if (!is_plain_file(path)) return false;
  stream_.open(path, std::ios::in | std::ios::binary);
  return stream_.is_open();
}

bool CatalogFile::read_record(std::int32_t record, char (&bytes)[kCatalogRecordBytes]) {
  if (!stream_.is_open() || record < 1) return false;
  // Records read in order follow each other in the stream's buffer; a seek would empty it.
  if (record != next_record_) {
    stream_.clear();
    stream_.seekg(std::streamoff{kCatalogRecordBytes} * (record - 1));
  }
  next_record_ = 0;
  if (!stream_) return false;
  stream_.read(bytes, kCatalogRecordBytes);
  if (stream_.gcount() != kCatalogRecordBytes) return false;
  next_record_ = record + 1;
  return true;
}

bool read_catalog_record(CatalogFile& file, std::int32_t record, CatalogRecord& out) {
  char bytes[kCatalogRecordBytes];
  if (!file.read_record(record, bytes)) return false;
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

Catalog::Catalog() {
  for (std::size_t i = 0; i < kBuiltinStars.size(); ++i) fill_slot(*this, i, kBuiltinStars[i]);
  store.catalog_number = 1;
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
  for (const std::filesystem::path& folder :
       {installed_catalog_folder(), std::filesystem::path(ZENV87_SOURCE_DATA_DIR)}) {
    if (folder.empty()) continue;
    const std::filesystem::path candidate = folder / name;
    if (is_plain_file(candidate)) return candidate.string();
  }
  return name;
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

  char header[kCatalogRecordBytes];
  std::int16_t count = 0;
  std::string_view identification;
  if (file.read_record(1, header)) {
    count = parse_small_int(std::string_view(header, 8));
    identification = std::string_view(header + 8, 60);
  }
  if (count < 1 || identification.find_first_not_of(' ') == std::string_view::npos) {
    write_framed_message(console, "Error in header record in catalog file " + name);
    return false;
  }
  if (catalog_number == 1) count = kCatalogSlots;
  console.write(" Catalog ID is " + printable_text(identification));
  console.write(" Number of data records to be processed is " + format_integer(count, 5));

  catalog.file = std::move(file);
  CatalogStore& s = catalog.store;
  s.first_number = 1;
  s.last_number = count;
  s.first_loaded = 1;
  const int n = std::min<int>(count, kCatalogSlots);
  int loaded = n;
  for (int i = 1; i <= n; ++i) {
    const std::int32_t record = i + 1;
    if (!load_slot(catalog, record, i)) {
      write_framed_message(
          console, "Error at record " + format_integer(record, 3) + " in catalog file " + name);
      loaded = std::max(record - 2, 1);
      break;
    }
  }
  s.last_loaded = static_cast<std::int16_t>(loaded);
  console.write(" Data for " + format_integer(s.last_loaded, 3) + " Objects now in memory.");
  console.write(" ");
  return true;
}

void load_next_block(Catalog& catalog, Console& console) {
  CatalogStore& s = catalog.store;
  const int total = s.last_number - s.first_number + 1;
  if (total <= kCatalogSlots) return;
  int previous_last = s.last_loaded;
  int n = std::min(s.last_number - previous_last, kCatalogSlots);
  if (n <= 0) {  // the last block is in memory: the next one is the first
    n = kCatalogSlots;
    previous_last = 0;
  }
  int last = previous_last + n;
  for (int i = 1; i <= n; ++i) {
    const std::int32_t record = previous_last + i + 1;
    if (!load_slot(catalog, record, i)) {
      write_framed_message(console,
                           "ERROR AT RECORD " + format_integer(record, 5) + " IN CATALOG FILE");
      last = std::max(record - 2, previous_last + 1);
      break;
    }
  }
  s.first_loaded = static_cast<std::int16_t>(previous_last + 1);
  s.last_loaded = static_cast<std::int16_t>(last);
}

}  // namespace zenv87
