// A catalog star whose place cannot be computed (a proper motion of 1e300, which an older catalog
// tool accepted) is refused by every command that reduces stars with its own message: no table
// line and no message about the dates of the span.
#include <gtest/gtest.h>

#include <string>

#include "catalog/catalog.h"
#include "main/commands.h"
#include "tests/catalog_fixtures.h"
#include "tests/program_runner.h"

namespace zenv87 {
namespace {

constexpr const char* kRefusal = " Place cannot be computed for this object.";

// A catalog of two stars: the first moving 1e300 seconds of time a century, the second sound.
std::string unplaceable_catalog() {
  testing_support::FixtureRecord fast = testing_support::numbered_record(1);
  fast.name_1 = "FAST";
  fast.pm_right_ascension = 1e300;
  return testing_support::header_bytes("2", "A star without a place") +
         testing_support::record_bytes(fast) +
         testing_support::record_bytes(testing_support::numbered_record(2));
}

TEST(UnplaceableStar, EachCommandRefusesItWithItsOwnMessage) {
  struct Case {
    const char* command_name;
    void (*command)(Almanac&);
    const char* typed;
  };
  const Case cases[] = {
      {"apparent position", position_command, "APPARENT\nFAST\n870101,1,3\nM\nM\n"},
      {"astrometric position", position_command, "ASTROMET\nFAST\n870101,1,3\nM\nM\n"},
      {"navigation", navigation_command, "FAST\n870101.0,-100,40\nM\n"},
      {"rise, set and transit", rise_set_command, "FAST\n870101,3,-90,40\nM\n"},
  };
  testing_support::TemporaryFolder folder;
  const std::string path = folder.write("FAST.CAT", unplaceable_catalog());
  for (const Case& c : cases) {
    const program_test::Dialogue d = program_test::run_command(c.command, c.typed, [&](Almanac& a) {
      testing_support::QuietConsole quiet;
      a.catalog.store.catalog_number = 99;
      ASSERT_TRUE(open_catalog(a.catalog, quiet.console, path, 99));
    });
    int refusals = 0;
    for (const std::string& r : d.records) {
      refusals += r == kRefusal;
      EXPECT_EQ(r.find("allowed date"), std::string::npos) << c.command_name << ": " << r;
      EXPECT_NE(r.rfind(" 198", 0), 0u) << c.command_name << " printed a line: " << r;
      EXPECT_NE(r.rfind(" 2446", 0), 0u) << c.command_name << " printed a line: " << r;
      EXPECT_NE(r.rfind(" FAST ", 0), 0u) << c.command_name << " printed a line: " << r;
      EXPECT_NE(r.rfind(" ARIES", 0), 0u) << c.command_name << " printed the Aries line";
    }
    EXPECT_EQ(refusals, 1) << c.command_name;
  }
}

// The sound star of the same catalog is served after the refusal, in the same run.
TEST(UnplaceableStar, TheNextStarIsServed) {
  testing_support::TemporaryFolder folder;
  const std::string path = folder.write("FAST.CAT", unplaceable_catalog());
  const program_test::Dialogue d = program_test::run_command(
      navigation_command, "FAST\n870101.0,-100,40\nN\nOBJ2\n/\nM\n", [&](Almanac& a) {
        testing_support::QuietConsole quiet;
        a.catalog.store.catalog_number = 99;
        ASSERT_TRUE(open_catalog(a.catalog, quiet.console, path, 99));
      });
  int star_lines = 0;
  int aries_lines = 0;
  for (const std::string& r : d.records) {
    star_lines += r.rfind(" OBJ2 ", 0) == 0;
    aries_lines += r.rfind(" ARIES", 0) == 0;
  }
  EXPECT_EQ(star_lines, 1);
  EXPECT_EQ(aries_lines, 1);
}

}  // namespace
}  // namespace zenv87
