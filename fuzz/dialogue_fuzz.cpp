// A whole dialogue driven in-process from arbitrary bytes typed at the menu and every prompt,
// with the built-in data (a bare catalog name finds only the supplied catalogs). The run never
// ends but by QUIT or the end of input, and every screen line keeps to 80 columns, holds no
// control characters and shows no number that is not finite.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "fuzz_checks.h"
#include "main/almanac.h"
#include "main/commands.h"

using namespace zenv87;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // An empty working directory of its own, so that typed file names find nothing but the
  // supplied catalogs.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("zenv87_fuzz_dialogue_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  Console console(in, out);
  Almanac almanac(console);
  main_menu(almanac);  // returns after QUIT or the end of input
  const std::string screen = out.str();
  fuzzing::check(screen.find("Stop - Program terminated.") != std::string::npos,
                 "the run did not end by its termination text");
  fuzzing::check_screen(screen);
  return 0;
}
