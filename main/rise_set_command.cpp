// Rise, set and transit times: for one object and one place on the Earth, one line per day with
// the ephemeris transit at Greenwich (its dynamical-time Julian date and time) and the local zone
// times of rise, transit and set, the azimuths of rise and set and the altitude at transit. The
// zone is the longitude over 15 rounded to whole hours; all times are on the dynamical scale.
// The command runs at reduced accuracy.
#include "main/rise_set_command.h"

#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_format.h"
#include "main/commands.h"
#include "main/table_dialogue.h"
#include "math/longitude.h"
#include "time/calendar.h"

namespace zenv87 {

namespace {

constexpr std::string_view kEarthRefused =
    " The Earth does not rise or set as seen from the Earth.  Try again.";

constexpr PromptLine kPrompt[] = {
    {" Enter date  [JD or YYMMDD],", InputField::date},
    {"       number of lines [NN],", InputField::lines},
    {"       longitude   [\xF1"
     "D.DDD],",
     InputField::longitude},
    {"       latitude    [\xF1"
     "D.DDD]: ",
     InputField::latitude},
};

// The time zone of the heading: a signed whole number in 3 characters (" -6", " +5", "+10"),
// nothing for zone 0.
std::string zone_text(double zone) {
  if (zone == 0.0) return "";
  if (!(std::fabs(zone) <= 99.0)) return "***";
  std::string signed_zone(1, zone > 0.0 ? '+' : '-');
  signed_zone += std::to_string(static_cast<int>(std::fabs(zone)));
  return std::string(3 - signed_zone.size(), ' ') + signed_zone;
}

void write_heading(Console& console, const std::string& name, const std::string& longitude_text,
                   const std::string& latitude_text, double zone) {
  console.write(" ");
  console.write(" ");
  console.write(record_at_columns({{24, "Topocentric Ephemeris of "}}) + name);
  console.write(" ");
  console.write(record_at_columns({{13, "|   for Greenwich Meridian  |"}}) +
                "   for location:  Longitude " + longitude_text);
  console.write(record_at_columns({{13, "|"}, {41, "|"}, {60, "Latitude  "}}) + latitude_text);
  console.write(record_at_columns({{13, "|"}, {41, "|"}, {60, "Time Zone   UT"}}) +
                zone_text(zone));
}

// Flag and local time of an instant (record columns 1 to 6 of an event).
std::string flag_and_time(double instant, double midnight) {
  const double hours = (instant - midnight) * 24.0;
  return day_flag(hours) + format_sexagesimal(hours, kRiseSetTime);
}

// The columns of a line: the date columns (of the Greenwich transit, the row's instant), then
// rise, local transit and set, each time a TDT Julian date shown as the flag and zone time.
constexpr TableColumn kColumns[] = {
    {"", 2, TextColumn{}, {3, "Date    |    TDT JD       TDT Time  |"}, {30, "h  m  s"}},
    {"rise_jd", 43, TextColumn{}, {1, "Rise"}, {2, "h  m"}},
    {"rise_status", 43, TextColumn{}},
    {"", 49, TextColumn{}, {0, "(Azm)"}},
    {"rise_azimuth_degrees", 51, WholeColumn{3}, {}, {2, "\xF8"}},
    {"", 54, TextColumn{}},
    {"transit_jd", 56, TextColumn{}, {0, "Trans"}, {2, "h  m"}},
    {"", 62, TextColumn{}, {0, "(Alt)"}},
    {"transit_side", 64, TextColumn{}},
    {"transit_altitude_degrees", 65, WholeColumn{2}, {}, {1, "\xF8"}},
    {"", 67, TextColumn{}},
    {"set_jd", 69, TextColumn{}, {1, "Set"}, {2, "h  m"}},
    {"set_status", 69, TextColumn{}},
    {"", 75, TextColumn{}, {0, "(Azm)"}},
    {"set_azimuth_degrees", 77, WholeColumn{3}, {}, {2, "\xF8"}},
    {"", 80, TextColumn{}},
};
constexpr std::size_t kCells = std::size(kColumns);
constexpr TableLayout kLayout{
    {"rise_set_transit", "rise_set_transit", "TDT"}, std::nullopt, kColumns};

void write_column_heading(Console& console) {
  console.write(record_at_columns({{13, "|      Ephemeris Transit    |"}}));
  console.write(record_at_columns(column_titles(kColumns)));
  console.write(" ");
  console.write(record_at_columns(unit_marks(kColumns)));
}

// The cells of a rise or a set from the first of its five columns: time, status, " (",
// azimuth, ")".
void event_cells(const HorizonEvent& event, double midnight, TableCell* cells) {
  cells[2] = text_cell(" (", "");
  cells[4] = text_cell(")", "");
  switch (event.status) {
    case EventStatus::below_all_day:
    case EventStatus::above_all_day: {
      const bool below = event.status == EventStatus::below_all_day;
      cells[0] = text_cell(below ? " -- --" : " ** **", "");
      cells[1] = text_cell("", below ? "below_horizon_all_day" : "above_horizon_all_day");
      cells[3] = text_cell(below ? "---" : "***", "");
      return;
    }
    case EventStatus::crossing: break;
  }
  cells[0] = number_cell(event.instant, flag_and_time(event.instant, midnight));
  cells[1] = text_cell("", "crossing");
  cells[3] = number_cell(event.azimuth);
}

std::array<TableCell, kCells> line_cells(const RiseSetDay& day) {
  std::array<TableCell, kCells> cells;
  cells[0] = text_cell(rise_set_date_columns(day.t_ref).substr(1), "");
  event_cells(day.rise, day.midnight, &cells[1]);
  cells[6] = number_cell(day.t_local, flag_and_time(day.t_local, day.midnight));
  cells[7] = text_cell(" (", "");
  cells[8] = text_cell(std::string(1, day.side), day.side == 'n' ? "north" : "south");
  cells[9] = day.altitude > -2.0 ? number_cell(day.altitude) : text_cell("--", "");
  cells[10] = text_cell(") ", "");
  event_cells(day.set, day.midnight, &cells[11]);
  return cells;
}

// Writes the next day of the table (after the extra first line of an eastern place); false when
// a place was refused.
bool write_next_day(Almanac& almanac, std::string_view name, const RiseSetSetup& setup,
                    RiseSetState& search) {
  for (;;) {
    const std::optional<RiseSetStep> r =
        accepted_value(almanac.console,
                       rise_set_day(almanac.places, almanac.settings.accuracy_mode, setup, search));
    if (!r) return false;
    if (r->outcome == RiseSetOutcome::prepared) continue;
    if (search.day == kFirstShownDay && dated_by_current_transit(setup)) {
      // The line of the previous transit, before the first day of an eastern place: the
      // screen's alone (it has no event of the place, and each row's instant is the Greenwich
      // transit of its day already).
      almanac.console.write(rise_set_date_columns(r->day.t_prev));
    }
    write_table_line(almanac, kLayout, name, r->day.t_ref, line_cells(r->day));
    return true;
  }
}

}  // namespace

char day_flag(double hours) {
  constexpr std::string_view kFlags = "<p f>";
  const double entry = std::trunc(hours / 24.0 + 3.0);  // 1 for -48 h .. -24 h, 5 for 48 .. 72
  if (!(entry >= 1.0 && entry <= 5.0)) return '?';
  return kFlags[static_cast<std::size_t>(entry) - 1];
}

std::string rise_set_date_columns(double jd) {
  const CalendarDate date = shown_calendar_date(jd, 1);
  std::string text = " ";
  append_calendar_text(text, date, 4, 3);
  text += "  ";
  append_fixed(text, jd, 14, 6);
  text += "  ";
  append_sexagesimal(text, date.hours, kTransitTime);
  return text;
}

std::string rise_set_line(const RiseSetDay& day) {
  return place_cells(" ", kColumns, line_cells(day));
}

void rise_set_command(Almanac& almanac) {
  Console& console = almanac.console;
  CommandInputs& inputs = almanac.rise_set;
  start_command(almanac, inputs, Accuracy::reduced);

  for (;;) {  // the object prompt: on entry, after New input and after a name not found
    console.write(" ");
    console.write(" * * Rise, Set, & Transit Times * *");
    console.write(" ");
    const ObjectAnswer answer = ask_object(almanac);
    if (answer.kind == ObjectAnswer::Kind::menu) return;
    if (answer.kind == ObjectAnswer::Kind::not_found) continue;
    if (answer.object.object == Body::earth) {
      console.write(kEarthRefused);
      continue;
    }

    read_inputs(console, kPrompt, inputs);
    // One line a day: the step is 1.0 decoded as an interval, one day in either date form.
    const LineInstants instants = decode_instants(almanac.settings, inputs.date, 1.0);
    const RiseSetSetup setup =
        rise_set_setup(answer.object.object, inputs.longitude, inputs.latitude);
    inputs.longitude = reduced_longitude(inputs.longitude);
    const std::string longitude_text = format_longitude(inputs.longitude);
    const std::string latitude_text = format_latitude(inputs.latitude);

    RiseSetState search = fresh_rise_set_state(instants.start, setup);
    const TableEnd end = page_table(
        almanac, {.mode = OptionsMode::with_continue,
                  .object = answer.object.name,
                  .instants = instants,
                  .lines = inputs.lines,
                  .heading =
                      [&](bool continued) {
                        if (!continued) {
                          write_heading(console, answer.object.name, longitude_text, latitude_text,
                                        setup.zone);
                        }
                        write_column_heading(console);
                      },
                  .line =
                      [&](std::int64_t, double) {
                        return write_next_day(almanac, answer.object.name, setup, search);
                      }});
    if (end == TableEnd::menu) return;
  }
}

}  // namespace zenv87
