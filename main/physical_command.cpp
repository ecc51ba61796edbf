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

constexpr std::array<PromptLine, 3> kDatePrompt = {{
    {" Enter TDT date [JD or YYMMDD.HHMMSS],", InputField::date},
    {"       interval    [D.DD or D.HHMMSS],", InputField::interval},
    {"       number of lines           [NN]: ", InputField::lines},
}};

// Chosen once for each table and handed to both the heading and the line callback, so that the two
// agree.
enum class TableKind { illumination, rotation };

// The object prompt until a planet or the Moon is named; nothing when MENU is typed.
std::optional<NamedObject> ask_planet(Almanac& almanac) {
  // Each pass writes the title again, whether the name was not found or the object was refused.
  Console& console = almanac.console;
  for (;;) {
    console.write(" * * Physical Ephemeris * *");
    console.write(" ");
    const ObjectAnswer answer = ask_object(almanac);
    if (answer.kind == ObjectAnswer::Kind::menu) return std::nullopt;
    if (answer.kind == ObjectAnswer::Kind::not_found) continue;  // the message is written
    const Object object = answer.object.object;
    // Whatever is no body is turned away here together with the Sun, and Earth just below with its
    // own message. What is returned is therefore a body, which lets physical_line call body()
    // without testing is_body() first.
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
  // ROTATION is the sole keyword, so a match gives 1. Every other result, an unknown word
  // included, means illumination, and the question is not asked again.
  return match_keyword(console.read_field(8), kRotation) == 1 ? TableKind::rotation
                                                              : TableKind::illumination;
}

// Rotation: the sub-Earth and sub-solar points and the north pole on the disc, the position
// angles in whole degrees (halves away from zero: 359.5 gives 360).
constexpr TableColumn kRotationColumns[] = {
    {"sub_earth_longitude_degrees", 31, FixedColumn{7, 2}, {0, "| Long."}, {0, "|   \xF8"}},
    {"sub_earth_latitude_degrees", 38, FixedColumn{7, 2}, {3, "Lat."}, {4, "\xF8"}},
    {"sub_solar_longitude_degrees", 45, FixedColumn{7, 2}, {0, "| Long."}, {0, "|   \xF8"}},
    {"sub_solar_latitude_degrees", 52, FixedColumn{7, 2}, {3, "Lat."}, {4, "\xF8"}},
    {"sub_solar_distance_arcsec", 59, FixedColumn{7, 2}, {2, "Dist."}, {4, "\""}},
    {"sub_solar_position_angle_degrees", 66, WholeColumn{4}, {2, "PA"}, {3, "\xF8"}},
    {"pole_distance_arcsec", 70, FixedColumn{7, 2}, {0, "| Dist."}, {0, "|   \""}},
    {"pole_position_angle_degrees", 77, WholeColumn{4}, {2, "PA"}, {3, "\xF8"}},
};
// The Moon's illumination table. Each start is the previous start plus the previous width: 38 + 10
// = 48, 48 + 7 = 55, 55 + 7 = 62. Widening a column means moving those after it. Light time,
// magnitude and surface brightness have no column here.
constexpr TableColumn kMoonColumns[] = {
    {"diameter_arcsec", 38, FixedColumn{10, 2}, {4, "Diam"}, {7, "\""}},
    {"illuminated_fraction", 48, FixedColumn{7, 3}, {2, "Phase"}},
    {"phase_angle_degrees", 55, FixedColumn{7, 1}, {2, "Angle"}, {5, "\xF8"}},
    {"defect_arcsec", 62, FixedColumn{9, 2}, {2, "Defect"}, {6, "\""}},
};
// A planet's illumination table, packed in the same way: 37 + 7 = 44, 44 + 5 = 49, 49 + 4 = 53,
// then steps of 6 up to 71. The order is also the order of the cells in write_line.
constexpr TableColumn kPlanetColumns[] = {
    {"light_time_minutes", 37, FixedColumn{7, 2}, {2, "Light"}, {3, "Min"}},
    {"magnitude", 44, FixedColumn{5, 1}, {2, "Vis"}, {2, "Mag"}},
    {"surface_brightness_mag_per_square_arcsec", 49, FixedColumn{4, 1}, {1, "Sq\""}, {1, "Mag"}},
    {"diameter_arcsec", 53, FixedColumn{6, 2}, {2, "Diam"}, {3, "\""}},
    {"illuminated_fraction", 59, FixedColumn{6, 3}, {1, "Phase"}},
    {"phase_angle_degrees", 65, FixedColumn{6, 1}, {1, "Angle"}, {4, "\xF8"}},
    {"defect_arcsec", 71, FixedColumn{6, 2}, {1, "Dfect"}, {3, "\""}},
};

// Picks the columns by the same tests, in the same order, as write_line picks the cells. Rotation
// comes first, so the Moon's rotation table has the same layout as a planet's. A change of columns
// or date layout in one function needs the same change in the other.
void write_heading(Console& console, TableKind kind, const NamedObject& object) {
  console.write(record_at_columns({{25, " Physical Ephemeris of "}}) + object.name);
  console.write(" ");
  if (kind == TableKind::rotation) {
    // The bars at 31, 45 and 70 stand at the starts of the three kRotationColumns entries whose
    // own headings begin with '|', so the rules run unbroken down the heading. Moving one of those
    // columns means moving its bar here.
    console.write(record_at_columns({{31, "|"},
                                     {35, "Sub-Earth"},
                                     {45, "|"},
                                     {52, "Sub-Solar"},
                                     {70, "|"},
                                     {71, "North Pole"}}));
    write_column_headings(console, kRotationColumns, kDateColumnsNoYear);
  } else if (object.object == Body::moon) {
    write_column_headings(console, kMoonColumns, kDateColumnsWideTime);
  } else {
    write_column_headings(console, kPlanetColumns);
  }
}

// Turns one ephemeris record into a row. A cell carries no column name, so each array must list
// its values in the order of its column table: the Moon's third value, phase_angle, belongs to
// "phase_angle_degrees", the third entry of kMoonColumns.
void write_line(Almanac& almanac, TableKind kind, const NamedObject& object, double jd,
                const PhysicalEphemeris& p) {
  constexpr TableIdentity kRotation{"physical_ephemeris", "rotation", "TDT"};
  // Shared by the Moon's table of four values and the planets' table of seven, so the identity
  // alone does not tell which columns a row has.
  constexpr TableIdentity kIllumination{"physical_ephemeris", "illumination", "TDT"};
  if (kind == TableKind::rotation) {
    const TableCell cells[] = {
        number_cell(p.sub_earth_longitude), number_cell(p.sub_earth_latitude),
        number_cell(p.sub_solar_longitude), number_cell(p.sub_solar_latitude),
        number_cell(p.sub_solar_distance),  number_cell(p.sub_solar_position_angle),
        number_cell(p.pole_distance),       number_cell(p.pole_position_angle)};
    write_table_line(almanac, {kRotation, kDateColumnsNoYear, kRotationColumns}, object.name, jd,
                     cells);
  } else if (object.object == Body::moon) {
    const TableCell cells[] = {number_cell(p.equatorial_diameter),
                               number_cell(p.illuminated_fraction), number_cell(p.phase_angle),
                               number_cell(p.defect)};
    write_table_line(almanac, {kIllumination, kDateColumnsWideTime, kMoonColumns}, object.name, jd,
                     cells);
  } else {
    // The last four cells are the Moon's four in the same order; the first three exist for planets
    // only.
    const TableCell cells[] = {number_cell(p.light_time),
                               number_cell(p.magnitude),
                               number_cell(p.surface_brightness),
                               number_cell(p.equatorial_diameter),
                               number_cell(p.illuminated_fraction),
                               number_cell(p.phase_angle),
                               number_cell(p.defect)};
    write_table_line(almanac, {kIllumination, kDateColumns, kPlanetColumns}, object.name, jd,
                     cells);
  }
}

// Writes the line of `object` at jd; false when the date, or its light-time-corrected instant,
// was refused (the refusal of both reads of that instant written).
bool physical_line(Almanac& almanac, TableKind kind, const NamedObject& object, double jd) {
  const EphemerisResult<PhysicalReading> reading = physical_ephemeris(
      almanac.ephemeris, almanac.places, jd, object.object.body(), almanac.settings.accuracy_mode);
  // Two instants can be refused: jd itself, reported in reading.status, and the
  // light-time-corrected one, reported in retarded_status. The second is read only when the first
  // is ok, because it is part of the value.
  const EphemerisStatus status = reading.ok() ? reading.value.retarded_status : reading.status;
  if (status != EphemerisStatus::ok) {
    write_ephemeris_refusal(almanac.console, status, kPhysicalReads);
    return false;
  }
  // The row carries the jd that was asked for, not the corrected instant.
  write_line(almanac, kind, object, jd, reading.value.ephemeris);
  return true;
}

}  // namespace

