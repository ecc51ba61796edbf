// Damaged catalog files: cut short, with counts that are wrong, unusable numbers or control
// bytes, or changed while open. Every object the file holds before its first unreadable record
// stays findable by its number and by its name, the end of the data is reported once, and
// nothing else is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog_fixtures.h"
#include "console/keywords.h"
#include "console/text_format.h"
#include "tests/case_names.h"

namespace zenv87 {
namespace {

using testing_support::framed_rule;
using testing_support::header_bytes;
using testing_support::numbered_catalog;
using testing_support::numbered_record;
using testing_support::QuietConsole;
using testing_support::record_bytes;
using testing_support::TemporaryFolder;
using testing_support::WorkingDirectory;

std::size_t framed_messages(const std::vector<std::string>& records, std::size_t from) {
  const auto count =
      std::count(records.begin() + static_cast<std::ptrdiff_t>(from), records.end(), framed_rule());
  return static_cast<std::size_t>(count) / 2;
}

// The object number found for `typed` (99 when not found).
std::int16_t find(Catalog& catalog, Console& console, const std::string& typed, std::string& name) {
  Object object;
  identify_object(catalog, console, pad_text(typed, 8), object, name);
  return object.number();
}

struct Damaged {
  std::string label;
  std::string bytes;
  int catalog_number;
  int readable;  // objects the file holds before its first unreadable record, within the count
};

void PrintTo(const Damaged& c, std::ostream* os) { *os << c.label; }

std::string with_bad_record(int count, int records, int bad, int field) {
  std::string bytes = header_bytes(std::to_string(count), "Test catalog");
  for (int k = 1; k <= records; ++k) {
    auto r = numbered_record(k);
    if (k == bad) {
      if (field == 0) r.right_ascension = std::numeric_limits<double>::quiet_NaN();
      if (field == 1) r.declination = -std::numeric_limits<double>::infinity();
      if (field == 2) r.radial_velocity = std::numeric_limits<float>::infinity();
    }
    bytes += record_bytes(r);
  }
  return bytes;
}

std::vector<Damaged> damaged_files() {
  std::vector<Damaged> cases;
  const std::string full = numbered_catalog("450", 450);
  // Cut after k whole records, and 30 bytes into the record after.
  for (int k : {0, 1, 150, 199, 200, 201, 250, 399, 400, 401, 449}) {
    const std::size_t whole = std::size_t{68} * static_cast<std::size_t>(k + 1);
    cases.push_back({"cut after " + std::to_string(k), full.substr(0, whole), 2, k});
    cases.push_back({"cut into " + std::to_string(k + 1), full.substr(0, whole + 30), 2, k});
  }
  cases.push_back({"400 over 200", numbered_catalog("400", 200), 2, 200});
  cases.push_back({"32767 over 10", numbered_catalog("32767", 10), 2, 10});
  cases.push_back({"32767 over 201", numbered_catalog("32767", 201), 2, 201});
  cases.push_back({"5 over 10", numbered_catalog("5", 10), 2, 5});
  cases.push_back({"250 over 450", numbered_catalog("250", 450), 2, 250});
  cases.push_back({"header 5, nothing else", numbered_catalog("5", 0), 2, 0});
  cases.push_back({"catalog 1, 150 records", numbered_catalog("150", 150), 1, 150});
  cases.push_back({"catalog 1, 450 records", full, 1, 200});
  for (int field : {0, 1, 2}) {
    const std::string f = " field " + std::to_string(field);
    cases.push_back({"bad first" + f, with_bad_record(450, 450, 1, field), 2, 0});
    cases.push_back({"bad 100th" + f, with_bad_record(450, 450, 100, field), 2, 99});
    cases.push_back({"bad 225th" + f, with_bad_record(450, 450, 225, field), 2, 224});
    cases.push_back({"bad last" + f, with_bad_record(450, 450, 450, field), 2, 449});
    cases.push_back({"bad 201st" + f, with_bad_record(450, 450, 201, field), 2, 200});
  }
  return cases;
}

class DamagedCatalog : public ::testing::TestWithParam<Damaged> {};

// Every readable object is found by its number and its name, the numbers beyond are not, and
// the whole run of lookups reports the end of the data at most once.
TEST_P(DamagedCatalog, KeepsEveryReadableObject) {
  const Damaged& c = GetParam();
  TemporaryFolder folder;
  folder.write("damaged.cat", c.bytes);
  WorkingDirectory here(folder.path());
  QuietConsole quiet;
  Catalog catalog;
  ASSERT_TRUE(open_catalog(catalog, quiet.console, "damaged.cat",
                           static_cast<std::int16_t>(c.catalog_number)));
  const auto& records = quiet.console.records();
  EXPECT_EQ(records.end()[-2], " Data for " + format_integer(std::min(c.readable, 200), 3) +
                                   " Objects now in memory.");
  std::string name;
  for (int k = 1; k <= c.readable; ++k) {
    const std::string number = std::to_string(k);
    const std::size_t before = records.size();
    const std::int16_t by_number = find(catalog, quiet.console, number, name);
    ASSERT_LT(by_number, 0) << number;
    EXPECT_EQ(name, pad_text("OBJ" + number, 8));
    EXPECT_EQ(catalog.store.right_ascension[static_cast<std::size_t>(-by_number - 1)], k / 100.0);
    const std::int16_t by_name = find(catalog, quiet.console, "X" + number, name);
    ASSERT_LT(by_name, 0) << "X" << number;
    EXPECT_EQ(catalog.names.name_1[static_cast<std::size_t>(-by_name - 1)],
              pad_text("OBJ" + number, 8));
    EXPECT_LE(framed_messages(records, before), 1u) << "lookup of " << k;
  }
  for (int k : {c.readable + 1, 450, 32767}) {
    if (k <= c.readable) continue;
    EXPECT_EQ(find(catalog, quiet.console, std::to_string(k), name), 99) << k;
  }
  EXPECT_EQ(find(catalog, quiet.console, "NOSUCH", name), 99);
  EXPECT_LE(framed_messages(records, 0), 1u);
  for (const std::string& record : records) EXPECT_LE(record.size(), 81u) << record;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedCatalog, ::testing::ValuesIn(damaged_files()),
                         [](const auto& test_case) {
                           return testing_support::text_name(test_case.param.label);
                         });

// Truncated copies of the supplied catalogs, at several lengths: every record before the cut
// is found by its number under its own first name, and by its name.
TEST(DamagedCatalog, TruncatedSuppliedFilesKeepWhatTheyHold) {
  struct Supplied {
    const char* file;
    int catalog_number;
  };
  for (const Supplied& s : {Supplied{"STAR1.CAT", 2}, Supplied{"RADIO1.CAT", 3},
                            Supplied{"MESSIER.CAT", 4}, Supplied{"STAR1.CAT", 1}}) {
    std::ifstream in(std::string(ZENV87_SOURCE_DATA_DIR) + "/" + s.file, std::ios::binary);
    const std::string full((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int count = s.catalog_number == 1 ? 200 : parse_small_int(full.substr(0, 8));
    for (std::size_t length : {std::size_t{135}, std::size_t{2000}, std::size_t{13668},
                               std::size_t{20000}, full.size() / 2, full.size() - 30}) {
      TemporaryFolder folder;
      folder.write("cut.cat", full.substr(0, length));
      WorkingDirectory here(folder.path());
      QuietConsole quiet;
      Catalog catalog;
      ASSERT_TRUE(open_catalog(catalog, quiet.console, "cut.cat",
                               static_cast<std::int16_t>(s.catalog_number)));
      const int readable = std::min(count, static_cast<int>(length / 68) - 1);
      std::string name;
      for (int k = 1; k <= readable; ++k) {
        const std::string stored = printable_text(full.substr(std::size_t{68} * k, 8));
        ASSERT_LT(find(catalog, quiet.console, std::to_string(k), name), 0)
            << s.file << " cut at " << length << ": " << k;
        ASSERT_EQ(name, stored) << s.file << " cut at " << length << ": " << k;
        if (k % 7 == 0 && count_nonblank(stored) > 0) {
          const std::int16_t object = find(catalog, quiet.console, stored, name);
          ASSERT_LT(object, 0) << stored;
          EXPECT_EQ(name, stored);
        }
      }
      if (readable < count) {
        EXPECT_EQ(find(catalog, quiet.console, std::to_string(readable + 1), name), 99);
      }
      EXPECT_LE(framed_messages(quiet.console.records(), 0), 1u) << s.file << " " << length;
    }
  }
}

// Control bytes in names are shown as '?' and the objects are found by number and by the
// printable form of their names.
TEST(DamagedCatalog, ControlBytesInNames) {
  std::string bytes = header_bytes("3", "Test catalog");
  for (int k = 1; k <= 3; ++k) {
    auto r = numbered_record(k);
    r.name_1 = std::string("A\x1b[") + std::to_string(k) + "J";
    r.name_2 = std::string("\0\0B", 3) + std::to_string(k);
    bytes += record_bytes(r);
  }
  TemporaryFolder folder;
  folder.write("ctl.cat", bytes);
  WorkingDirectory here(folder.path());
  QuietConsole quiet;
  Catalog catalog;
  ASSERT_TRUE(open_catalog(catalog, quiet.console, "ctl.cat", 99));
  std::string name;
  EXPECT_EQ(find(catalog, quiet.console, "2", name), -2);
  EXPECT_EQ(name, "A?[2J   ");
  EXPECT_EQ(find(catalog, quiet.console, "A?[3J", name), -3);
  EXPECT_EQ(find(catalog, quiet.console, "??B1", name), -1);
  EXPECT_EQ(name, "??B1    ");
}

// A file cut short or rewritten after it was opened: each block is read from the file as it is
// now, never from what an earlier read fetched ahead.
TEST(DamagedCatalog, FileChangedWhileOpen) {
  TemporaryFolder folder;
  const std::string path = folder.write("live.cat", numbered_catalog("450", 450));
  WorkingDirectory here(folder.path());
  QuietConsole quiet;
  Catalog catalog;
  ASSERT_TRUE(open_catalog(catalog, quiet.console, "live.cat", 2));
  std::string name;

  // Cut to 250 records: block 2 holds 201-250, the end is reported once.
  std::filesystem::resize_file(path, std::uintmax_t{68} * 251);
  const std::size_t before = quiet.console.records().size();
  EXPECT_EQ(find(catalog, quiet.console, "260", name), 99);
  EXPECT_EQ(find(catalog, quiet.console, "250", name), -50);
  EXPECT_EQ(name, "OBJ250  ");
  EXPECT_EQ(find(catalog, quiet.console, "OBJ1", name), -1);
  EXPECT_EQ(catalog.store.last_number, 250);
  EXPECT_EQ(framed_messages(quiet.console.records(), before), 1u);

  // Rewritten with other names: the next block read shows them.
  std::string rewritten = header_bytes("450", "Test catalog");
  for (int k = 1; k <= 450; ++k) {
    auto r = numbered_record(k);
    r.name_1 = "NEW" + std::to_string(k);
    rewritten += record_bytes(r);
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << rewritten;
  EXPECT_EQ(find(catalog, quiet.console, "230", name), -30);
  EXPECT_EQ(name, "NEW230  ");
  EXPECT_EQ(find(catalog, quiet.console, "7", name), -7);
  EXPECT_EQ(name, "NEW7    ");

  // Cut to nothing but the header: the first block read holds nothing.
  std::filesystem::resize_file(path, 68);
  const std::size_t emptied = quiet.console.records().size();
  EXPECT_EQ(find(catalog, quiet.console, "201", name), 99);
  EXPECT_EQ(find(catalog, quiet.console, "NEW7", name), -7);  // read before the cut
  EXPECT_EQ(find(catalog, quiet.console, "MARS", name), 4);
  EXPECT_LE(framed_messages(quiet.console.records(), emptied), 1u);
}

}  // namespace
}  // namespace zenv87
