// The zenv87-catalog tool run as a user runs it: list then build gives back each supplied
// catalog file, a refused table writes nothing, and the almanac opens what the tool built.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/program_runner.h"

namespace {

namespace fs = std::filesystem;
using zenv87::program_test::CommandRun;
using zenv87::program_test::file_text;
using zenv87::program_test::run_shell;

// The tool's path is put in single quotes, but the arguments go to the shell as they stand, so
// callers quote file names themselves and may add options such as --id 'From the option'.
std::string tool(const std::string& arguments) {
  return std::string("'") + ZENV87_CATALOG_TOOL + "' " + arguments;
}

// Single quotes keep blanks and other shell characters literal. The text must hold no single
// quote, which would end the quoting early.
std::string shell_quoted(const std::string& text) { return "'" + text + "'"; }

// A fresh folder for one test, removed afterwards.
struct Folder {
  // mkdtemp overwrites the six X's in the buffer it is given, so the name is a local string that
  // path copies only afterwards. The check is an EXPECT because the ASSERT macros cannot be used
  // in a constructor.
  Folder() {
    std::string name = (fs::temp_directory_path() / "zenv87_tool_XXXXXX").string();
    EXPECT_NE(mkdtemp(name.data()), nullptr);
    path = name;
  }
  // remove_all deletes a symbolic link itself and does not follow it, so a test's link to
  // /dev/null goes while the device stays.
  ~Folder() { fs::remove_all(path); }
  std::string operator/(const std::string& file) const { return (path / file).string(); }
  fs::path path;
};

// The ten columns in the order that list prints them and these tables give them: three names, then
// seven numbers. The row A,,,1,2,0,0,0,0,1 has right ascension 1 h, declination 2 degrees and
// magnitude 1, with names 2 and 3 left empty.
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
    // A catalog begins with a header of 68 bytes, so anything shorter is no catalog, and
    // reproducing it would prove nothing.
    ASSERT_GE(original.size(), 68u);
    // The third argument of run_shell sends the listing to this file, which build then reads. Each
    // catalog overwrites the files of the one before.
    const std::string csv = folder / "listed.csv";
    const CommandRun listed =
        run_shell(tool("list " + shell_quoted(entry.path().string())), "", csv);
    ASSERT_EQ(listed.status, 0) << entry.path() << listed.err;
    const CommandRun built =
        run_shell(tool("build " + shell_quoted(csv) + " " + shell_quoted(folder / "new.CAT")));
    ASSERT_EQ(built.status, 0) << entry.path() << built.err;
    EXPECT_EQ(built.out + built.err, "");
    // Compared inside EXPECT_TRUE so that a mismatch reports the catalog's path and not two whole
    // binary files.
    EXPECT_TRUE(file_text(folder / "new.CAT") == original) << entry.path() << " not reproduced";
  }
  // Without this count, a data folder with no .CAT files would pass, since the loop would check
  // nothing.
  EXPECT_EQ(catalogs, 3);
}

// The identification of a built file: --id, else the table's identification comment, else the
// table's name.
TEST(CatalogTool, TheIdentificationComesFromTheOptionTheCommentOrTheTableName) {
  struct Case {
    const char* comment;
    // Begins with a blank when not empty, because it is appended directly to the quoted output
    // path.
    const char* option;
    const char* identification;
  };
  // The second row has both sources and shows that the option wins over the comment. The last row
  // shows that a comment without the identification key is passed over and the table's name is
  // used.
  const Case cases[] = {
      {"# identification: From the table\n", "", "From the table"},
      {"# identification: From the table\n", " --id 'From the option'", "From the option"},
      {"", " --id 'From the option'", "From the option"},
      {"", "", "Built from old.csv"},
      {"# a note, not an identification\n", "", "Built from old.csv"},
  };
  Folder folder;
  for (const Case& c : cases) {
    std::ofstream(folder / "old.csv", std::ios::binary | std::ios::trunc)
        << c.comment << kHeader << "A,,,1,2,0,0,0,0,1\n";
    const CommandRun r = run_shell(tool("build " + shell_quoted(folder / "old.csv") + " " +
                                        shell_quoted(folder / "OUT.CAT") + c.option));
    ASSERT_EQ(r.status, 0) << c.comment << c.option << r.err;
    const std::string built = file_text(folder / "OUT.CAT");
    // The identification fills bytes 8 to 67 of the header, after the eight-character object
    // count, and is padded with blanks to 60 characters.
    EXPECT_EQ(built.substr(8, 60), (c.identification + std::string(60, ' ')).substr(0, 60))
        << c.comment << c.option;
  }
}

