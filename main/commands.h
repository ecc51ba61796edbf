// The menu and its eight commands. Each command returns when its user asks for the menu; QUIT
// throws ProgramEnd.
#pragma once

#include "main/almanac.h"

namespace zenv87 {

// Banner, menu, selection and dispatch until QUIT or end of input; writes the termination text.
void main_menu(Almanac& almanac);

void position_command(Almanac& almanac);
void physical_command(Almanac& almanac);
void sidereal_command(Almanac& almanac);
void catalog_command(Almanac& almanac);
void rise_set_command(Almanac& almanac);
void navigation_command(Almanac& almanac);
void daily_configuration_command(Almanac& almanac);
void set_defaults_command(Almanac& almanac);

}  // namespace zenv87
