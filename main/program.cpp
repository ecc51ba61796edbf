// The zenv87 executable: the almanac on standard input and output.
#include <iostream>

#include "main/commands.h"

int main() {
  std::ios::sync_with_stdio(false);
  zenv87::Console console(std::cin, std::cout);
  zenv87::Almanac almanac(console);
  zenv87::main_menu(almanac);
  return 0;
}
