// Rise, set and transit times: for one object and one place on the Earth, one line per day with
// the ephemeris transit at Greenwich (its dynamical-time Julian date and time) and the local zone
// times of rise, transit and set, the azimuths of rise and set and the altitude at transit. The
// zone is the longitude over 15 rounded to whole hours; all times are on the dynamical scale.
// The command runs at reduced accuracy.
#include "main/rise_set_command.h"

#include <cmath>
#include <string>
#include <string_view>

#include "console/text_format.h"
#include "main/commands.h"
#include "main/table_dialogue.h"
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

// A whole number of degrees rounded halves away from zero, right-justified in `width`
// characters (asterisks when it does not fit).
std::string whole_degrees(double degrees, int width) {
  return format_fixed(std::round(degrees) + 0.0, width, 0);  // + 0.0: no "-0"
}

// The time zone of the heading: a signed whole number in 3 characters (" -6", " +5", "+10"),
// nothing for zone 0.
std::string zone_text(double zone) {
  if (zone == 0.0) return "";
  if (!(std::fabs(zone) <= 99.0)) return "***";
  const std::string signed_zone =
      (zone > 0.0 ? "+" : "-") + std::to_string(static_cast<int>(std::fabs(zone)));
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

void write_column_heading(Console& console) {
  console.write(record_at_columns({{13, "|      Ephemeris Transit    |"}}));
  console.write("    Date    |    TDT JD       TDT Time  |  Rise (Azm)  Trans (Alt)   Set  (Azm)");
  console.write(" ");
  console.write(record_at_columns(
      {{32, "h  m  s"}, {45, "h  m    \xF8"}, {58, "h  m    \xF8"}, {71, "h  m    \xF8"}}));
}

// Flag and local time of an instant (record columns 1 to 6 of an event).
std::string flag_and_time(double instant, double midnight) {
  const double hours = (instant - midnight) * 24.0;
  return day_flag(hours) + format_sexagesimal(hours, kRiseSetTime);
}

// A rise or a set: flag, time, " (", azimuth, ")".
std::string event_text(const HorizonEvent& event, double midnight) {
  switch (event.status) {
    case EventStatus::below_all_day: return " -- -- (---)";
    case EventStatus::above_all_day: return " ** ** (***)";
    case EventStatus::crossing: break;
  }
  return flag_and_time(event.instant, midnight) + " (" + whole_degrees(event.azimuth, 3) + ")";
}

// Writes the next day of the table (after the extra first line of an eastern place); false when
// a place was refused.
bool write_next_day(Almanac& almanac, const RiseSetSetup& setup, RiseSetState& search) {
  for (;;) {
    const RiseSetResult r =
        rise_set_day(almanac.places, almanac.settings.accuracy_mode, setup, search);
    if (r.outcome == RiseSetOutcome::place_failed) {
      write_ephemeris_refusal(almanac.console, r.status);
      return false;
    }
    if (r.outcome == RiseSetOutcome::prepared) continue;
    if (search.day == 3 && setup.fraction > 0.5) {
      almanac.console.write(rise_set_date_columns(r.day.t_prev));
    }
    almanac.console.write(rise_set_line(r.day));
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
  return " " + calendar_text(date, 4, 3) + "  " + format_fixed(jd, 14, 6) + "  " +
         format_sexagesimal(date.hours, kTransitTime);
}

std::string rise_set_line(const RiseSetDay& day) {
  const std::string altitude = day.altitude > -2.0 ? whole_degrees(day.altitude, 2) : "--";
  return rise_set_date_columns(day.t_ref) + "  " + event_text(day.rise, day.midnight) + " " +
         flag_and_time(day.t_local, day.midnight) + " (" + day.side + altitude + ") " +
         event_text(day.set, day.midnight);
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
    std::string longitude_text;
    std::string latitude_text;
    format_longitude_latitude(inputs.longitude, inputs.latitude, longitude_text, latitude_text);

    RiseSetState search = fresh_rise_set_state(instants.start, setup);
    const TableEnd end = page_table(
        console,
        {.mode = OptionsMode::with_continue,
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
         .line = [&](std::int64_t, double) { return write_next_day(almanac, setup, search); }});
    if (end == TableEnd::menu) return;
  }
}

}  // namespace zenv87
