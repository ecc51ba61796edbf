// Catalog files: opening, the header, loading blocks, and files that are broken or hostile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog_fixtures.h"
#include "console/text_format.h"
#include "tests/case_names.h"

namespace zenv87 {
namespace {

using ::testing::ElementsAre;
using testing_support::framed_rule;
using testing_support::header_bytes;
using testing_support::numbered_catalog;
using testing_support::numbered_record;
using testing_support::QuietConsole;
using testing_support::record_bytes;
using testing_support::TemporaryFolder;
using testing_support::WorkingDirectory;

// Opens `bytes` written as `name` in a temporary folder (the name as typed, from that folder).
struct OpenedFixture {
  // Declared before the catalog, so it is destroyed after it: the folder object outlives the
  // catalog that has a file open in it.
  TemporaryFolder folder;
  QuietConsole quiet;
  Catalog catalog;
  bool loaded = false;

  // The result is stored, not asserted, because gtest's ASSERT macros cannot be used in a
  // constructor and several tests expect the open to fail. `here` ends with the constructor, so
  // tests that page later work through the file the catalog already holds open.
  explicit OpenedFixture(const std::string& bytes, std::int16_t catalog_number = 99,
                         const std::string& name = "test.cat") {
    folder.write(name, bytes);
    WorkingDirectory here(folder.path());
    loaded = open_catalog(catalog, quiet.console, name, catalog_number);
  }
  const std::vector<std::string>& records() const { return quiet.console.records(); }
};

// A default-constructed Catalog holds the built-in objects 1 to 200 and serves as the reference. A
// failed open must leave the ranges, first names and right ascensions equal to it.
void expect_store_is_builtin(const Catalog& catalog) {
  const Catalog builtin;
  EXPECT_EQ(catalog.store.last_number, 200);
  EXPECT_EQ(catalog.store.first_loaded, 1);
  EXPECT_EQ(catalog.store.last_loaded, 200);
  EXPECT_EQ(catalog.names.name_1, builtin.names.name_1);
  EXPECT_EQ(catalog.store.right_ascension, builtin.store.right_ascension);
}

TEST(OpenCatalog, LoadsAWholeSmallCatalogAndReportsIt) {
  OpenedFixture f(numbered_catalog("       3", 3));
  ASSERT_TRUE(f.loaded);
  // The file name is padded to 16 characters and the identification to 60, so 12 letters are
  // followed by 48 blanks. The two counts are 5 and 3 characters wide.
  EXPECT_THAT(f.records(), ElementsAre(" Successfully opened catalog file test.cat        ",
                                       " Catalog ID is Test catalog" + std::string(48, ' '),
                                       " Number of data records to be processed is     3",
                                       " Data for   3 Objects now in memory.", " "));
  const CatalogStore& s = f.catalog.store;
  EXPECT_EQ(s.first_number, 1);
  EXPECT_EQ(s.last_number, 3);
  EXPECT_EQ(s.first_loaded, 1);
  EXPECT_EQ(s.last_loaded, 3);
  // Slots count from 0 and objects from 1, so slot 2 is object 3 while block 1 is in memory.
  EXPECT_EQ(f.catalog.names.name_1[2], "OBJ3    ");
  EXPECT_EQ(f.catalog.names.name_2[2], "NAME3   ");
  EXPECT_EQ(f.catalog.names.name_3[2], "X3      ");
  EXPECT_EQ(s.right_ascension[2], 0.03);
  EXPECT_EQ(s.declination[2], -0.03);
  EXPECT_EQ(s.pm_right_ascension[2], 0.5);
  EXPECT_EQ(s.pm_declination[2], -1.5);
  EXPECT_EQ(s.parallax[2], 0.25f);
  EXPECT_EQ(s.radial_velocity[2], -3.0f);
  EXPECT_EQ(s.magnitude[2], 4.5f);
  // Slot 4 keeps what the built-in catalog left there.
  EXPECT_EQ(f.catalog.names.name_1[3], "BET  CET");
}

struct HeaderCase {
  const char* count;
  int records_in_file;
  bool loaded;
  // This and last_loaded are compared only when `loaded` is true; the refused cases leave them 0.
  int last_number;
  int last_loaded;
};

class HeaderCount : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderCount, IsReadAnywhereInItsEightCharacters) {
  const HeaderCase& c = GetParam();
  OpenedFixture f(numbered_catalog(c.count, c.records_in_file));
  EXPECT_EQ(f.loaded, c.loaded);
  if (c.loaded) {
    EXPECT_EQ(f.catalog.store.last_number, c.last_number);
    EXPECT_EQ(f.catalog.store.last_loaded, c.last_loaded);
    EXPECT_EQ(f.records().back(), " ");
  } else {
    // The file is opened before its header is read, so a bad count gives the success line first
    // and the framed error after it.
    EXPECT_THAT(f.records(),
                ElementsAre(" Successfully opened catalog file test.cat        ", framed_rule(),
                            "      Error in header record in catalog file test.cat        ",
                            framed_rule()));
    expect_store_is_builtin(f.catalog);
  }
}

// Blanks within the eight characters are skipped, so "1 2" reads as 12. The count must lie between
// 1 and 32767, the largest signed 16-bit value; a sign after the digits is refused. Of 450 objects
// only 200 are in memory at once, so last_loaded is 200 there.
INSTANTIATE_TEST_SUITE_P(
    Counts, HeaderCount,
    ::testing::Values(HeaderCase{"     450", 450, true, 450, 200},
                      HeaderCase{"  +12", 12, true, 12, 12}, HeaderCase{"1 2", 12, true, 12, 12},
                      HeaderCase{"ABC", 5, false, 0, 0}, HeaderCase{"0", 5, false, 0, 0},
                      HeaderCase{"-5", 5, false, 0, 0}, HeaderCase{"", 5, false, 0, 0},
                      HeaderCase{"32768", 5, false, 0, 0}, HeaderCase{"99999", 5, false, 0, 0},
                      HeaderCase{"5-", 5, false, 0, 0}),
    testing_support::NamedBy<&HeaderCase::count>());

TEST(OpenCatalog, BlankIdentificationIsAHeaderError) {
  // The count and the record are both good, so the blank identification alone causes the refusal.
  OpenedFixture f(header_bytes("       1", "") + record_bytes(numbered_record(1)));
  EXPECT_FALSE(f.loaded);
  EXPECT_EQ(f.records()[2], "      Error in header record in catalog file test.cat        ");
}

TEST(OpenCatalog, MissingFileLeavesTheStoreUnchanged) {
  TemporaryFolder folder;
  WorkingDirectory here(folder.path());
  QuietConsole quiet;
  Catalog catalog;
  EXPECT_FALSE(open_catalog(catalog, quiet.console, "nothere.cat", 99));
  // There is no success line here, unlike with a bad header: the open itself failed.
  EXPECT_THAT(quiet.console.records(),
              ElementsAre(framed_rule(), "      Error opening catalog file nothere.cat     ",
                          framed_rule()));
  expect_store_is_builtin(catalog);
}

TEST(OpenCatalog, FolderOrDeviceIsNotOpened) {
  TemporaryFolder folder;
  std::filesystem::create_directory(folder.path() / "sub.cat");
  WorkingDirectory here(folder.path());
  // A folder can bear a catalog's name, /dev/zero supplies bytes without end and /dev/null
  // supplies none. Each must be turned away at the open, before any header is read.
  for (const char* name : {"sub.cat", "/dev/zero", "/dev/null"}) {
    QuietConsole quiet;
    Catalog catalog;
    EXPECT_FALSE(open_catalog(catalog, quiet.console, name, 99)) << name;
    // Three lines are the upper rule, the message and the lower rule.
    ASSERT_EQ(quiet.console.records().size(), 3u);
    EXPECT_EQ(quiet.console.records()[1].substr(0, 33), "      Error opening catalog file ");
  }
}

TEST(OpenCatalog, CatalogOneReadsTwoHundredRecordsWhateverTheHeaderSays) {
  OpenedFixture f(numbered_catalog("     150", 150), 1);
  ASSERT_TRUE(f.loaded);
  const auto& r = f.records();
  // The eight lines are the opening, the identification, the count, three for the framed error,
  // the objects in memory and a blank one.
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[2], " Number of data records to be processed is   200");
  EXPECT_EQ(r[3], framed_rule());
  // The header is record 1 and the 150 objects are records 2 to 151, so the first one missing is
  // record 152.
  EXPECT_EQ(r[4], "      Error at record 152 in catalog file test.cat        ");
  EXPECT_EQ(r[6], " Data for 150 Objects now in memory.");
  EXPECT_EQ(f.catalog.store.last_number, 150);  // the catalog ends where the file does
  EXPECT_EQ(f.catalog.store.last_loaded, 150);
}

