// The executable's command line and exit status: --help and --version, wrong options, and a
// screen that cannot be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "tests/program_runner.h"

namespace {

using zenv87::program_test::CommandRun;

// Runs the almanac with `arguments` (shell text) and `script` on standard input.
CommandRun run(const std::string& arguments, const std::string& script = "",
               const std::string& out_target = "") {
  // The arguments are joined as shell text, so the shell splits them and removes quotes: --year ''
  // passes an empty argument. An empty out_target leaves standard output captured in the result;
  // otherwise it goes to the file named.
  return zenv87::program_test::run_shell(std::string("'") + ZENV87_EXECUTABLE + "' " + arguments,
                                         script, out_target);
}

TEST(CommandLine, HelpGoesToStandardOutput) {
  // --he shows that an option may be shortened, and the last entry that --help acts before a
  // --version after it.
  for (const char* option : {"--help", "--he", "--help --version"}) {
    const CommandRun r = run(option);
    EXPECT_EQ(r.status, 0) << option;
    EXPECT_TRUE(r.out.starts_with(
        "Usage: zenv87 [--help] [--version] [--csv DIR] [--svg DIR] [--year YYYY]\n"))
        << option;
    EXPECT_NE(r.out.find("--version    output version information and exit"), std::string::npos);
    EXPECT_EQ(r.err, "") << option;
  }
}

// The almanac and the catalog tool print their name and the same version, then the same
// copyright and licence lines, on standard output.
TEST(CommandLine, VersionOfBothProgramsGoesToStandardOutputInOneForm) {
  struct Case {
    const char* executable;
    const char* first_line;
  };
  // Holds what the first program prints after its name and version. The first pass fills it and so
  // compares the text with itself; the second pass makes the real comparison.
  std::string rest_of_the_first;
  for (const Case& c : {Case{ZENV87_EXECUTABLE, "zenv87 1.3P.87\n"},
                        Case{ZENV87_CATALOG_TOOL, "zenv87-catalog 1.3P.87\n"}}) {
    const CommandRun r =
        zenv87::program_test::run_shell(std::string("'") + c.executable + "' --version", "");
    EXPECT_EQ(r.status, 0) << c.executable;
    EXPECT_EQ(r.err, "") << c.executable;
    // This has to be an ASSERT, because the substr below cuts by the length of the expected line
    // and would cut in the wrong place if the output began otherwise.
    ASSERT_TRUE(r.out.starts_with(c.first_line)) << r.out;
    const std::string rest = r.out.substr(std::string_view(c.first_line).size());
    EXPECT_TRUE(rest.starts_with("Copyright (C) ")) << r.out;
    EXPECT_NE(rest.find("\nLicense MIT: <https://opensource.org/licenses/MIT>.\n"),
              std::string::npos)
        << r.out;
    if (rest_of_the_first.empty()) rest_of_the_first = rest;
    EXPECT_EQ(rest, rest_of_the_first) << c.executable;
  }
}

TEST(CommandLine, WrongCommandLinesGiveTheUsageOnStandardErrorAndStatus2) {
  struct Case {
    const char* arguments;
    const char* first_line;
  };
  // 1961 and 2050 lie one year outside each end of the range. 02027 and ' 2027' would be read as
  // 2027 by a lenient number parser, so they show that exactly four digits are required. The shell
  // strips the quotes, and the message shows the argument with its leading blank.
  const Case cases[] = {
      {"--frobnicate", "zenv87: unrecognized option '--frobnicate'\n"},
      {"--help=yes", "zenv87: unrecognized option '--help=yes'\n"},
      {"-h", "zenv87: invalid option -- 'h'\n"},
      {"MARS", "zenv87: unexpected argument 'MARS'\n"},
      {"--year", "zenv87: option '--year' requires an argument\n"},
      {"--year 1961", "zenv87: --year takes a year from 1962 to 2049, not '1961'\n"},
      {"--year 2050", "zenv87: --year takes a year from 1962 to 2049, not '2050'\n"},
      {"--year=87", "zenv87: --year takes a year from 1962 to 2049, not '87'\n"},
      {"--year 02027", "zenv87: --year takes a year from 1962 to 2049, not '02027'\n"},
      {"--year 2027x", "zenv87: --year takes a year from 1962 to 2049, not '2027x'\n"},
      {"--year ' 2027'", "zenv87: --year takes a year from 1962 to 2049, not ' 2027'\n"},
      {"--year ''", "zenv87: --year takes a year from 1962 to 2049, not ''\n"},
      {"--svg", "zenv87: option '--svg' requires an argument\n"},
      {"--csv", "zenv87: option '--csv' requires an argument\n"},
  };
  for (const Case& c : cases) {
    const CommandRun r = run(c.arguments, "Q\n");
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;  // the almanac did not start
    EXPECT_EQ(r.err,
              std::string(c.first_line) +
                  "Usage: zenv87 [--help] [--version] [--csv DIR] [--svg DIR] [--year YYYY]\n"
                  "Try 'zenv87 --help' for more information.\n")
        << c.arguments;
  }
}

TEST(CommandLine, QuitAndTheEndOfInputEndWithStatus0) {
  // The second script runs out without a Q and the third is empty, so the end of input must close
  // the run with the same last line as Q does.
  for (const char* script : {"Q\n", "3\n/\nM\n", ""}) {
    const CommandRun r = run("", script);
    EXPECT_EQ(r.status, 0) << script;
    EXPECT_TRUE(r.out.ends_with("\nStop - Program terminated.\n")) << script;
    EXPECT_EQ(r.err, "") << script;
  }
}

TEST(CommandLine, AScreenThatCannotBeWrittenEndsTheRunWithAMessageAndStatus1) {
  // Every write to /dev/full fails with ENOSPC, the error named in the message. The exact
  // comparison also requires that the message appears once, however many writes fail.
  for (const char* script : {"Q\n", "1\n1\nMARS\n/\nQ\n", ""}) {
    const CommandRun r = run("", script, "/dev/full");
    EXPECT_EQ(r.status, 1) << script;
    EXPECT_EQ(r.err, "zenv87: cannot write to standard output: No space left on device\n");
  }
  // The help text is short enough to wait in an output buffer, so its failure may only show when
  // that buffer is flushed before the exit.
  const CommandRun help = run("--help", "", "/dev/full");
  EXPECT_EQ(help.status, 1);
  EXPECT_EQ(help.err, "zenv87: cannot write to standard output: No space left on device\n");
}

// A reader that has gone away before the almanac writes (as `zenv87 | head` leaves it): the
// run ends with the message and status 1, not killed by SIGPIPE.
TEST(CommandLine, AReaderThatHasGoneAwayEndsTheRunWithStatus1) {
  int screen[2];
  int err[2];
  ASSERT_EQ(pipe(screen), 0);
  ASSERT_EQ(pipe(err), 0);
  // Closed before the fork, so the child does not inherit a read end either. From its first write
  // the pipe has no reader, which a shell pipeline could not guarantee because its reader might
  // still be running.
  close(screen[0]);  // nobody reads the screen
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, STDIN_FILENO);
    dup2(screen[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(err[0]);
    // execl returns only if it fails. The child then leaves through _exit, which skips the exit
    // handlers and buffered output copied from the test process, and 127 fails the status check
    // below.
    execl(ZENV87_EXECUTABLE, ZENV87_EXECUTABLE, static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent must give up its own write ends: while err[1] stays open here, the read loop below
  // would never see the end of the data.
  close(screen[1]);
  close(err[1]);
  std::string message;
  char buffer[256];
  ssize_t n = 0;
  // The messages are read to their end before the child is waited for, so the child cannot block
  // on a full pipe while the parent waits for it.
  while ((n = read(err[0], buffer, sizeof buffer)) > 0) {
    message.append(buffer, static_cast<std::size_t>(n));
  }
  close(err[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by SIGPIPE has no exit status, so this is checked before WEXITSTATUS is used,
  // and the failure names the signal.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(message, "zenv87: cannot write to standard output: Broken pipe\n");
}

}  // namespace
