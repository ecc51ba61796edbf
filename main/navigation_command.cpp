#include "main/commands.h"

namespace zenv87 {

void navigation_command(Almanac& almanac) { command_not_available(almanac); }

}  // namespace zenv87
