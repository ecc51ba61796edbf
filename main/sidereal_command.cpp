// Sidereal times: Greenwich apparent and mean sidereal time and the local apparent sidereal time
// at one longitude, for a series of universal-time instants, at full accuracy.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "astrometry/sidereal_time.h"
#include "console/text_format.h"
#include "main/commands.h"
#include "main/table_dialogue.h"
#include "math/longitude.h"

namespace zenv87 {

namespace {

constexpr TableColumn kColumns[] = {
    {"gast_hours", 38, kSiderealTime, {4, "Apparent"}},
    {"gmst_hours", 53, kSiderealTimeNarrow, {3, "Mean"}},
    {"last_hours", 67, kSiderealTime, {1, "Sidereal Time"}},
};
constexpr TableLayout kLayout{{"sidereal_times", "sidereal_times", "UT"}, kDateColumns, kColumns};

void write_heading(Console& console, const std::string& longitude_text) {
  const std::string title = "Sidereal Times for Longitude " + longitude_text;
  console.write(" ");
  console.write(" ");
  console.write(record_at_columns({{23, title}}));
  console.write(" ");
  console.write(record_at_columns({{41, "Greenwich Sidereal Time"}, {67, "Local Apparent"}}));
  write_column_headings(console, kColumns);
}

// Writes the table line for the UT1 Julian date `jd` at `longitude` degrees east.
void write_line(Almanac& almanac, double jd, double longitude) {
  // The whole day and its fraction go separately, keeping the fraction's precision.
  const double jd_high = std::trunc(jd);
  const double jd_low = jd - jd_high;
  const Accuracy accuracy = almanac.settings.accuracy_mode;
  const double gmst = sidereal_time(jd_high, jd_low, SiderealKind::mean, accuracy);
  const double gast = sidereal_time(jd_high, jd_low, SiderealKind::apparent, accuracy);
  const double last = longitude / 15.0 + gast;  // hours; the text brings it into 0 .. 24
  const TableCell cells[] = {number_cell(gast), number_cell(gmst), number_cell(last)};
  write_table_line(almanac, kLayout, "", jd, cells);
}

// read_inputs takes one value per line in this order. Latitude is not asked for because the
// results do not depend on it.
constexpr std::array<PromptLine, 4> kPrompt = {{
    {" Enter UT date  [JD or YYMMDD.HHMMSS],", InputField::date},
    {"       interval   [D.DD or D.HHMMSS],", InputField::interval},
    {"       number of lines          [NN],", InputField::lines},
    {"       longitude            [\xF1"
     "D.DDD]: ",
     InputField::longitude},
}};

}  // namespace

void sidereal_command(Almanac& almanac) {
  Console& console = almanac.console;
  CommandInputs& inputs = almanac.sidereal;
  start_command(almanac, inputs, Accuracy::full);

  for (;;) {  // new input
    console.write(" * * Sidereal Times * *");
    console.write(" ");
    read_inputs(console, kPrompt, inputs);
    const LineInstants instants = decode_instants(almanac.settings, inputs);
    inputs.longitude = reduced_longitude(inputs.longitude);
    const std::string longitude_text = format_longitude(inputs.longitude);

    const TableEnd end =
        page_table(almanac, {.mode = OptionsMode::with_continue,
                             .instants = instants,
                             .lines = inputs.lines,
                             .heading = [&](bool) { write_heading(console, longitude_text); },
                             .line =
                                 [&](std::int64_t, double jd) {
                                   write_line(almanac, jd, inputs.longitude);
                                   return true;
                                 }});
    if (end == TableEnd::menu) return;
  }
}

}  // namespace zenv87