// Files that end early or hold nonsense: each gives its framed message and keeps what it read.
struct BrokenFile {
  const char* label;
  std::string bytes;
  bool loaded;
  const char* message;  // the framed text, or "" for none
  // Where the file loads, this is the record number in the message less 2: one for the header and
  // one for the record that failed. An error at record 5 leaves 3 objects.
  int last_loaded;
};

// gtest finds this function by its signature and prints the label for a case, in place of a dump
// of the struct's bytes.
void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.label; }

// Spoils one field of an otherwise good record: 0 and 1 pick doubles, 2 and 3 floats, so both
// widths are covered, with NaN and with infinities of either sign.
std::string nan_record(int which) {
  auto r = numbered_record(2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  if (which == 0) r.right_ascension = nan;
  if (which == 1) r.pm_declination = -inf;
  if (which == 2) r.parallax = std::numeric_limits<float>::infinity();
  if (which == 3) r.magnitude = std::numeric_limits<float>::quiet_NaN();
  return record_bytes(r);
}

std::vector<BrokenFile> broken_files() {
  // Cutting 30 bytes off these 272 leaves 242: the header, two whole records and 38 bytes of the
  // third, so the error is at record 4 and 2 objects remain.
  const std::string three = numbered_catalog("       3", 3);
  const std::string two_records =
      record_bytes(numbered_record(1)) + record_bytes(numbered_record(2));
  // The text file is long enough for a header record, but its first eight characters, "Stars of",
  // hold no count. Where a bad record is followed by good ones, those are not loaded either:
  // loading stops at the first unusable number.
  return {
      {"empty", "", false, "Error in header record in catalog file test.cat        ", 0},
      {"short header", "      12Test", false,
       "Error in header record in catalog file test.cat        ", 0},
      {"text", "Stars of the northern sky\nVega 18 36 56\nDeneb 20 41 26\n" + std::string(40, 'x'),
       false, "Error in header record in catalog file test.cat        ", 0},
      {"header only", header_bytes("       5", "Test"), true,
       "Error at record   2 in catalog file test.cat        ", 0},
      {"count above records", numbered_catalog("      10", 3), true,
       "Error at record   5 in catalog file test.cat        ", 3},
      {"length not a multiple of 68", three.substr(0, three.size() - 30), true,
       "Error at record   4 in catalog file test.cat        ", 2},
      {"NaN right ascension",
       header_bytes("3", "T") + record_bytes(numbered_record(1)) + nan_record(0) +
           record_bytes(numbered_record(3)),
       true, "Error at record   3 in catalog file test.cat        ", 1},
      {"NaN in the first record", header_bytes("3", "T") + nan_record(0) + two_records, true,
       "Error at record   2 in catalog file test.cat        ", 0},
      {"infinite proper motion", header_bytes("2", "T") + two_records.substr(0, 68) + nan_record(1),
       true, "Error at record   3 in catalog file test.cat        ", 1},
      {"infinite parallax", header_bytes("2", "T") + two_records.substr(0, 68) + nan_record(2),
       true, "Error at record   3 in catalog file test.cat        ", 1},
      {"NaN magnitude", header_bytes("2", "T") + two_records.substr(0, 68) + nan_record(3), true,
       "Error at record   3 in catalog file test.cat        ", 1},
  };
}

class BrokenCatalogFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenCatalogFile, GivesItsFramedMessage) {
  const BrokenFile& c = GetParam();
  OpenedFixture f(c.bytes);
  EXPECT_EQ(f.loaded, c.loaded);
  const auto& r = f.records();
  // The table leaves out the six blanks that indent a framed message, so they are added here.
  const auto framed = std::find(r.begin(), r.end(), "      " + std::string(c.message));
  // This has to stop the test, since the lines below dereference the iterator and its neighbours.
  ASSERT_NE(framed, r.end()) << "no message: " << c.message;
  EXPECT_EQ(*(framed - 1), framed_rule());
  EXPECT_EQ(*(framed + 1), framed_rule());
  if (c.loaded) {
    EXPECT_EQ(f.catalog.store.last_loaded, c.last_loaded);
    // A load that succeeds ends with a line of one blank, so the object count is the line before
    // it.
    EXPECT_EQ(r[r.size() - 2],
              " Data for " + format_integer(c.last_loaded, 3) + " Objects now in memory.");
  } else {
    expect_store_is_builtin(f.catalog);
  }
}

