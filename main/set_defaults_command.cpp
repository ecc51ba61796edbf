// Set defaults: shows the five starting values every command offers and lets the user change
// them; they are stored as typed.
#include <array>
#include <string>
#include <string_view>

#include "console/text_format.h"
#include "main/commands.h"
#include "main/table_dialogue.h"

namespace zenv87 {

namespace {

constexpr std::array<PromptLine, 5> kPrompt = {{
    {" Enter date  [JD or YYMMDD.HHMMSS],", InputField::date},
    {"       interval [D.DD or D.HHMMSS],", InputField::interval},
    {"       number of lines        [NN],", InputField::lines},
    {"       longitude          [\xF1"
     "D.DDD],",
     InputField::longitude},
    {"       latitude           [\xF1"
     "D.DDD]: ",
     InputField::latitude},
}};

void show_defaults(Console& console, const DefaultValues& d) {
  const std::string indent(24, ' ');  // the labels start at record column 25
  console.write(" ");
  console.write(" Current default values: Date:    " + format_fixed(d.date, 14, 5));
  console.write(indent + " Interval:" + format_fixed(d.interval, 14, 5));
  console.write(indent + " No. of lines:" + format_integer(d.lines, 5));
  console.write(indent + " Longitude:" + format_fixed(d.longitude, 11, 3));
  console.write(indent + " Latitude: " + format_fixed(d.latitude, 11, 3));
}

}  // namespace

void set_defaults_command(Almanac& almanac) {
  Console& console = almanac.console;
  DefaultValues& d = almanac.settings.defaults;
  console.write(" * * Set Defaults * *");
  for (;;) {
    show_defaults(console, d);
    if (ask_yes(console, " OK? [Yes / No]: ")) return;
    console.write(" ");
    read_inputs(console, kPrompt, d);
  }
}

}  // namespace zenv87
