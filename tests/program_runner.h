// Runs the real executable with a script on standard input and returns what it printed.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

inline std::size_t count_of(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) {
    ++count;
  }
  return count;
}

}  // namespace zenv87::program_test
