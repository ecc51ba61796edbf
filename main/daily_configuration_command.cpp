// Daily configuration: the Sun, the Moon and the planets from Mercury to Neptune at one instant
// (TDT), ordered from the farthest west of the Sun to the farthest east, at reduced accuracy.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"
#include "console/text_format.h"
#include "main/commands.h"
#include "main/daily_configuration.h"
#include "main/sky_pictures.h"
#include "main/table_dialogue.h"
#include "math/astronomical_constants.h"
#include "physical/physical_ephemeris.h"
#include "time/calendar.h"
#include "time/time_input.h"

namespace zenv87 {

namespace {

// The objects of the table, the Sun first.
constexpr std::array<Body, kConfigurationObjects> kObjects = {
    Body::sun,     Body::moon,   Body::mercury, Body::venus,  Body::mars,
    Body::jupiter, Body::saturn, Body::uranus,  Body::neptune};
// The Sun must stay first: compute_entries fills the entries in order, and each later one is
// measured from the Sun's finished place.
constexpr std::size_t kSunEntry = 0;
// Must match the place of "MO" in kObjectCodes. It selects the phase angle calculation and the
// phase text of the line.
constexpr std::size_t kMoonEntry = 1;

// The heading's record of the instant, TDT Julian date `jd`.
std::string title_record(double jd) {
  const CalendarDate date = shown_calendar_date(jd);
  return record_at_columns({{12, "Geocentric Configurations for "},
                            {42, calendar_text(date, 4, 3)},
                            {53, " AT "},
                            {57, format_sexagesimal(date.hours, kTimeOfDayNarrow)},
                            {65, " TDT"}});
}

// The columns of a line: the place, then (not for the Sun) the position relative to the Sun
// and the disc; the Moon's phase is written over the magnitude and diameter.
constexpr TableColumn kColumns[] = {
    {"", 2, TextColumn{}, {0, "Object"}},  // the name (the row's object)
    {"ra_hours", 13, kAngleAsTime, {2, "RA"}},
    {"dec_degrees", 24, DegreesMinutesColumn{DegreesMinutesStyle::plus_minus}, {2, "Dec"}},
    {"distance_au", 35, FixedColumn{7, 4}, {1, "Dist"}, {2, "AU"}},
    {"ha_difference_hours", 45, kSignedHoursMinutes, {1, "HA Diff"}},
    {"direction", 56, TextColumn{}, {0, "Elong"}},
    {"elongation_degrees", 57, WholeColumn{4}, {}, {3, "\xF8"}},
    {"magnitude", 65, FixedColumn{4, 1}, {1, "Mag"}},
    {"diameter_arcsec", 72, WholeColumn{2}, {-1, "Dia"}, {1, "\""}},
    {"illuminated_percent", 77, WholeColumn{3}, {0, "%Il"}},
    {"moon_phase", 63, TextColumn{}},
};
constexpr TableLayout kLayout{
    {"daily_configuration", "configuration", "TDT"}, std::nullopt, kColumns};

void write_heading(Console& console, double jd) {
  console.write(" ");
  console.write(" ");
  console.write(title_record(jd));
  console.write(" ");
  console.write(" ");
  console.write(record_at_columns({{45, "Position wrt Sun"}, {64, "(Moon Phase)"}}));
  console.write(record_at_columns(column_titles(kColumns)));
  console.write(record_at_columns(unit_marks(kColumns)));
}

// The Moon's phase as the CSV row gives it: the name shown, without its blanks and parentheses
// ("CRESCENT", "FIRST QTR").
std::string moon_phase_word(std::string_view shown) {
  const std::size_t first = shown.find_first_not_of(" (");
  if (first == std::string_view::npos) return {};
  return std::string(shown.substr(first, shown.find_last_not_of(" )") - first + 1));
}

void write_line(Almanac& almanac, const ConfigurationEntry& entry, std::size_t index, double t) {
  const TableCell place[] = {text_cell(entry.name), number_cell(entry.right_ascension),
                             number_cell(entry.declination / kDegreesToRadians),
                             number_cell(entry.distance)};
  if (index == kSunEntry) {
    write_table_line(almanac, kLayout, entry.name, t, place);
    return;
  }
  const double elongation = std::fabs(entry.relative.elongation);
  const bool letter = std::round(elongation) != 0.0 && std::round(elongation) < 180.0;
  const std::string direction(1, letter ? entry.relative.direction : ' ');
  const bool moon = index == kMoonEntry;
  const std::string_view phase = moon_phase_name(entry.relative.phase_angle);
  const TableCell cells[] = {
      place[0],
      place[1],
      place[2],
      place[3],
      number_cell(entry.relative.hour_angle_difference),
      text_cell(direction, letter ? direction : ""),
      number_cell(elongation),
      moon ? TableCell{} : number_cell(entry.magnitude),  // none for the Moon
      number_cell(entry.diameter),
      number_cell(entry.illuminated_fraction * 100.0),
      moon ? text_cell(std::string(phase), moon_phase_word(phase)) : TableCell{}};
  write_table_line(almanac, kLayout, entry.name, t, cells);
}

// The table's objects as the sky strip draws them, for TDT Julian date t.
void write_picture(Almanac& almanac,
                   const std::array<ConfigurationEntry, kConfigurationObjects>& entries, double t) {
  std::vector<StripObject> objects;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ConfigurationEntry& e = entries[i];
    const MarkKind kind =
        i == kSunEntry ? MarkKind::sun : (i == kMoonEntry ? MarkKind::moon : MarkKind::planet);
    std::string note;
    if (kind == MarkKind::moon) note = trimmed(moon_phase_name(e.relative.phase_angle));
    if (kind == MarkKind::planet) note = trimmed(format_fixed(e.magnitude, 4, 1));
    objects.push_back({e.name, kind, e.relative.elongation,
                       (e.declination - entries[kSunEntry].declination) / kDegreesToRadians, note});
  }
  write_sky_strip(almanac, title_record(t), objects);
}

}  // namespace

