// The folder of a run's table files: the names and numbers of its files, which folders are
// taken and which refused, what is removed from a folder taken again, and the files' streams.
#include "main/output_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>

namespace zenv87 {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed with everything in it at the end.
struct Scratch {
  Scratch() {
    char pattern[] = "/tmp/zenv87_folder_XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
  }
  ~Scratch() { fs::remove_all(root); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  fs::path root;
};

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string message_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const OutputError& e) {
    return e.message;
  }
  return "";
}

TEST(OutputFileName, NumberCommandKindAndObject) {
  struct Case {
    int number;
    const char* command;
    const char* kind;
    const char* object;
    const char* name;
  };
  const Case cases[] = {
      {1, "position", "apparent", "MARS", "001-position-apparent-mars.csv"},
      {2, "sidereal_times", "sidereal_times", "", "002-sidereal-times.csv"},
      // A kind the command's name holds is not repeated.
      {3, "daily_configuration", "configuration", "", "003-daily-configuration.csv"},
      {4, "catalog_definition", "catalog", "STAR1.CAT", "004-catalog-definition-star1-cat.csv"},
      {5, "physical_ephemeris", "rotation", "JUPITER",
       "005-physical-ephemeris-rotation-jupiter.csv"},
      // Blanks, punctuation and bytes beyond ASCII become one '-', none at the ends.
      {6, "navigation", "navigation", " ALP  CEN ", "006-navigation-alp-cen.csv"},
      {7, "position", "astrometric", "\x82/../x", "007-position-astrometric-x.csv"},
      {8, "rise_set_transit", "rise_set_transit", "\xE9\xE9", "008-rise-set-transit.csv"},
      {1000, "navigation", "navigation", "ALL", "1000-navigation-all.csv"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(output_file_name(c.number, c.command, c.kind, c.object, ".csv"), c.name);
    EXPECT_TRUE(is_output_file_name(c.name)) << c.name;
  }
  EXPECT_EQ(output_file_name(12, "position", "apparent", "SUN", ".svg"),
            "012-position-apparent-sun.svg");
}

TEST(OutputFileName, OnlyTheAlmanacsNamesAreItsOwn) {
  for (const char* name :
       {"001-position-apparent-mars.svg", "0042-navigation.csv", "003-daily-configuration.csv"}) {
    EXPECT_TRUE(is_output_file_name(name)) << name;
  }
  for (const char* name :
       {"2023-sales.csv", "01-position.csv", "001-position.txt", "001-position-.csv",
        "001-position--x.csv", "001-Position.csv", "001-positions.csv", "001position.csv",
        "notes.txt", ".hidden", "001-navigation.csv~"}) {
    EXPECT_FALSE(is_output_file_name(name)) << name;
  }
}

TEST(OutputFolder, AMissingFolderIsCreatedWithItsParents) {
  const Scratch s;
  const fs::path path = s.root / "a" / "b";
  OutputFolder folder(path.string(), ".csv");
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(folder.path(), path.string() + "/");
  const auto first = folder.create("position", "apparent", "MARS");
  const auto second = folder.create("sidereal_times", "sidereal_times", "");
  EXPECT_EQ(first->path(), path.string() + "/001-position-apparent-mars.csv");
  EXPECT_EQ(names_in(path),
            (std::set<std::string>{"001-position-apparent-mars.csv", "002-sidereal-times.csv"}));
}

// A folder taken again loses the almanac's files of its suffix only.
TEST(OutputFolder, AFolderOfTheAlmanacsFilesIsTakenAndItsFilesOfTheSuffixRemoved) {
  const Scratch s;
  for (const char* name : {"001-position-apparent-mars.csv", "002-navigation-all.csv",
                           "001-position-apparent-mars.svg"}) {
    write_file(s.root / name, "old");
  }
  OutputFolder folder(s.root.string() + "/", ".csv");
  EXPECT_EQ(names_in(s.root), (std::set<std::string>{"001-position-apparent-mars.svg"}));
  folder.create("navigation", "navigation", "ALL");
  EXPECT_EQ(names_in(s.root),
            (std::set<std::string>{"001-position-apparent-mars.svg", "001-navigation-all.csv"}));
}

// Anything the almanac did not write makes the folder refused, and nothing in it is touched:
// a file of the user's, a folder, and a FIFO, a link or a second folder named like an almanac
// file (none is opened, so a FIFO without a reader blocks nothing).
TEST(OutputFolder, AFolderHoldingAnythingElseIsRefusedUntouched) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"notes.txt", [](const fs::path& p) { write_file(p, "mine"); }},
      {"2023-sales.csv", [](const fs::path& p) { write_file(p, "mine"); }},
      {"sub", [](const fs::path& p) { fs::create_directory(p); }},
      {"003-navigation.csv", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"004-navigation.csv", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
      {"005-navigation.csv", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const Case& c : cases) {
    const Scratch s;
    write_file(s.root / "001-position-apparent-mars.csv", "old");
    c.make(s.root / c.name);
    EXPECT_EQ(message_of([&] { OutputFolder(s.root.string(), ".csv"); }),
              "cannot write into folder '" + s.root.string() + "': it holds '" + c.name +
                  "', which the almanac did not write");
    EXPECT_EQ(names_in(s.root), (std::set<std::string>{"001-position-apparent-mars.csv", c.name}));
  }
}