// Asks for the object, the date inputs and the kind of table, in that order, then shows the table.
// MENU at the object prompt, or a table that ends with the menu, leaves the command.
void physical_command(Almanac& almanac) {
  Console& console = almanac.console;
  // A reference into the almanac, so what read_inputs stores here outlasts this call.
  CommandInputs& inputs = almanac.physical;
  start_command(almanac, inputs, Accuracy::reduced);
  for (;;) {  // the target of New input
    const std::optional<NamedObject> object = ask_planet(almanac);
    if (!object) return;
    read_inputs(console, kDatePrompt, inputs);
    // Must follow read_inputs, since it decodes the inputs just stored.
    const LineInstants instants = decode_instants(almanac.settings, inputs);
    const TableKind kind = ask_table_kind(console);
    // The callbacks capture locals of this pass by reference, so they are good only while
    // page_table runs. The designated initialisers must keep the order in which the struct
    // declares its members, or the call does not compile.
    const TableEnd end = page_table(
        almanac, {.mode = OptionsMode::with_continue,
                  .object = object->name,
                  .instants = instants,
                  .lines = inputs.lines,
                  .heading = [&](bool) { write_heading(console, kind, *object); },
                  .line = [&](std::int64_t,
                              double jd) { return physical_line(almanac, kind, *object, jd); }});
    // Any other end starts over at the object prompt, and the kind of table is asked for again.
    if (end == TableEnd::menu) return;
  }
}

}  // namespace zenv87