// The labels contain blanks, which gtest does not accept in a test name, so text_name turns each
// into a usable one.
INSTANTIATE_TEST_SUITE_P(Hostile, BrokenCatalogFile, ::testing::ValuesIn(broken_files()),
                         [](const auto& test_case) {
                           return testing_support::text_name(test_case.param.label);
                         });

TEST(OpenCatalog, ControlCharactersInNamesAndIdentificationAreShownAsQuestionMarks) {
  auto r = numbered_record(1);
  r.name_1 = std::string("AB\x1b[2J", 6);
  // The length is given because a string built from a plain literal would end at the first zero
  // byte and be empty.
  r.name_2 = std::string("\0\0\0\0\0\0\0\0", 8);
  // The literal is split because a hex escape takes in every hex digit that follows: written
  // together, the D would become part of \x7f.
  r.name_3 =
      "C\x7f"
      "D\r\n";
  OpenedFixture f(header_bytes("1", std::string("Bell\a here", 10)) + record_bytes(r));
  ASSERT_TRUE(f.loaded);
  EXPECT_EQ(f.records()[1], " Catalog ID is Bell? here" + std::string(50, ' '));
  EXPECT_EQ(f.catalog.names.name_1[0], "AB?[2J  ");
  // Zero bytes are shown as question marks too, not taken as blank padding.
  EXPECT_EQ(f.catalog.names.name_2[0], "????????");
  EXPECT_EQ(f.catalog.names.name_3[0], "C?D??   ");
}

