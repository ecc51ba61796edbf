// Drives the almanac with a script: the real executable as a child process (its screen, exit
// status and peak memory), or one command in this process on a recording console (its records).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "main/almanac.h"
#include "tests/recording_console.h"

namespace zenv87::program_test {

struct ProgramRun {
  std::string output;
  int exit_status = -1;
  long peak_kilobytes = 0;  // largest resident set of the process
};

// Runs the executable with standard input read from the open file `script_fd` (from where it
// stands).
inline ProgramRun run_program_on(int script_fd) {
  ProgramRun run;
  int pipe_fds[2];
  EXPECT_EQ(pipe(pipe_fds), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(script_fd, STDIN_FILENO);
    dup2(pipe_fds[1], STDOUT_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    execl(ZENV87_EXECUTABLE, ZENV87_EXECUTABLE, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipe_fds[1]);
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
    run.output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_fds[0]);
  int status = 0;
  rusage usage{};
  EXPECT_EQ(wait4(child, &status, 0, &usage), child);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peak_kilobytes = usage.ru_maxrss;
  return run;
}

// A script file of the tests, removed with the object.
class ScriptFile {
 public:
  ScriptFile() : fd_(mkstemp(path_)) { EXPECT_NE(fd_, -1); }
  ~ScriptFile() {
    if (fd_ != -1) close(fd_);
    std::remove(path_);
  }
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  int fd() const { return fd_; }
  const char* path() const { return path_; }

 private:
  char path_[32] = "/tmp/zenv87_script_XXXXXX";
  int fd_;
};

inline ProgramRun run_program(const std::string& script) {
  const ScriptFile file;
  if (file.fd() == -1) return {};
  std::ofstream(file.path(), std::ios::binary) << script;
  return run_program_on(file.fd());
}

// What a command run through the shell wrote to standard output and standard error, and its
// exit status.
struct CommandRun {
  std::string out, err;
  int status = -1;
};

inline std::string file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs `command` (shell text) with `input` on standard input; standard output goes to
// `out_target` when one is named (and is then not read back).
inline CommandRun run_shell(const std::string& command, const std::string& input = "",
                            const std::string& out_target = "") {
  char folder[] = "/tmp/zenv87_run_XXXXXX";
  EXPECT_NE(mkdtemp(folder), nullptr);
  const std::string dir = folder;
  std::ofstream(dir + "/in", std::ios::binary) << input;
  const std::string out = out_target.empty() ? dir + "/out" : out_target;
  const std::string line = command + " < " + dir + "/in > " + out + " 2> " + dir + "/err";
  CommandRun run;
  const int status = std::system(line.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (out_target.empty()) run.out = file_text(out);
  run.err = file_text(dir + "/err");
  std::filesystem::remove_all(dir);
  return run;
}

inline std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) {
    ++count;
  }
  return count;
}

// What one command wrote when driven by a script.
struct Dialogue {
  std::vector<std::string> records;  // as written: code page 437, line control first
  std::string screen;                // as the terminal shows it (UTF-8)
  bool ended_program = false;        // Quit (or end of input) instead of a return to the menu
};

// The records of the parts of a dialogue, one after another.
inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Runs `command` (position_command, sidereal_command, ...) on the typed lines `typed`, after
// `setup` has prepared a fresh almanac of `edition`.
inline Dialogue run_command(
    void (*command)(Almanac&), const std::string& typed,
    const std::function<void(Almanac&)>& setup = [](Almanac&) {},
    const Edition& edition = built_in_edition()) {
  std::istringstream in(typed);
  std::ostringstream out;
  RecordingConsole console(in, out);
  Almanac almanac(console, edition);
  setup(almanac);
  Dialogue dialogue;
  try {
    command(almanac);
  } catch (const ProgramEnd&) {
    dialogue.ended_program = true;
  }
  dialogue.records = console.records();
  dialogue.screen = out.str();
  return dialogue;
}

// Compares a whole screen with the one kept in tests/screens/`file_name`. On a difference the
// screen shown is written beside the test binary as `file_name`.actual, for a look with diff.
inline void expect_screen(const std::string& shown, const std::string& file_name) {
  const std::filesystem::path expected_path =
      std::filesystem::path(ZENV87_TEST_SCREENS_DIR) / file_name;
  std::ifstream file(expected_path, std::ios::binary);
  const std::string expected((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  if (shown != expected) {
    std::ofstream(file_name + ".actual", std::ios::binary) << shown;
    ADD_FAILURE() << "the screen differs from " << expected_path << "; shown: " << file_name
                  << ".actual";
  }
}

}  // namespace zenv87::program_test