// The bytes of a text literal, its terminating zero left out (a zero inside is kept).
template <std::size_t N>
std::string bytes_of(const char (&text)[N]) {
  return std::string(text, N - 1);
}

// Name bytes 0x80 to 0xFF, control bytes and backslashes survive a listing and a build: the
// listing is printable ASCII, with those bytes written as \xNN.
TEST(CatalogTool, NameBytesOutsidePrintableAsciiSurviveListAndBuild) {
  Folder folder;
  // Three names of 8 bytes and these 44 bytes of numbers make up one record of 68.
  const std::string numbers(44, '\0');  // every number 0
  const std::string identification = bytes_of("\x8Eltere Sterne \\ \x01");
  // The header holds the count 3, right-aligned in 8 characters, and the identification padded to
  // 60. Three records follow, and every name is padded to 8 bytes by hand.
  const std::string original =
      "       3" + identification + std::string(60 - identification.size(), ' ') +
      bytes_of("\x80\x81\xFE\xFF    ") + bytes_of("G\x94TTING ") + bytes_of("\x01\x1F\x7F     ") +
      numbers + bytes_of("A\\B     ") + bytes_of(",\"\xE9\"    ") + bytes_of("\x00       ") +
      numbers + std::string(8, '\xDB') + "PLAIN   " + std::string(8, ' ') + numbers;
  // One header and three records; a name padded wrongly above would shift all that follows it, so
  // the test stops here.
  ASSERT_EQ(original.size(), 4u * 68);
  std::ofstream(folder / "BYTES.CAT", std::ios::binary) << original;
  const CommandRun listed = run_shell(tool("list " + shell_quoted(folder / "BYTES.CAT")));
  ASSERT_EQ(listed.status, 0) << listed.err;
  // The listing drops the blanks that pad a name and doubles a backslash, so A\B is listed as
  // A\\B. A field with a comma or a quote is put in quotes and its own quotes are doubled: the
  // name of comma, quote, byte E9, quote becomes ",""\xE9""". Names made only of blanks become
  // empty fields.
  EXPECT_EQ(listed.out, R"(# identification: \x8Eltere Sterne \\ \x01
)" + kHeader + R"(\x80\x81\xFE\xFF,G\x94TTING,\x01\x1F\x7F,0,0,0,0,0,0,0
A\\B,",""\xE9""",\x00,0,0,0,0,0,0,0
\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB,PLAIN,,0,0,0,0,0,0,0
)");
  std::ofstream(folder / "bytes.csv", std::ios::binary) << listed.out;
  const CommandRun built = run_shell(tool("build " + shell_quoted(folder / "bytes.csv") + " " +
                                          shell_quoted(folder / "AGAIN.CAT")));
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_TRUE(file_text(folder / "AGAIN.CAT") == original);
}

