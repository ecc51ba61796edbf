// The zenv87-catalog tool run as a user runs it: list then build gives back each supplied
// catalog file, a refused table writes nothing, and the almanac opens what the tool built.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/program_runner.h"

namespace {

namespace fs = std::filesystem;
using zenv87::program_test::CommandRun;
using zenv87::program_test::file_text;
using zenv87::program_test::run_shell;

// The program's path is quoted here but `arguments` goes to the shell as it stands, so one string
// can carry several words or none, and callers quote each path in it themselves.
std::string tool(const std::string& arguments) {
  return std::string("'") + ZENV87_CATALOG_TOOL + "' " + arguments;
}

// Single quotes keep blanks and other special characters literal; `text` must hold no single
// quote, which would end the quoting early.
std::string shell_quoted(const std::string& text) { return "'" + text + "'"; }

// A fresh folder for one test, removed afterwards.
struct Folder {
  Folder() {
    std::string name = (fs::temp_directory_path() / "zenv87_tool_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer of `name`, which
    // afterwards holds the real path.
    EXPECT_NE(mkdtemp(name.data()), nullptr);
    path = name;
  }
  ~Folder() { fs::remove_all(path); }
  std::string operator/(const std::string& file) const { return (path / file).string(); }
  fs::path path;
};

const std::string kHeader =
    "name_1,name_2,name_3,right_ascension_h,declination_deg,pm_right_ascension_s_per_century,"
    "pm_declination_arcsec_per_century,parallax_arcsec,radial_velocity_km_s,magnitude\n";

TEST(CatalogTool, ListThenBuildReproducesEachSuppliedCatalog) {
  Folder folder;
  int catalogs = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(ZENV87_SOURCE_DATA_DIR)) {
    if (entry.path().extension() != ".CAT") continue;
    ++catalogs;
    const std::string original = file_text(entry.path().string());
    ASSERT_GE(original.size(), 68u);
    // The file starts with a count of 8 characters, then 60 of identification: the 68 bytes
    // required above.
    std::string identification = original.substr(8, 60);
    // The padding blanks go before the text is passed to --id. If all 60 are blank, npos + 1 wraps
    // to 0 and the whole string is erased.
    identification.erase(identification.find_last_not_of(' ') + 1);

    const std::string csv = folder / "listed.csv";
    const CommandRun listed =
        run_shell(tool("list " + shell_quoted(entry.path().string())), "", csv);
    ASSERT_EQ(listed.status, 0) << entry.path() << listed.err;
    const CommandRun built =
        run_shell(tool("build " + shell_quoted(csv) + " " + shell_quoted(folder / "new.CAT") +
                       " --id " + shell_quoted(identification)));
    ASSERT_EQ(built.status, 0) << entry.path() << built.err;
    EXPECT_EQ(built.out + built.err, "");
    // Compared inside EXPECT_TRUE so that a failure prints the path and not the bytes of two
    // catalogs.
    EXPECT_TRUE(file_text(folder / "new.CAT") == original) << entry.path() << " not reproduced";
  }
  // Without this count the test would pass on a folder with no catalogs, the loop having checked
  // nothing.
  EXPECT_EQ(catalogs, 3);
}

TEST(CatalogTool, ARefusedTableWritesNothing) {
  Folder folder;
  const std::string out = folder / "OLD.CAT";
  std::ofstream(out, std::ios::binary) << "the file that was there";
  std::ofstream(folder / "bad.csv", std::ios::binary)
      << kHeader << "GOOD,,,1,2,0,0,0,0,1\nBAD,,,24.5,2,0,0,0,0,1\nWORSE,,,1,2,0,0\n";
  const CommandRun r =
      run_shell(tool("build " + shell_quoted(folder / "bad.csv") + " " + shell_quoted(out)));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  const std::string in = folder / "bad.csv";
  // Both bad lines are reported in one run, before the summary that counts them.
  EXPECT_EQ(r.err, "zenv87-catalog: " + in + ":3: right_ascension_h '24.5' is outside 0 to 24 h\n" +
                       "zenv87-catalog: " + in + ":4: 7 fields, 10 expected: parallax_arcsec " +
                       "is missing\n" + "zenv87-catalog: 2 lines refused; " + out +
                       " is not written\n");
  EXPECT_EQ(file_text(out), "the file that was there");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path)) ++files;
  // The two are OLD.CAT and bad.csv.
  EXPECT_EQ(files, 2);  // no temporary file left behind

  const std::string good = folder / "good.csv";
  std::ofstream(good, std::ios::binary) << kHeader << "GOOD,,,1,2,0,0,0,0,1\n";
  // "/./" spells the same file differently, so comparing the two path strings would not show that
  // they match.
  const CommandRun over_itself = run_shell(tool(
      "build " + shell_quoted(good) + " " + shell_quoted(folder.path.string() + "/./good.csv")));
  EXPECT_EQ(over_itself.status, 1);
  EXPECT_NE(over_itself.err.find("is the input table itself"), std::string::npos);
  EXPECT_EQ(file_text(good), kHeader + "GOOD,,,1,2,0,0,0,0,1\n");

  // With "-" as input the table comes from standard input; 61 characters is one more than the
  // limit.
  const CommandRun long_id =
      run_shell(tool("build - " + shell_quoted(out) + " --id " + std::string(61, 'x')),
                kHeader + "A,,,1,2,0,0,0,0,1\n");
  EXPECT_EQ(long_id.status, 1);
  EXPECT_EQ(long_id.err,
            "zenv87-catalog: the catalog identification is longer than 60 characters\n");
  EXPECT_EQ(file_text(out), "the file that was there");
}