// Paging through a 450-record catalog: 1-200, 201-400, 401-450, then 1-200 again.
TEST(LoadNextBlock, PagesThroughTheCatalogAndBack) {
  OpenedFixture f(numbered_catalog("     450", 450));
  ASSERT_TRUE(f.loaded);
  // A reference, so the checks in the loop see the store as each load leaves it.
  const CatalogStore& s = f.catalog.store;
  struct Block {
    int first, last;
  };
  // Opening has already loaded objects 1 to 200, so the first call brings in 201. The last block
  // is short, with 50 objects, and the call after it starts over at 1.
  for (const Block& expected : {Block{201, 400}, Block{401, 450}, Block{1, 200}, Block{201, 400}}) {
    load_next_block(f.catalog, f.quiet.console);
    EXPECT_EQ(s.first_loaded, expected.first);
    EXPECT_EQ(s.last_loaded, expected.last);
    EXPECT_EQ(f.catalog.names.name_1[0], pad_text("OBJ" + std::to_string(expected.first), 8));
    // A block fills the slots from 0, whatever its first number: object 400 of block 201 to 400 is
    // in slot 199, and object 450 of the next block is in slot 49.
    const auto last_slot = static_cast<std::size_t>(expected.last - expected.first);
    EXPECT_EQ(f.catalog.store.right_ascension[last_slot], expected.last / 100.0);
  }
  EXPECT_EQ(s.last_number, 450);
}