TEST(OutputFolder, APathThatIsNoFolderIsRefused) {
  const Scratch s;
  write_file(s.root / "file.csv", "mine");
  ASSERT_EQ(mkfifo((s.root / "fifo").c_str(), 0600), 0);
  for (const char* name : {"file.csv", "fifo"}) {
    const std::string path = (s.root / name).string();
    EXPECT_EQ(message_of([&] { OutputFolder(path, ".csv"); }), "'" + path + "' is not a folder");
  }
  EXPECT_EQ(message_of([&] { OutputFolder((s.root / "file.csv" / "x").string(), ".csv"); }),
            "cannot create folder '" + (s.root / "file.csv" / "x").string() + "': Not a directory");
  EXPECT_EQ(file_size(s.root / "file.csv"), 4u);
}

// A file is always created new: a name taken since the folder was checked is an error, and the
// thing under that name is left as it was.
TEST(OutputFolder, AFileIsNeverOpenedOverAnExistingName) {
  const Scratch s;
  OutputFolder folder(s.root.string(), ".csv");
  ASSERT_EQ(mkfifo((s.root / "001-sidereal-times.csv").c_str(), 0600), 0);
  const std::string path = s.root.string() + "/001-sidereal-times.csv";
  EXPECT_EQ(message_of([&] { folder.create("sidereal_times", "sidereal_times", ""); }),
            "cannot create '" + path + "': File exists");
  EXPECT_TRUE(fs::is_fifo(path));
}

TEST(OutputFile, WritesThroughItsBufferAndRemembersAFailure) {
  const Scratch s;
  {
    OutputFolder folder(s.root.string(), ".csv");
    const auto file = folder.create("sidereal_times", "sidereal_times", "");
    std::ostream out(file.get());
    const std::string row(100, 'x');
    for (int i = 0; i < 1000; ++i) out << row << "\r\n";  // beyond one buffer
    EXPECT_TRUE(out.good());
    EXPECT_TRUE(file->close());
    EXPECT_EQ(file_size(s.root / "001-sidereal-times.csv"), 102000u);
  }
  const int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  OutputFile full(fd, "/dev/full");
  std::ostream out(&full);
  out << "a row\r\n";
  EXPECT_TRUE(out.good());  // still in the buffer
  out.flush();
  EXPECT_FALSE(out.good());
  EXPECT_EQ(full.error(), ENOSPC);
  EXPECT_FALSE(full.close());
}

}  // namespace
}  // namespace zenv87