TEST(CatalogTool, TheAlmanacOpensAndListsABuiltCatalog) {
  Folder folder;
  std::ofstream(folder / "two.csv", std::ios::binary)
      << kHeader << "ALP  CMA,SIRIUS,-16 1591,6.75247,-16.7161,-3.8115,-120.81,0.3751,-7.6,-1.58\n"
      << "M31,ANDROMED,NGC 224,0.712,41.27,0,0,0,0,3.44\n";
  const std::string cat = folder / "TWO.CAT";
  ASSERT_EQ(
      run_shell(tool("build " + shell_quoted(folder / "two.csv") + " " + shell_quoted(cat))).status,
      0);
  EXPECT_EQ(fs::status(cat).permissions() & fs::perms::others_read, fs::perms::others_read);
  // The almanac is started inside the folder because its answers, one per line, name TWO.CAT
  // without a path.
  const CommandRun almanac = run_shell(
      "cd " + shell_quoted(folder.path.string()) + " && '" + std::string(ZENV87_EXECUTABLE) + "'",
      "4\nTWO.CAT\nY\nQ\n");
  EXPECT_EQ(almanac.status, 0);
  // No --id was given, so the identification is made from the table's file name.
  EXPECT_NE(almanac.out.find("\nCatalog ID is Built from two.csv"), std::string::npos)
      << almanac.out;
  EXPECT_NE(almanac.out.find("\nData for   2 Objects now in memory."), std::string::npos);
  EXPECT_NE(almanac.out.find("\n    2   M31        ANDROMED   NGC 224"), std::string::npos);
}

TEST(CatalogTool, WrongCommandLinesGiveTheUsageAndStatus2) {
  // In order: no command, an unknown one, no output file, an extra argument, --id without its
  // text, an unknown option, then list with no file and with two. Status 2 sets these apart from
  // refused data, which gives 1.
  for (const char* arguments :
       {"", "frobnicate", "build only.csv", "build a.csv b.CAT c", "build a.csv b.CAT --id",
        "build a.csv b.CAT --colour", "list", "list a.CAT b.CAT"}) {
    const CommandRun r = run_shell(tool(arguments));
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_NE(r.err.find("Usage: zenv87-catalog build IN.csv OUT.CAT [--id TEXT]\n"),
              std::string::npos)
        << arguments;
  }
  const CommandRun help = run_shell(tool("--help"));
  EXPECT_EQ(help.status, 0);
  // Help that was asked for goes to standard output; after a wrong command line the same text goes
  // to standard error.
  EXPECT_TRUE(help.out.starts_with("Usage: zenv87-catalog build IN.csv OUT.CAT [--id TEXT]\n"));
}

TEST(CatalogTool, ListingWhatIsNotACatalogFailsWithoutOutput) {
  Folder folder;
  std::ofstream(folder / "notes.txt") << "not a catalog\n";
  // A 14-byte text, shorter than the 68-byte header, a file that does not exist, and a folder.
  for (const std::string& file :
       {folder / "notes.txt", folder / "missing.CAT", folder.path.string()}) {
    const CommandRun r = run_shell(tool("list " + shell_quoted(file)));
    EXPECT_EQ(r.status, 1) << file;
    EXPECT_EQ(r.out, "") << file;
    EXPECT_TRUE(r.err.starts_with("zenv87-catalog: " + file + " ")) << r.err;
  }
}

}  // namespace