bool configuration_entries(Almanac& almanac, double t,
                           std::array<ConfigurationEntry, kConfigurationObjects>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    ConfigurationEntry& entry = entries[i];
    entry = ConfigurationEntry{};
    const Body object = kObjects[i];
    entry.name = std::string(body_name(object));
    const Accuracy accuracy = almanac.settings.accuracy_mode;
    const std::optional<Place> place = accepted_value(
        almanac.console, almanac.places.compute_place(t, PlaceKind::apparent, object, accuracy));
    if (!place) return false;
    entry.right_ascension = place->right_ascension * 15.0 * kDegreesToRadians;
    entry.declination = place->declination * kDegreesToRadians;
    entry.distance = place->distance;
    if (i == kSunEntry) continue;
    entry.relative = position_relative_to_sun(entry.right_ascension, entry.declination,
                                              entries[kSunEntry].right_ascension,
                                              entries[kSunEntry].declination, i == kMoonEntry);
    // A light-time instant before the span still gives the quantities shown: the refusal of
    // both reads is written among the lines and the line is printed (with zeros, for a date
    // whose place was served and whose physical ephemeris was not).
    const EphemerisResult<PhysicalReading> reading =
        physical_ephemeris(almanac.ephemeris, almanac.places, t, object, accuracy);
    write_ephemeris_refusal(almanac.console,
                            reading.ok() ? reading.value.retarded_status : reading.status,
                            kPhysicalReads);
    const PhysicalEphemeris& physical = reading.value.ephemeris;
    entry.magnitude = physical.magnitude;
    entry.diameter = physical.equatorial_diameter;
    entry.illuminated_fraction = physical.illuminated_fraction;
  }
  return true;
}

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

    std::array<ConfigurationEntry, kConfigurationObjects> entries;
    std::array<std::size_t, kConfigurationObjects> order{};
    bool computed = false;
    const TableEnd end =
        page_table(almanac, {.mode = OptionsMode::without_continue,
                             .instants = {t, 0.0},
                             .lines = static_cast<std::int16_t>(kConfigurationObjects),
                             .heading =
                                 [&](bool) {
                                   write_heading(console, t);
                                   computed = configuration_entries(almanac, t, entries);
                                   std::array<double, kConfigurationObjects> elongation{};
                                   for (std::size_t i = 0; i < entries.size(); ++i) {
                                     elongation[i] = entries[i].relative.elongation;
                                   }
                                   order = order_west_to_east(elongation);
                                 },
                             .line =
                                 [&](std::int64_t k, double) {
                                   if (!computed) return false;
                                   const auto line = static_cast<std::size_t>(k);
                                   const std::size_t index = order[line];
                                   write_line(almanac, entries[index], index, t);
                                   if (line + 1 == kConfigurationObjects) {
                                     write_picture(almanac, entries, t);
                                   }
                                   return true;
                                 }});
    if (end == TableEnd::menu) return;
  }
}

}  // namespace zenv87
