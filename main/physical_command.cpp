// Physical ephemeris: tables of the illumination (light-time, magnitudes, diameter, phase) or
// the rotation (sub-Earth and sub-solar points, the north pole on the disc) of a planet or the
// Moon at equally spaced instants (TDT).
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "console/keywords.h"
#include "console/text_format.h"
#include "main/commands.h"
#include "main/table_dialogue.h"
#include "physical/physical_ephemeris.h"

namespace zenv87 {

namespace {

constexpr std::string_view kDegreeSign = "\xF8";

constexpr std::array<PromptLine, 3> kDatePrompt = {{
    {" Enter TDT date [JD or YYMMDD.HHMMSS],", InputField::date},
    {"       interval    [D.DD or D.HHMMSS],", InputField::interval},
    {"       number of lines           [NN]: ", InputField::lines},
}};

enum class TableKind { illumination, rotation };

// The object prompt until a planet or the Moon is named; nothing when MENU is typed.
std::optional<NamedObject> ask_planet(Almanac& almanac) {
  Console& console = almanac.console;
  for (;;) {
    console.write(" * * Physical Ephemeris * *");
    console.write(" ");
    const ObjectAnswer answer = ask_object(almanac);
    if (answer.kind == ObjectAnswer::Kind::menu) return std::nullopt;
    if (answer.kind == ObjectAnswer::Kind::not_found) continue;  // the message is written
    const Object object = answer.object.object;
    if (!object.is_body() || object == Body::sun) {
      console.write(" Object must be a planet.");
    } else if (object == Body::earth) {
      console.write(" Cannot compute Physical Ephemeris of Earth.");
    } else {
      return answer.object;
    }
  }
}

TableKind ask_table_kind(Console& console) {
  constexpr std::array<std::string_view, 1> kRotation = {"ROTATION"};
  console.write(" ");
  console.write(" Choose: Illumination or Rotation: ");
  return match_keyword(console.read_field(8), kRotation) == 1 ? TableKind::rotation
                                                              : TableKind::illumination;
}

// A position angle in whole degrees, halves away from zero (359.5 gives 360).
long long whole_degrees(double angle) { return std::llround(angle); }

void write_heading(Console& console, TableKind kind, const NamedObject& object) {
  console.write(record_at_columns({{25, " Physical Ephemeris of "}}) + object.name);
  console.write(" ");
  if (kind == TableKind::rotation) {
    console.write(record_at_columns({{31, "|"},
                                     {35, "Sub-Earth"},
                                     {45, "|"},
                                     {52, "Sub-Solar"},
                                     {70, "|"},
                                     {71, "North Pole"}}));
    console.write(date_time_heading({{31, "|"},
                                     {33, "Long."},
                                     {41, "Lat."},
                                     {45, "|"},
                                     {47, "Long."},
                                     {55, "Lat."},
                                     {61, "Dist."},
                                     {68, "PA"},
                                     {70, "|"},
                                     {72, "Dist."},
                                     {79, "PA"}},
                                    kDateColumnsNoYear));
    console.write(date_units_heading({{31, "|"},
                                      {35, kDegreeSign},
                                      {42, kDegreeSign},
                                      {45, "|"},
                                      {49, kDegreeSign},
                                      {56, kDegreeSign},
                                      {63, "\""},
                                      {69, kDegreeSign},
                                      {70, "|"},
                                      {74, "\""},
                                      {80, kDegreeSign}},
                                     kDateColumnsNoYear));
  } else if (object.object == Body::moon) {
    console.write(date_time_heading({{42, "Diam"}, {50, "Phase"}, {57, "Angle"}, {64, "Defect"}},
                                    kDateColumnsWideTime));
    console.write(
        date_units_heading({{45, "\""}, {60, kDegreeSign}, {68, "\""}}, kDateColumnsWideTime));
  } else {
    console.write(date_time_heading(
        {{39, "Light"}, {46, "Vis Sq\""}, {55, "Diam Phase Angle"}, {72, "Dfect"}}));
    console.write(date_units_heading(
        {{40, "Min"}, {46, "Mag Mag"}, {56, "\""}, {69, kDegreeSign}, {74, "\""}}));
  }
}

std::string table_line(TableKind kind, Body body, double jd, const PhysicalEphemeris& p) {
  if (kind == TableKind::rotation) {
    return " " + date_columns(jd, kDateColumnsNoYear) + format_fixed(p.sub_earth_longitude, 7, 2) +
           format_fixed(p.sub_earth_latitude, 7, 2) + format_fixed(p.sub_solar_longitude, 7, 2) +
           format_fixed(p.sub_solar_latitude, 7, 2) + format_fixed(p.sub_solar_distance, 7, 2) +
           format_integer(whole_degrees(p.sub_solar_position_angle), 4) +
           format_fixed(p.pole_distance, 7, 2) +
           format_integer(whole_degrees(p.pole_position_angle), 4);
  }
  if (body == Body::moon) {
    return " " + date_columns(jd, kDateColumnsWideTime) +
           format_fixed(p.equatorial_diameter, 10, 2) + format_fixed(p.illuminated_fraction, 7, 3) +
           format_fixed(p.phase_angle, 7, 1) + format_fixed(p.defect, 9, 2);
  }
  return " " + date_columns(jd) + format_fixed(p.light_time, 7, 2) +
         format_fixed(p.magnitude, 5, 1) + format_fixed(p.surface_brightness, 4, 1) +
         format_fixed(p.equatorial_diameter, 6, 2) + format_fixed(p.illuminated_fraction, 6, 3) +
         format_fixed(p.phase_angle, 6, 1) + format_fixed(p.defect, 6, 2);
}

}  // namespace

void physical_command(Almanac& almanac) {
  Console& console = almanac.console;
  CommandInputs& inputs = almanac.physical;
  start_command(almanac, inputs, Accuracy::reduced);
  for (;;) {  // the target of New input
    const std::optional<NamedObject> object = ask_planet(almanac);
    if (!object) return;
    read_inputs(console, kDatePrompt, inputs);
    const LineInstants instants = decode_instants(almanac.settings, inputs);
    const TableKind kind = ask_table_kind(console);
    const TableEnd end =
        page_table(console, {.mode = OptionsMode::with_continue,
                             .instants = instants,
                             .lines = inputs.lines,
                             .heading = [&](bool) { write_heading(console, kind, *object); },
                             .line =
                                 [&](std::int64_t, double jd) {
                                   PhysicalEphemeris p;
                                   const Body body = object->object.body();
                                   // A refused date, or a light-time-corrected instant before the
                                   // span, ends the block: the refusal of both reads at that
                                   // instant (the Earth's and the body's) is written.
                                   const EphemerisStatus status = physical_ephemeris(
                                       almanac.ephemeris, almanac.places, jd, body, p);
                                   if (status != EphemerisStatus::ok) {
                                     write_ephemeris_refusal(console, status);
                                     write_ephemeris_refusal(console, status);
                                     return false;
                                   }
                                   console.write(table_line(kind, body, jd, p));
                                   return true;
                                 }});
    if (end == TableEnd::menu) return;
  }
}

}  // namespace zenv87