TEST(CatalogTool, ARefusedTableWritesNothing) {
  Folder folder;
  const std::string out = folder / "OLD.CAT";
  // Known contents at the output path let the test tell an untouched file from one that was
  // truncated or replaced.
  std::ofstream(out, std::ios::binary) << "the file that was there";
  std::ofstream(folder / "bad.csv", std::ios::binary)
      << kHeader
      << "GOOD,,,1,2,0,0,0,0,1\nBAD,,,24.5,2,0,0,0,0,1\nWORSE,,,1,2,0,0\nFAST,,,1,2,0,1e300,0,0,"
         "1\n";
  const CommandRun r =
      run_shell(tool("build " + shell_quoted(folder / "bad.csv") + " " + shell_quoted(out)));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  const std::string in = folder / "bad.csv";
  EXPECT_EQ(r.err, "zenv87-catalog: " + in + ":3: right_ascension_h '24.5' is outside 0 to 24 h\n" +
                       "zenv87-catalog: " + in + ":4: 7 fields, 10 expected: parallax_arcsec " +
                       "is missing\n" + "zenv87-catalog: " + in +
                       ":5: pm_declination_arcsec_per_century '1e300' is more than 100000 "
                       "arcseconds per century\n" +
                       "zenv87-catalog: 3 lines refused; " + out + " is not written\n");
  EXPECT_EQ(file_text(out), "the file that was there");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path)) ++files;
  EXPECT_EQ(files, 2);  // no temporary file left behind

  const std::string good = folder / "good.csv";
  std::ofstream(good, std::ios::binary) << kHeader << "GOOD,,,1,2,0,0,0,0,1\n";
  // The /./ makes the output path differ from the input path as text while naming the same file,
  // so comparing the two strings would not be enough to refuse it.
  const CommandRun over_itself = run_shell(tool(
      "build " + shell_quoted(good) + " " + shell_quoted(folder.path.string() + "/./good.csv")));
  EXPECT_EQ(over_itself.status, 1);
  EXPECT_NE(over_itself.err.find("is the input table itself"), std::string::npos);
  EXPECT_EQ(file_text(good), kHeader + "GOOD,,,1,2,0,0,0,0,1\n");

  // The table comes from standard input here, named by a dash. The identification has 61
  // characters, one more than the header's field can hold.
  const CommandRun long_id =
      run_shell(tool("build - " + shell_quoted(out) + " --id " + std::string(61, 'x')),
                kHeader + "A,,,1,2,0,0,0,0,1\n");
  EXPECT_EQ(long_id.status, 1);
  EXPECT_EQ(long_id.err,
            "zenv87-catalog: the catalog identification is longer than 60 characters\n");
  EXPECT_EQ(file_text(out), "the file that was there");
}

// build writes only a regular file: what is not one, or a link to what is not one, is refused
// and left as it was; a link to a regular file is written through and stays a link.
TEST(CatalogTool, BuildWritesOnlyARegularFile) {
  Folder folder;
  const std::string table = folder / "one.csv";
  std::ofstream(table, std::ios::binary) << kHeader << "A,,,1,2,0,0,0,0,1\n";
  // Opening a FIFO for writing normally waits for a reader, and there is none here. A build that
  // opened its output before checking the kind of file would hang.
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_directory(folder / "folder");
  // The link named to_nothing points at a path that is never created, so it dangles.
  const std::pair<const char*, std::string> links[] = {{"to_device", "/dev/null"},
                                                       {"to_fifo", folder / "fifo"},
                                                       {"to_folder", folder / "folder"},
                                                       {"to_nothing", folder / "absent"}};
  for (const auto& [link, target] : links) fs::create_symlink(target, folder.path / link);
  struct Case {
    const char* out;
    const char* message;
  };
  const Case cases[] = {
      {"fifo", "is a FIFO, not a regular file"},
      {"folder", "is a folder, not a regular file"},
      {"to_device", "is a symbolic link to a device, not to a regular file"},
      {"to_fifo", "is a symbolic link to a FIFO, not to a regular file"},
      {"to_folder", "is a symbolic link to a folder, not to a regular file"},
      {"to_nothing", "is a symbolic link to no file"},
  };
  for (const Case& c : cases) {
    // Refused before the table is read: an endless table gives the same refusal.
    for (const std::string& in : {table, std::string("/dev/zero")}) {
      const CommandRun r =
          run_shell(tool("build " + shell_quoted(in) + " " + shell_quoted(folder / c.out)));
      EXPECT_EQ(r.status, 1) << c.out;
      EXPECT_EQ(r.err,
                "zenv87-catalog: " + (folder / c.out) + " " + c.message + "; it is not written\n");
    }
  }
  // symlink_status looks at the entry itself without following links, so this fails if the FIFO
  // was replaced by a file or by a link.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder / "fifo")));
  EXPECT_TRUE(fs::is_empty(folder / "folder"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  for (const auto& [link, target] : links) {
    EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
    EXPECT_EQ(fs::read_symlink(folder / link), target) << link;
  }
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path)) ++entries;
  // The seven are one.csv, the FIFO, the folder and the four links.
  EXPECT_EQ(entries, 7);  // nothing created, no temporary file left

  const std::string file = folder / "target.CAT";
  std::ofstream(file, std::ios::binary) << "the old file";
  fs::create_symlink(file, folder.path / "to_file");
  const CommandRun through =
      run_shell(tool("build " + shell_quoted(table) + " " + shell_quoted(folder / "to_file")));
  EXPECT_EQ(through.status, 0) << through.err;
  EXPECT_TRUE(fs::is_symlink(folder / "to_file"));
  EXPECT_EQ(fs::read_symlink(folder / "to_file"), file);
  EXPECT_TRUE(file_text(file).starts_with("       1Built from one.csv ")) << file_text(file);
  // The header and the single record, 68 bytes each. The link must still point at the same target,
  // so the new contents were put in the target and not in place of the link.
  EXPECT_EQ(fs::file_size(file), 2u * 68);
}