TEST(LoadNextBlock, WholeCatalogInMemoryNeverPages) {
  // 200 is the edge case: it fills the memory exactly, so there is still no second block to fetch.
  for (int count : {200, 37}) {
    OpenedFixture f(numbered_catalog(std::to_string(count), count));
    const std::size_t records_before = f.records().size();
    load_next_block(f.catalog, f.quiet.console);
    EXPECT_EQ(f.catalog.store.first_loaded, 1);
    EXPECT_EQ(f.catalog.store.last_loaded, count);
    EXPECT_EQ(f.records().size(), records_before);
  }
  QuietConsole quiet;
  // The built-in catalog is complete in memory with no file opened, so the call must change
  // nothing and print nothing.
  Catalog builtin;
  load_next_block(builtin, quiet.console);
  EXPECT_EQ(builtin.store.last_loaded, 200);
  EXPECT_TRUE(quiet.console.records().empty());
}

// A header promising 450 records over a file of 300: block 2 stops at record 302, which is
// reported once; from then on the catalog is 300 records long and pages 1-200, 201-300.
TEST(LoadNextBlock, ReadFailureEndsTheCatalogThere) {
  OpenedFixture f(numbered_catalog("     450", 300));
  const CatalogStore& s = f.catalog.store;
  load_next_block(f.catalog, f.quiet.console);
  // The last line is the closing rule, so the message is the one before it. Paging words it in
  // capitals and without the file name, unlike the error given during an open.
  EXPECT_EQ(f.records().end()[-2], "      ERROR AT RECORD   302 IN CATALOG FILE");
  EXPECT_EQ(s.first_loaded, 201);
  EXPECT_EQ(s.last_loaded, 300);
  EXPECT_EQ(s.last_number, 300);
  // Object 300 is in slot 99 because the block starts at 201.
  EXPECT_EQ(f.catalog.names.name_1[99], "OBJ300  ");
  const std::size_t records = f.records().size();
  struct Block {
    int first, last;
  };
  for (const Block& expected : {Block{1, 200}, Block{201, 300}, Block{1, 200}}) {
    load_next_block(f.catalog, f.quiet.console);
    EXPECT_EQ(s.first_loaded, expected.first);
    EXPECT_EQ(s.last_loaded, expected.last);
    EXPECT_EQ(f.catalog.names.name_1[0], pad_text("OBJ" + std::to_string(expected.first), 8));
  }
  EXPECT_EQ(f.records().size(), records);  // nothing more to report
}

// A block that reads nothing holds nothing: the catalog ends before it and the first block
// comes back, read again from the file.
TEST(LoadNextBlock, BlockThatReadsNothingGivesWayToTheFirst) {
  struct Case {
    const char* label;
    int count, records;
    int last_number;  // after the load
    int first_loaded, last_loaded;
  };
  // In both cases the file ends exactly at a block boundary, so the failing load cannot read even
  // one object.
  for (const Case& c :
       {Case{"400 over 200", 400, 200, 200, 1, 200}, Case{"650 over 400", 650, 400, 400, 1, 200}}) {
    OpenedFixture f(numbered_catalog(std::to_string(c.count), c.records));
    const CatalogStore& s = f.catalog.store;
    while (s.last_loaded < c.records) load_next_block(f.catalog, f.quiet.console);
    // The loop above has paged until the file's last object is in memory, so the next load is the
    // one that runs into the end.
    const std::size_t before = f.records().size();
    load_next_block(f.catalog, f.quiet.console);
    EXPECT_EQ(f.records().size() - before, 3u) << c.label;  // one framed message
    // With 200 objects the header and the data take records 1 to 201, so the failure is at record
    // 202.
    EXPECT_EQ(f.records()[before + 1],
              "      ERROR AT RECORD " + format_integer(c.records + 2, 5) + " IN CATALOG FILE")
        << c.label;
    EXPECT_EQ(s.last_number, c.last_number) << c.label;
    EXPECT_EQ(s.first_loaded, c.first_loaded) << c.label;
    EXPECT_EQ(s.last_loaded, c.last_loaded) << c.label;
    // The range alone would not show which objects are in the slots; the name proves that block 1
    // was read again.
    EXPECT_EQ(f.catalog.names.name_1[0], "OBJ1    ") << c.label;
  }
}

