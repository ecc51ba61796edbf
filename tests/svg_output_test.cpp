// Pictures written beside the screen (--svg DIR): one file for each whole-sky Navigation table
// and each Daily configuration, numbered in their order, the screen the same as without the
// option; a folder that cannot be taken ends the run at once with status 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/program_runner.h"

namespace {

namespace fs = std::filesystem;
using zenv87::program_test::CommandRun;
using zenv87::program_test::file_text;

CommandRun run(const std::string& arguments, const std::string& script) {
  return zenv87::program_test::run_shell(std::string("'") + ZENV87_EXECUTABLE + "' " + arguments,
                                         script);
}

// A folder of its own for each test process (CTest runs the tests side by side), empty.
fs::path fresh_folder(const std::string& name) {
  fs::path path = fs::temp_directory_path() / ("zenv87_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(path);
  return path;
}

std::vector<std::string> file_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SvgOutput, EachWholeSkyAndDailyTableIsOnePictureAndTheScreenIsUnchanged) {
  // Two whole-sky requests with a single star between them, two daily configurations, and a
  // whole-sky request refused for a date outside the ephemeris (no table, no picture).
  const std::string script =
      "6\nALL\n870101.0,-100,40\nN\nSIRIUS\n/\nN\nALL\n870615.21,-70.5,42.3\nN\n"
      "ALL\n860101,/,/\nM\n7\n870615.21\nN\n870329.12\nM\nQ\n";
  const CommandRun plain = run("", script);
  ASSERT_EQ(plain.status, 0);

  const fs::path folder = fresh_folder("svg_tables") / "made" / "here";
  const CommandRun pictures = run("--svg '" + folder.string() + "'", script);
  EXPECT_EQ(pictures.status, 0);
  EXPECT_EQ(pictures.err, "");
  EXPECT_EQ(pictures.out, plain.out);
  const std::vector<std::string> expected = {"001-navigation-all.svg", "002-navigation-all.svg",
                                             "003-daily-configuration.svg",
                                             "004-daily-configuration.svg"};
  EXPECT_EQ(file_names(folder), expected);
  const std::string first = file_text(folder / expected[0]);
  EXPECT_NE(first.find(">Celestial Navigation Data for 1987 Jan  1 at  0 00 00 UT (GMT)</text>"),
            std::string::npos);
  EXPECT_NE(file_text(folder / expected[3])
                .find(">Geocentric Configurations for 1987 Mar 29 AT "
                      "12 00 00 TDT</text>"),
            std::string::npos);

  // With CSV files as well, in the same folder, which holds an earlier run's pictures: they are
  // replaced, and the files of each kind numbered on their own.
  const CommandRun both = run("--csv '" + folder.string() + "' --svg '" + folder.string() + "'",
                              "1\n1\nMARS\n870601,1,2\nM\n7\n870615.21\nM\nQ\n");
  EXPECT_EQ(both.status, 0);
  EXPECT_EQ(both.err, "");
  EXPECT_EQ(run("", "1\n1\nMARS\n870601,1,2\nM\n7\n870615.21\nM\nQ\n").out, both.out);
  const std::vector<std::string> after = {"001-daily-configuration.svg",
                                          "001-position-apparent-mars.csv",
                                          "002-daily-configuration.csv"};
  EXPECT_EQ(file_names(folder), after);
  fs::remove_all(folder.parent_path().parent_path());
}

TEST(SvgOutput, AFolderThatCannotBeTakenEndsTheRunAtOnceWithStatus1) {
  const fs::path base = fresh_folder("svg_refused");
  fs::create_directories(base / "users");
  std::ofstream(base / "users" / "notes.txt") << "mine\n";
  std::ofstream(base / "plain") << "a file\n";
  struct Case {
    fs::path folder;
    std::string message;
  };
  const Case cases[] = {
      {base / "users", "cannot write into folder '" + (base / "users").string() +
                           "': it holds 'notes.txt', which the almanac did not write"},
      {base / "plain", "'" + (base / "plain").string() + "' is not a folder"},
      {base / "plain" / "below",
       "cannot create folder '" + (base / "plain" / "below").string() + "': Not a directory"},
  };
  for (const Case& c : cases) {
    const CommandRun r = run("--svg '" + c.folder.string() + "'", "6\nALL\n/\nM\nQ\n");
    EXPECT_EQ(r.status, 1) << c.folder;
    EXPECT_EQ(r.out, "") << c.folder;  // the almanac did not start
    EXPECT_EQ(r.err, "zenv87: " + c.message + "\n") << c.folder;
  }
  EXPECT_EQ(file_names(base / "users"), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(file_text(base / "plain"), "a file\n");
  fs::remove_all(base);
}

// A picture that cannot be written ends the run after its table's last line, with the message
// and status 1. The almanac's files may not grow past 2 kB (ulimit -f, in blocks of 512 bytes);
// the screen goes through a pipe.
TEST(SvgOutput, APictureThatCannotBeWrittenEndsTheRunAfterItsTable) {
  const fs::path folder = fresh_folder("svg_full");
  const std::string run = folder.string() + ".";
  std::ofstream(run + "in", std::ios::binary) << "6\nALL\n870101.0,-100,40\nM\nQ\n";
  std::string line = "{ sh -c 'ulimit -f 4";
  line += R"(; exec "$0" --svg "$1"' ')";
  line += std::string(ZENV87_EXECUTABLE) + "' '" + folder.string() + "' < '" + run + "in' 2> '";
  line += run + "err'; echo $? > '" + run + "status'; } | cat > '" + run + "out'";
  ASSERT_EQ(std::system(line.c_str()), 0);
  const std::string screen = file_text(run + "out");
  EXPECT_EQ(file_text(run + "status"), "1\n");
  EXPECT_EQ(file_text(run + "err"), "zenv87: cannot write '" +
                                        (folder / "001-navigation-all.svg").string() +
                                        "': File too large\n");
  EXPECT_TRUE(screen.ends_with("\nARIES      100 06.8\n")) << screen.substr(screen.size() - 200);
  for (const char* part : {"in", "out", "err", "status"}) fs::remove(run + part);
  fs::remove_all(folder);
}

}  // namespace
