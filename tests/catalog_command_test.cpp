// The Catalog definition command: choosing a catalog by number or name, and its listing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "catalog_fixtures.h"
#include "main/almanac.h"
#include "main/commands.h"
#include "tests/case_names.h"
#include "tests/recording_console.h"

namespace zenv87 {
namespace {

using ::testing::ElementsAre;
using testing_support::FixtureRecord;
using testing_support::framed_rule;
using testing_support::header_bytes;
using testing_support::numbered_catalog;
using testing_support::numbered_record;
using testing_support::record_bytes;
using testing_support::TemporaryFolder;
using testing_support::WorkingDirectory;

const std::string kPrompt = " Enter catalog number or file name of catalog: ";
const std::string kListQuestion = " Do you want a list of all objects in catalog? [Yes / No]: ";

// One run of the command in a temporary working directory, with `input` typed.
struct Dialogue {
  // The members are built in this order, and it matters: the console takes the two streams and the
  // almanac takes the console. The folder exists from construction on, so a test can write catalog
  // files into it before it calls run().
  TemporaryFolder folder;
  std::istringstream in;
  std::ostringstream out;
  RecordingConsole console{in, out};
  Almanac almanac{console};

  explicit Dialogue(std::string input) : in(std::move(input)) {}
  void run() {
    WorkingDirectory here(folder.path());
    catalog_command(almanac);
  }
  const std::vector<std::string>& records() const { return console.records(); }
};

struct NumberCase {
  const char* answer;
  int catalog_number;
  const char* file_name;  // 16 characters, as in the messages
  bool opens;             // a supplied file, found from any working directory
};

// GoogleTest finds this by argument-dependent lookup and prints the answer in failure messages;
// without it the struct would appear as raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << "'" << c.answer << "'"; }

class CatalogAnswer : public ::testing::TestWithParam<NumberCase> {};

TEST_P(CatalogAnswer, ChoosesTheFileAndCatalogNumber) {
  const NumberCase& c = GetParam();
  // The N answers the list question, which is asked only after a successful open; after a failed
  // one it stays unread.
  Dialogue d(std::string(c.answer) + "\nN\n");
  d.run();
  EXPECT_EQ(d.almanac.catalog.store.catalog_number, c.catalog_number);
  const auto& r = d.records();
  if (c.opens) {
    ASSERT_GE(r.size(), 3u);
    EXPECT_EQ(r[1], " Successfully opened catalog file " + std::string(c.file_name));
    EXPECT_EQ(r.end()[-2], kListQuestion);
    EXPECT_EQ(r.back(), " ");
  } else {
    EXPECT_THAT(r, ElementsAre(kPrompt, framed_rule(),
                               "      Error opening catalog file " + std::string(c.file_name),
                               framed_rule(), " "));
    // A failed open leaves the catalog already in memory, here the built-in one, with Sirius still
    // in slot 18.
    EXPECT_EQ(d.almanac.catalog.store.last_number, 200);
    EXPECT_EQ(d.almanac.catalog.names.name_2[17], "SIRIUS  ");
  }
}

// A positive number picks a supplied file or $USER.CAT, and 12 is held to 10. 0 and -5 are taken
// as file names, which get catalog number 99, and so is Menu, because that mix of capitals is not
// the command. A file name is cut to 16 characters in the message.
INSTANTIATE_TEST_SUITE_P(Answers, CatalogAnswer,
                         ::testing::Values(NumberCase{"1", 1, "STAR1.CAT       ", true},
                                           NumberCase{"2", 2, "STAR1.CAT       ", true},
                                           NumberCase{"3", 3, "RADIO1.CAT      ", true},
                                           NumberCase{"4", 4, "MESSIER.CAT     ", true},
                                           NumberCase{"12", 10, "$USER.CAT       ", false},
                                           NumberCase{"5", 5, "$USER.CAT       ", false},
                                           NumberCase{"0", 99, "0               ", false},
                                           NumberCase{"-5", 99, "-5              ", false},
                                           NumberCase{"my.cat", 99, "my.cat          ", false},
                                           NumberCase{"Menu", 99, "Menu            ", false},
                                           NumberCase{"a_name_longer_than_16.cat", 99,
                                                      "a_name_longer_th", false}),
                         testing_support::NamedBy<&NumberCase::answer>());

TEST(CatalogCommand, MenuReturnsAndQuitEnds) {
  for (const char* answer : {"MENU", "menu"}) {
    Dialogue d(std::string(answer) + "\n");
    d.run();
    EXPECT_THAT(d.records(), ElementsAre(kPrompt));
    EXPECT_EQ(d.almanac.catalog.store.catalog_number, 1);
  }
  for (const char* answer : {"QUIT", "quit"}) {
    Dialogue d(std::string(answer) + "\n");
    EXPECT_THROW(d.run(), ProgramEnd);
  }
}

TEST(CatalogCommand, CatalogNumberStaysSetWhenTheOpenFails) {
  Dialogue d("4\nN\n");
  d.run();
  EXPECT_EQ(d.almanac.catalog.store.catalog_number, 4);
  // str() replaces the text but leaves the stream's state flags, so an end of input reached in the
  // first run has to be cleared as well.
  d.in.clear();
  d.in.str("7\n");
  d.run();
  // The two now disagree: the number is that of the failed choice, the stars those of catalog 4.
  EXPECT_EQ(d.almanac.catalog.store.catalog_number, 7);
  EXPECT_EQ(d.almanac.catalog.store.last_number, 110);  // still the Messier catalog
  EXPECT_EQ(d.almanac.catalog.names.name_1[30], "M31     ");
}

// A 450-record catalog listed from its file while the store holds records 1 to 200.
TEST(CatalogCommand, ListsEveryRecordOfTheFile) {
  Dialogue d("big.cat\nyes\n");
  FixtureRecord first = numbered_record(1);
  // Values whose printed form is easy to work out: 5.5 h is 5 30 00.0000 and -10.25 degrees is -10
  // 15 00.000.
  first.right_ascension = 5.5;
  first.declination = -10.25;
  std::string bytes = header_bytes("     450", "Listing test") + record_bytes(first);
  for (int k = 2; k <= 450; ++k) bytes += record_bytes(numbered_record(k));
  d.folder.write("big.cat", bytes);
  d.run();
  const auto& r = d.records();
  const auto heading = std::find(r.begin(), r.end(), kListQuestion) + 1;
  ASSERT_LT(heading + 4, r.end());
  EXPECT_EQ(heading[0], "                       Catalog File big.cat         ");
  EXPECT_EQ(heading[1], " ");
  EXPECT_EQ(heading[2], " Number   Name 1     Name 2     Name 3      RA (J2000.0)   DEC (J2000.0)");
  EXPECT_EQ(heading[3], " ");
  EXPECT_EQ(heading[4], "     1   OBJ1       NAME1      X1          5 30 00.0000   -10 15 00.000");
  // Four heading records, one for each star, and the closing blank.
  ASSERT_EQ(r.end() - heading, 4 + 450 + 1);
  EXPECT_EQ(r.end()[-2].substr(0, 21), "   450   OBJ450     N");
  EXPECT_EQ(r.back(), " ");
  EXPECT_EQ(d.almanac.catalog.store.first_loaded, 1);
  EXPECT_EQ(d.almanac.catalog.store.last_loaded, 200);
  EXPECT_EQ(d.almanac.catalog.store.catalog_number, 99);
}

// The open found where the data ends (and said so once): the listing shows what is there.
TEST(CatalogCommand, ListingShowsTheRecordsTheFileHolds) {
  Dialogue d("short.cat\nY\n");
  d.folder.write("short.cat", numbered_catalog("       5", 3));
  d.run();
  const auto& r = d.records();
  // The header is record 1 and the three stars are records 2 to 4, so the first read beyond the
  // data is record 5. That the header's count is also 5 is a coincidence.
  EXPECT_EQ(
      std::count(r.begin(), r.end(), "      Error at record   5 in catalog file short.cat       "),
      1);
  const auto heading = std::find(r.begin(), r.end(), kListQuestion) + 1;
  ASSERT_EQ(r.end() - heading, 4 + 3 + 1);
  EXPECT_EQ(heading[6].substr(0, 10), "     3   O");
  EXPECT_EQ(heading[7], " ");
}

// The listing finds the end of a file that holds less than its header says, beyond the first
// block: it reports it, and the lookups that page afterwards stop there without a word.
TEST(CatalogCommand, EndFoundByTheListingIsNotReportedAgain) {
  Dialogue d("short.cat\nY\n");
  d.folder.write("short.cat", numbered_catalog("     450", 300));
  d.run();
  const auto& r = d.records();
  // One error message is framed by two rules, so two rules mean one report.
  EXPECT_EQ(std::count(r.begin(), r.end(), framed_rule()), 2);
  EXPECT_NE(
      std::find(r.begin(), r.end(), "      Error at record   302 in catalog file short.cat       "),
      r.end());
  // Lowered from the header's 450 to the stars actually found, which is what stops the later
  // lookups at 300.
  EXPECT_EQ(d.almanac.catalog.store.last_number, 300);
  // r refers to the console's live list, so the comparison after the loop also sees records the
  // lookups add.
  const std::size_t listed = r.size();
  // 300 and 301 straddle the new end of the catalog; OBJ7 lies far before the stars asked for
  // first.
  for (const char* typed : {"300", "OBJ250", "301", "NOSUCH", "OBJ7"}) {
    Object object;
    std::string name;
    identify_object(d.almanac.catalog, d.console, pad_text(typed, 8), object, name);
    EXPECT_EQ(!object.found(), std::string(typed) == "301" || std::string(typed) == "NOSUCH")
        << typed;
  }
  EXPECT_EQ(r.size(), listed);
}

TEST(CatalogCommand, OnlyAYesAnswerLists) {
  // 1 counts as a yes, while YESPLEASE does not, so a leading Y is not enough.
  for (const auto& [answer, lists] :
       {std::pair{"Y", true}, std::pair{"yes", true}, std::pair{"1", true}, std::pair{"N", false},
        std::pair{"", false}, std::pair{"YESPLEASE", false}}) {
    Dialogue d(std::string("small.cat\n") + answer + "\n");
    d.folder.write("small.cat", numbered_catalog("2", 2));
    d.run();
    const auto question = std::find(d.records().begin(), d.records().end(), kListQuestion);
    ASSERT_NE(question, d.records().end());
    // From the question on: with a listing, 1 question, 4 headings, 2 stars and 1 blank make 8
    // records; without one, the question and the blank.
    EXPECT_EQ(d.records().end() - question, lists ? 1 + 4 + 2 + 1 : 2) << answer;
  }
}

// The program itself, started in a folder without catalog files, finds the supplied ones.
TEST(CatalogCommand, ProgramFindsSuppliedCatalogsFromAnyFolder) {
  TemporaryFolder folder;
  const std::string output = (folder.path() / "output.txt").string();
  // The temporary stream is destroyed at the end of this statement, which writes out and closes
  // the file before the shell reads it.
  std::ofstream(folder.path() / "input.txt") << "CATALOG\n4\nY\nQUIT\n";
  const std::string command =
      "cd '" + folder.path().string() + "' && '" ZENV87_EXECUTABLE "' < input.txt > output.txt";
  // The status is 0 only when both the cd and the program succeed, so QUIT must end the program
  // with status 0.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(output);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Successfully opened catalog file MESSIER.CAT"), std::string::npos);
  EXPECT_NE(text.find("Data for 110 Objects now in memory."), std::string::npos);
  EXPECT_NE(text.find("\n   31   M31        ANDROMED   NGC 224 "), std::string::npos);
  EXPECT_NE(text.find("Stop - Program terminated."), std::string::npos);
}

}  // namespace
}  // namespace zenv87
