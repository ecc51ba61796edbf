// Runs the real executable with a script on standard input and returns what it printed.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zenv87::program_test {

struct ProgramRun {
  std::string output;
  int exit_status = -1;
};

inline ProgramRun run_program(const std::string& script) {
  char path[] = "/tmp/zenv87_script_XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_NE(fd, -1);
  {
    std::ofstream file(path, std::ios::binary);
    file << script;
  }
  const std::string command = std::string("'") + ZENV87_EXECUTABLE + "' < " + path;
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  char buffer[4096];
  std::size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  close(fd);
  std::remove(path);
  return run;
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
inline CommandRun run_command(const std::string& command, const std::string& input = "",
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

}  // namespace zenv87::program_test
