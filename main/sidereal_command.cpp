// Sidereal times: Greenwich apparent and mean sidereal time and the local apparent sidereal time
// at one longitude, for a series of universal-time instants, at full accuracy.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "astrometry/sidereal_time.h"
#include "console/numeric_input.h"
#include "console/options.h"
#include "console/text_format.h"
#include "main/commands.h"
#include "time/calendar.h"
#include "time/time_input.h"

namespace zenv87 {

namespace {

void write_heading(Console& console, const std::string& longitude_text) {
  const std::string title = "Sidereal Times for Longitude " + longitude_text;
  console.write(" ");
  console.write(" ");
  console.write(record_at_columns({{23, title}}));
  console.write(" ");
  console.write(record_at_columns({{41, "Greenwich Sidereal Time"}, {67, "Local Apparent"}}));
  console.write(record_at_columns(
      {{13, "Date"}, {31, "Time"}, {42, "Apparent"}, {56, "Mean"}, {68, "Sidereal Time"}}));
  console.write(record_at_columns({{3, "Julian Date"},
                                   {17, "Year"},
                                   {22, "Mon"},
                                   {26, "Da"},
                                   {30, "h  m  s"},
                                   {40, "h  m  s"},
                                   {54, "h  m  s"},
                                   {69, "h  m  s"}}));
}

// One table line for the UT1 Julian date `jd` at `longitude` degrees east.
std::string table_line(double jd, double longitude, Accuracy accuracy_mode) {
  const CalendarDate date = calendar_from_julian_date(jd);
  // The whole day and its fraction go separately, keeping the fraction's precision.
  const double jd_high = std::trunc(jd);
  const double jd_low = jd - jd_high;
  double gmst = 0.0;
  double gast = 0.0;
  sidereal_time(jd_high, jd_low, 0, accuracy_mode, gmst);
  sidereal_time(jd_high, jd_low, 1, accuracy_mode, gast);
  const double last = longitude / 15.0 + gast;  // hours; the text brings it into 0 .. 24

  return " " + format_fixed(jd, 13, 5) + calendar_text(date, 6, 3) +
         format_sexagesimal(date.hours, 3, 0, 2, 0, 9) + " " +
         format_sexagesimal(gast, 3, 0, 2, 4, 14) + " " + format_sexagesimal(gmst, 3, 0, 2, 4, 13) +
         " " + format_sexagesimal(last, 3, 0, 2, 4, 14);
}

}  // namespace

void sidereal_command(Almanac& almanac) {
  Console& console = almanac.console;
  SharedSettings& settings = almanac.settings;
  CommandInputs& inputs = almanac.sidereal;

  settings.accuracy_mode = Accuracy::full;
  inputs.date = settings.defaults.date;
  inputs.interval = settings.defaults.interval;
  inputs.lines = settings.defaults.lines;
  inputs.longitude = settings.defaults.longitude;

  constexpr std::array<std::string_view, 4> kPrompt = {" Enter UT date  [JD or YYMMDD.HHMMSS],",
                                                       "       interval   [D.DD or D.HHMMSS],",
                                                       "       number of lines          [NN],",
                                                       "       longitude            [\xF1"
                                                       "D.DDD]: "};
  const std::array<NumericTarget, 4> targets = {
      NumericTarget{&inputs.date}, NumericTarget{&inputs.interval},
      NumericTarget{nullptr, &inputs.lines}, NumericTarget{&inputs.longitude}};

  for (;;) {  // new input
    console.write(" * * Sidereal Times * *");
    console.write(" ");
    read_numeric_input(console, kPrompt, targets);
    double jd = decode_time_input(settings.date_form, inputs.date);
    const double step = decode_time_input(settings.date_form, inputs.interval);
    std::string longitude_text;
    std::string latitude_text;
    format_longitude_latitude(inputs.longitude, 0.0, longitude_text, latitude_text);

    std::int16_t choice = kContinue;
    while (choice == kContinue) {
      write_heading(console, longitude_text);
      for (int line = 0; line < inputs.lines; ++line) {
        console.write(table_line(jd, inputs.longitude, settings.accuracy_mode));
        jd += step;
      }
      choice = options_prompt(console, 1);
    }
    if (choice == kMenu) return;
  }
}

}  // namespace zenv87
