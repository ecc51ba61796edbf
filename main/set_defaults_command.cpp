// Set defaults: shows the five starting values every command offers and lets the user change
// them; they are stored as typed.
#include <array>
#include <string>
#include <string_view>

#include "console/keywords.h"
#include "console/numeric_input.h"
#include "console/text_format.h"
#include "main/commands.h"

namespace zenv87 {

namespace {

constexpr std::array<std::string_view, 1> kYes = {"YES     "};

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
    console.write(" OK? [Yes / No]: ");
    if (match_keyword(console.read_field(8), kYes) != 0) return;
    console.write(" ");
    const std::array<std::string_view, 5> prompt = {" Enter date  [JD or YYMMDD.HHMMSS],",
                                                    "       interval [D.DD or D.HHMMSS],",
                                                    "       number of lines        [NN],",
                                                    "       longitude          [\xF1"
                                                    "D.DDD],",
                                                    "       latitude           [\xF1"
                                                    "D.DDD]: "};
    const std::array<NumericTarget, 5> targets = {
        NumericTarget{&d.date}, NumericTarget{&d.interval}, NumericTarget{nullptr, &d.lines},
        NumericTarget{&d.longitude}, NumericTarget{&d.latitude}};
    read_numeric_input(console, prompt, targets);
  }
}

}  // namespace zenv87
