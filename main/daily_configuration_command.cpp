// Daily configuration: the Sun, the Moon and the planets from Mercury to Neptune at one instant
// (TDT), ordered from the farthest west of the Sun to the farthest east, at reduced accuracy.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "console/text_format.h"
#include "main/commands.h"
#include "main/daily_configuration.h"
#include "main/table_dialogue.h"
#include "physical/physical_ephemeris.h"
#include "time/calendar.h"
#include "time/time_input.h"

namespace zenv87 {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegreesToRadians = kPi / 180.0;

// The objects of the table by their two-letter codes, the Sun first.
constexpr std::string_view kObjectCodes = "SUMOMEVEMAJUSAURNE";
constexpr std::size_t kSunEntry = 0;
constexpr std::size_t kMoonEntry = 1;

struct Entry {
  std::string name;
  double right_ascension = 0.0;  // radians
  double declination = 0.0;      // radians
  double distance = 0.0;         // AU
  SunRelativePosition relative;
  double magnitude = 0.0;
  double diameter = 0.0;  // equatorial, arcseconds
  double illuminated_fraction = 0.0;
};

void write_heading(Console& console, double jd) {
  const CalendarDate date = shown_calendar_date(jd);
  console.write(" ");
  console.write(" ");
  console.write(record_at_columns({{12, "Geocentric Configurations for "},
                                   {42, calendar_text(date, 4, 3)},
                                   {53, " AT "},
                                   {57, format_sexagesimal(date.hours, kTimeOfDayNarrow)},
                                   {65, " TDT"}}));
  console.write(" ");
  console.write(" ");
  console.write(record_at_columns({{45, "Position wrt Sun"}, {64, "(Moon Phase)"}}));
  console.write(record_at_columns({{2, "Object"},
                                   {15, "RA"},
                                   {26, "Dec"},
                                   {36, "Dist"},
                                   {46, "HA Diff"},
                                   {56, "Elong"},
                                   {66, "Mag"},
                                   {71, "Dia"},
                                   {77, "%Il"}}));
  console.write(record_at_columns({{14, "h  m  s"},
                                   {26, "\xF8"},
                                   {30, "'"},
                                   {37, "AU"},
                                   {49, "h  m"},
                                   {60, "\xF8"},
                                   {73, "\""}}));
}

// A rounded whole number of at most `width` digits, or asterisks.
std::string rounded_integer(double rounded, int width) {
  if (!(std::fabs(rounded) < 1e15)) return std::string(static_cast<std::size_t>(width), '*');
  return format_integer(static_cast<long long>(rounded), width);
}

std::string table_line(const Entry& entry, std::size_t index) {
  std::string record =
      record_at_columns({{2, entry.name},
                         {13, format_sexagesimal(entry.right_ascension, kAngleAsTime)},
                         {24, format_degrees_minutes(entry.declination / kDegreesToRadians, 3, 8)},
                         {35, format_fixed(entry.distance, 7, 4)}});
  if (index == kSunEntry) return record;

  const double elongation = std::trunc(std::fabs(entry.relative.elongation) + 0.5);
  const bool letter = elongation != 0.0 && elongation < 180.0;
  record = record_at_columns(
      record,
      {{45, format_sexagesimal(entry.relative.hour_angle_difference, kSignedHoursMinutes)},
       {56, letter ? std::string_view(&entry.relative.direction, 1) : std::string_view(" ")},
       {57, rounded_integer(elongation, 4)},
       {65, format_fixed(entry.magnitude, 4, 1)},
       {72, rounded_integer(std::trunc(entry.diameter + 0.5), 2)},
       {77, rounded_integer(std::round(entry.illuminated_fraction * 100.0), 3)}});
  if (index == kMoonEntry) {
    record = record_at_columns(record, {{63, moon_phase_name(entry.relative.phase_angle)}});
  }
  return record;
}

// Fills the entries for TDT Julian date t; false when the ephemeris refused the date (its
// message written).
bool compute_entries(Almanac& almanac, double t,
                     std::array<Entry, kConfigurationObjects>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    entry = Entry{};
    Object object;
    identify_object(almanac.catalog, almanac.console, kObjectCodes.substr(2 * i, 2), object,
                    entry.name);
    const EphemerisResult<Place> place =
        almanac.places.compute_place(t, PlaceKind::apparent, object);
    if (!place.ok()) {
      write_ephemeris_refusal(almanac.console, place.status);
      return false;
    }
    entry.right_ascension = place.value.right_ascension * 15.0 * kDegreesToRadians;
    entry.declination = place.value.declination * kDegreesToRadians;
    entry.distance = place.value.distance;
    if (i == kSunEntry) continue;
    entry.relative = position_relative_to_sun(entry.right_ascension, entry.declination,
                                              entries[kSunEntry].right_ascension,
                                              entries[kSunEntry].declination, i == kMoonEntry);
    // A light-time instant before the span still gives the quantities shown: the refusal of
    // both reads is written among the lines and the line is printed.
    PhysicalEphemeris physical;
    const EphemerisStatus status =
        physical_ephemeris(almanac.ephemeris, almanac.places, t, object.body(), physical);
    write_ephemeris_refusal(almanac.console, status);
    write_ephemeris_refusal(almanac.console, status);
    entry.magnitude = physical.magnitude;
    entry.diameter = physical.equatorial_diameter;
    entry.illuminated_fraction = physical.illuminated_fraction;
  }
  return true;
}

}  // namespace

void daily_configuration_command(Almanac& almanac) {
  Console& console = almanac.console;
  CommandInputs& inputs = almanac.daily;
  start_command(almanac, inputs, Accuracy::reduced);

  constexpr std::array<PromptLine, 1> kPrompt = {
      {{" Enter TDT date [YYMMDD.HHMMSS]: ", InputField::date}}};
  for (;;) {  // the target of New input
    console.write(" ");
    console.write(" * * Daily Configuration * *");
    console.write(" ");
    read_inputs(console, kPrompt, inputs);
    const double t = decode_time_input(almanac.settings.date_form, inputs.date);

    std::array<Entry, kConfigurationObjects> entries;
    std::array<std::size_t, kConfigurationObjects> order{};
    bool computed = false;
    const TableEnd end =
        page_table(console, {.mode = OptionsMode::without_continue,
                             .instants = {t, 0.0},
                             .lines = static_cast<std::int16_t>(kConfigurationObjects),
                             .heading =
                                 [&](bool) {
                                   write_heading(console, t);
                                   computed = compute_entries(almanac, t, entries);
                                   std::array<double, kConfigurationObjects> elongation{};
                                   for (std::size_t i = 0; i < entries.size(); ++i) {
                                     elongation[i] = entries[i].relative.elongation;
                                   }
                                   order = order_west_to_east(elongation);
                                 },
                             .line =
                                 [&](std::int64_t k, double) {
                                   if (!computed) return false;
                                   const std::size_t index = order[static_cast<std::size_t>(k)];
                                   console.write(table_line(entries[index], index));
                                   return true;
                                 }});
    if (end == TableEnd::menu) return;
  }
}

}  // namespace zenv87
