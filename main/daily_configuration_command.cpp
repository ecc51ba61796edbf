#include "main/commands.h"

namespace zenv87 {

void daily_configuration_command(Almanac& almanac) { command_not_available(almanac); }

}  // namespace zenv87