// A failed open or a bad header keeps the previous catalog and its file: its blocks still page.
TEST(OpenCatalog, PreviousFileStaysReadableAfterAFailedOpen) {
  TemporaryFolder folder;
  folder.write("big.cat", numbered_catalog("450", 450));
  folder.write("bad.cat", numbered_catalog("ABC", 3));
  WorkingDirectory here(folder.path());
  QuietConsole quiet;
  Catalog catalog;
  ASSERT_TRUE(open_catalog(catalog, quiet.console, "big.cat", 2));
  // The two failures differ: missing.cat cannot be opened at all, while bad.cat opens and is then
  // refused for its count. Neither may replace the file that big.cat left open.
  EXPECT_FALSE(open_catalog(catalog, quiet.console, "missing.cat", 99));
  EXPECT_FALSE(open_catalog(catalog, quiet.console, "bad.cat", 99));
  // On POSIX systems a removed file stays readable through a descriptor that is still open, so the
  // load below succeeds only if the catalog kept its own.
  std::filesystem::remove("big.cat");  // the open file is still read
  load_next_block(catalog, quiet.console);
  EXPECT_EQ(catalog.store.first_loaded, 201);
  EXPECT_EQ(catalog.store.last_loaded, 400);
  EXPECT_EQ(catalog.names.name_1[0], "OBJ201  ");
}

TEST(FindCatalogFile, BareNameFallsBackToTheSuppliedFolder) {
  TemporaryFolder folder;
  WorkingDirectory here(folder.path());
  // The name comes with trailing blanks, as a padded field would hold it; they are dropped before
  // the search.
  const std::string found = find_catalog_file("MESSIER.CAT     ");
  EXPECT_NE(found, "MESSIER.CAT");
  EXPECT_TRUE(std::filesystem::is_regular_file(found)) << found;
  EXPECT_EQ(std::filesystem::path(found).filename(), "MESSIER.CAT");
  // A name with a folder is taken as given.
  EXPECT_EQ(find_catalog_file("./MESSIER.CAT"), "./MESSIER.CAT");
  // A file of that name in the working directory comes first.
  folder.write("MESSIER.CAT", numbered_catalog("1", 1));
  EXPECT_EQ(find_catalog_file("MESSIER.CAT"), "MESSIER.CAT");
}

TEST(FindCatalogFile, DollarUserIsALiteralName) {
  TemporaryFolder folder;
  WorkingDirectory here(folder.path());
  QuietConsole quiet;
  Catalog catalog;
  // No file has this name yet, so the open fails.
  EXPECT_FALSE(open_catalog(catalog, quiet.console, "$USER.CAT", 5));
  // The file's name really starts with a dollar sign. Opening it shows that the text is used as it
  // stands, with no environment variable put in its place.
  folder.write("$USER.CAT", numbered_catalog("2", 2));
  EXPECT_TRUE(open_catalog(catalog, quiet.console, "$USER.CAT", 5));
  EXPECT_EQ(catalog.names.name_1[1], "OBJ2    ");
  // A shell would run the text in the brackets and create `pwned` in the working folder. The open
  // must find the file with this literal name, and the last check confirms that no command ran.
  folder.write("$(touch pwned)", numbered_catalog("1", 1));
  EXPECT_TRUE(open_catalog(catalog, quiet.console, "$(touch pwned)", 99));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

}  // namespace
}  // namespace zenv87