// /dev/zero never yields a newline, so its first line has no end. Only the limit of 4096 bytes
// lets the tool stop, and with nothing read after it exactly one line is counted as refused.
TEST(CatalogTool, AnEndlessLineIsRefusedAtItsBound) {
  Folder folder;
  const std::string out = folder / "OUT.CAT";
  const CommandRun r = run_shell(tool("build /dev/zero " + shell_quoted(out)));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "zenv87-catalog: /dev/zero:1: the line is longer than 4096 bytes; the table is not "
            "read further\nzenv87-catalog: 1 line refused; " +
                out + " is not written\n");
  EXPECT_FALSE(fs::exists(out));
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
  // Other users must be able to read a built catalog; one left readable by its owner alone fails
  // here.
  EXPECT_EQ(fs::status(cat).permissions() & fs::perms::others_read, fs::perms::others_read);
  // The almanac is started inside the folder, so the script can answer with the bare name TWO.CAT.
  const CommandRun almanac = run_shell(
      "cd " + shell_quoted(folder.path.string()) + " && '" + std::string(ZENV87_EXECUTABLE) + "'",
      "4\nTWO.CAT\nY\nQ\n");
  EXPECT_EQ(almanac.status, 0);
  EXPECT_NE(almanac.out.find("\nCatalog ID is Built from two.csv"), std::string::npos)
      << almanac.out;
  EXPECT_NE(almanac.out.find("\nData for   2 Objects now in memory."), std::string::npos);
  // M31 is the second row of the table, so it must be listed as object 2 with its three names in
  // column order.
  EXPECT_NE(almanac.out.find("\n    2   M31        ANDROMED   NGC 224"), std::string::npos);
}

// Status 2 marks a wrong command line, while a refused table or an unreadable catalog gives 1. The
// files named here do not exist, so the arguments must be judged before any file is opened.
TEST(CatalogTool, WrongCommandLinesGiveTheUsageAndStatus2) {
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
  EXPECT_TRUE(help.out.starts_with("Usage: zenv87-catalog build IN.csv OUT.CAT [--id TEXT]\n"));
}

// A text file, a missing file and a folder all fail alike: status 1, a message that starts with
// the path, and nothing on standard output that could be taken for a listing.
TEST(CatalogTool, ListingWhatIsNotACatalogFailsWithoutOutput) {
  Folder folder;
  std::ofstream(folder / "notes.txt") << "not a catalog\n";
  for (const std::string& file :
       {folder / "notes.txt", folder / "missing.CAT", folder.path.string()}) {
    const CommandRun r = run_shell(tool("list " + shell_quoted(file)));
    EXPECT_EQ(r.status, 1) << file;
    EXPECT_EQ(r.out, "") << file;
    EXPECT_TRUE(r.err.starts_with("zenv87-catalog: " + file + " ")) << r.err;
  }
}

}  // namespace
