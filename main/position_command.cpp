// Position: tables of apparent, astrometric, heliocentric and barycentric coordinates of one
// object at equally spaced instants.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "astrometry/heliocentric.h"
#include "catalog/catalog.h"
#include "console/keywords.h"
#include "console/text_format.h"
#include "main/commands.h"
#include "main/table_dialogue.h"

namespace zenv87 {

namespace {

// The last two values are answers of the menu, not coordinates. position_command deals with them
// before any table is made, so the code below it sees only the first four.
enum class CoordinateChoice : std::int16_t {
  apparent,
  astrometric,
  heliocentric,
  barycentric,
  menu,
  quit,
};
constexpr CoordinateChoice kApparent = CoordinateChoice::apparent;
constexpr CoordinateChoice kAstrometric = CoordinateChoice::astrometric;
constexpr CoordinateChoice kHeliocentric = CoordinateChoice::heliocentric;
constexpr CoordinateChoice kBarycentric = CoordinateChoice::barycentric;

// A line of the coordinate menu: the keyword an answer is matched against, the text shown, the
// choice and the title of its tables (none for Menu and Quit).
struct CoordinateMenuLine {
  // Eight characters, padded with blanks where the word is shorter, the same length that
  // coordinate_menu reads with read_field(8).
  std::string_view keyword;
  std::string_view text;
  CoordinateChoice choice;
  std::string_view title;
};

constexpr std::array<CoordinateMenuLine, 6> kCoordinateMenu = {{
    {"APPARENT", "Apparent geocentric coordinates,", kApparent, " * * Apparent coordinates * *"},
    {"ASTROMET", "Astrometric geocentric coordinates,", kAstrometric,
     " * * Astrometric coordinates * *"},
    {"HELIOCEN", "Heliocentric coordinates,", kHeliocentric, " * * Heliocentric coordinates * *"},
    {"BARYCENT", "Barycentric rectangular coordinates.", kBarycentric,
     " * * Barycentric coordinates * *"},
    {"MENU    ", "Menu", CoordinateChoice::menu, ""},
    {"QUIT    ", "Quit", CoordinateChoice::quit, ""},
}};

// The menu's keywords in its order, as match_keyword takes them.
constexpr std::array<std::string_view, kCoordinateMenu.size()> kCoordinateKeywords = [] {
  // Built from kCoordinateMenu at compile time, so the position of a keyword and the position of
  // its menu line cannot drift apart when a line is added or moved.
  std::array<std::string_view, kCoordinateMenu.size()> keywords{};
  for (std::size_t i = 0; i < kCoordinateMenu.size(); ++i) {
    keywords[i] = kCoordinateMenu[i].keyword;
  }
  return keywords;
}();

// Record columns of the menu: "Options:" before the first line's text, every text at one
// column.
constexpr int kOptionsColumn = 16;
constexpr int kMenuTextColumn = 25;

// Shows the coordinate menu until an answer matches; returns the line chosen.
const CoordinateMenuLine& coordinate_menu(Console& console) {
  for (;;) {
    console.write(record_at_columns(
        {{kOptionsColumn, "Options:"}, {kMenuTextColumn, kCoordinateMenu[0].text}}));
    for (std::size_t i = 1; i < kCoordinateMenu.size(); ++i) {
      console.write(record_at_columns({{kMenuTextColumn, kCoordinateMenu[i].text}}));
    }
    for (int i = 0; i < 3; ++i) console.write(" ");
    console.write(" Enter selection: ");
    // match_keyword counts its keywords from 1; no match (0) shows the menu again.
    const std::int16_t match = match_keyword(console.read_field(8), kCoordinateKeywords);
    // An answer matching HELIOCEN gives 3 and so returns entry 2. The reference stays valid after
    // the return because the menu has static storage.
    if (match > 0) return kCoordinateMenu[static_cast<std::size_t>(match - 1)];
  }
}

// The distance has to stay last: a star's table takes just the first two columns.
constexpr TableColumn kPlaceColumns[] = {
    {"ra_hours", 38, kRightAscensionPosition, {5, "RA"}},
    {"dec_degrees", 53, kDeclinationPosition, {6, "Dec"}},
    {"distance_au", 67, FixedColumn{12, 7}, {4, "Dist"}, {5, "AU"}},
};
constexpr TableColumn kHeliocentricColumns[] = {
    {"longitude_degrees", 38, kLongitudePosition, {5, "Long"}},
    {"latitude_degrees", 53, kLatitudePosition, {6, "Lat"}},
    {"distance_au", 67, FixedColumn{12, 7}, {4, "Dist"}, {5, "AU"}},
};
// Three equal columns, each start 14 after the one before: 37, 51, 65. They end where the distance
// column of the other tables ends, as 65 + 14 = 67 + 12 = 79.
constexpr TableColumn kBarycentricColumns[] = {
    {"x_au", 37, FixedColumn{14, 7}, {8, "X"}, {8, "AU"}},
    {"y_au", 51, FixedColumn{14, 7}, {9, "Y"}, {9, "AU"}},
    {"z_au", 65, FixedColumn{14, 7}, {8, "Z"}, {8, "AU"}},
};

// One table of the chosen coordinates for one object; line k at instants.at(k).
struct Table {
  // The struct owns neither the almanac nor the name; it only refers to them.
  Almanac& almanac;
  CoordinateChoice choice;
  Object object;
  // Refers to the name inside the answer of the current pass in tables_of_choice, so a Table must
  // not outlive that pass.
  const std::string& name;

  void heading() const {
    switch (choice) {
      case kApparent:
      case kAstrometric: places_heading(); break;
      case kHeliocentric: heliocentric_heading(); break;
      // Barycentric is what remains, since Menu and Quit do not get this far. A new coordinate
      // choice needs its own case here and in line(), or it would be shown as barycentric.
      default: barycentric_heading(); break;
    }
  }

  // Writes the line at `jd` in `columns` (the first cells.size() of them).
  void write_line(std::string_view kind, std::string_view scale,
                  std::span<const TableColumn> columns, double jd,
                  std::span<const TableCell> cells) const {
    // Trims the columns to the cells given, so a star's two cells get RA and Dec without the
    // distance. There must be no more cells than columns, as first() requires.
    const TableLayout layout{{"position", kind, scale}, kDateColumns, columns.first(cells.size())};
    write_table_line(almanac, layout, name, jd, cells);
  }

  // Writes one row and returns true, or returns false with no row when the value for `jd` was not
  // accepted.
  bool line(double jd) const {
    switch (choice) {
      case kApparent:
      case kAstrometric: return place_line(jd);
      case kHeliocentric: return heliocentric_line(jd);
      default: return barycentric_line(jd);
    }
  }

  void places_heading() const {
    Console& console = almanac.console;
    const bool body = object.is_body();
    if (choice == kApparent) {
      console.write(record_at_columns({{27, " Apparent Places of "}}) + name);
    } else {
      console.write(record_at_columns({{25, " Astrometric Places of "}}) + name);
    }
    console.write(" ");
    // Three columns for a body, two for a star. The count must agree with the number of cells
    // place_line passes, or the headings and the rows would differ.
    write_column_headings(console, std::span(kPlaceColumns).first(body ? 3 : 2));
  }

  bool place_line(double jd) const {
    // Everything but apparent can be taken as astrometric, because line() sends only these two
    // choices here.
    const PlaceKind kind = choice == kApparent ? PlaceKind::apparent : PlaceKind::astrometric;
    const std::optional<Place> place = accepted_value(
        almanac.console,
        almanac.places.compute_place(jd, kind, object, almanac.settings.accuracy_mode));
    if (!place) return false;
    // The distance cell is filled for a star as well and then cut off by the span below.
    const TableCell cells[] = {number_cell(place->right_ascension), number_cell(place->declination),
                               number_cell(place->distance)};
    write_line(choice == kApparent ? "apparent" : "astrometric", "TDT", kPlaceColumns, jd,
               std::span(cells).first(object.is_body() ? 3 : 2));
    return true;
  }

  void heliocentric_heading() const {
    Console& console = almanac.console;
    console.write(record_at_columns({{22, " Heliocentric Coordinates of "}}) + name);
    console.write(" ");
    write_column_headings(console, kHeliocentricColumns);
  }

  bool heliocentric_line(double jd) const {
    // object.body() needs no test for a star here, because refuse_combination has turned stars
    // away from heliocentric and barycentric tables before a Table is made.
    const std::optional<EclipticPlace> place =
        accepted_value(almanac.console,
                       heliocentric_ecliptic_place(almanac.ephemeris, almanac.places, jd,
                                                   object.body(), almanac.settings.accuracy_mode));
    if (!place) return false;
    const TableCell cells[] = {number_cell(place->longitude), number_cell(place->latitude),
                               number_cell(place->distance)};
    // The scale is the one the user was asked for: tables_of_choice labels the date TDB for this
    // choice and TDT for the places.
    write_line("heliocentric", "TDB", kHeliocentricColumns, jd, cells);
    return true;
  }

  void barycentric_heading() const {
    Console& console = almanac.console;
    console.write(record_at_columns({{23, "Barycentric Coordinates of "}}) + name);
    console.write(" ");
    write_column_headings(console, kBarycentricColumns);
  }

  bool barycentric_line(double jd) const {
    // The position is taken directly from the ephemeris, without the places service that the other
    // two kinds of row use.
    const std::optional<BodyState> state =
        accepted_value(almanac.console,
                       almanac.ephemeris.solar_system_ephemeris(
                           jd, object.body(), Origin::barycentre, almanac.settings.accuracy_mode));
    if (!state) return false;
    const Vector3& p = state->position;
    // Components 0, 1 and 2 fall under X, Y and Z by their order alone.
    const TableCell cells[] = {number_cell(p[0]), number_cell(p[1]), number_cell(p[2])};
    write_line("barycentric", "TDB", kBarycentricColumns, jd, cells);
    return true;
  }
};

// The refusal of an object the chosen coordinates do not serve, written; false when accepted.
bool refuse_combination(Console& console, CoordinateChoice choice, Object object) {
  // Each pair asks for a body as seen from itself: Earth in geocentric coordinates, the Sun in
  // heliocentric ones. Earth is still accepted for heliocentric and barycentric tables, and the
  // Sun for all but heliocentric.
  if ((object == Body::earth && (choice == kApparent || choice == kAstrometric)) ||
      (object == Body::sun && choice == kHeliocentric)) {
    console.write(" Impossible coordinate request!  Try again.");
    console.write(" ");
    return true;
  }
  // This test is what allows heliocentric_line and barycentric_line to call body() unchecked.
  if (object.is_star() && (choice == kHeliocentric || choice == kBarycentric)) {
    console.write(" Choice is for solar system objects only.");
    return true;
  }
  return false;
}

// What the object prompt led to.
enum class ObjectStep { coordinate_menu, menu };

// The object prompt (also the target of New input), the date prompt and the tables, until a
// refusal sends the user back to the coordinate menu or the user asks for the main menu.
ObjectStep tables_of_choice(Almanac& almanac, CoordinateChoice choice) {
  Console& console = almanac.console;
  CommandInputs& inputs = almanac.position;
  // Decides the time scale of the date prompt. The scale strings in place_line, heliocentric_line
  // and barycentric_line are written out separately and have to agree with it.
  const bool geocentric = choice == kApparent || choice == kAstrometric;
  const std::string label = geocentric ? "TDT" : "TDB";
  // Held in a named string so that the text lives as long as `prompt`, which every pass of the
  // loop uses again.
  const std::string first = " Enter " + label + " date [JD or YYMMDD.HHMMSS],";
  const std::array<PromptLine, 3> prompt = {{
      {first, InputField::date},
      {"       interval    [D.DD or D.HHMMSS],", InputField::interval},
      {"       number of lines           [NN]: ", InputField::lines},
  }};
  for (;;) {
    const ObjectAnswer answer = ask_object(almanac);
    if (answer.kind == ObjectAnswer::Kind::menu) return ObjectStep::menu;
    if (answer.kind == ObjectAnswer::Kind::not_found) continue;
    // Checked before read_inputs, so a refused object leaves the stored date, interval and number
    // of lines as they were. Asking for a star after choosing HELIOCEN, for example, leads back to
    // the coordinate menu without a date prompt.
    if (refuse_combination(console, choice, answer.object.object)) {
      return ObjectStep::coordinate_menu;
    }
    read_inputs(console, prompt, inputs);
    // Made anew for each object. The callbacks below use it by reference, so it has to stay in
    // scope until page_table returns.
    const Table table{almanac, choice, answer.object.object, answer.object.name};
    const TableEnd end =
        page_table(almanac, {.mode = OptionsMode::with_continue,
                             .object = answer.object.name,
                             .instants = decode_instants(almanac.settings, inputs),
                             .lines = inputs.lines,
                             .heading = [&](bool) { table.heading(); },
                             .line = [&](std::int64_t, double jd) { return table.line(jd); }});
    // Any other end goes back to the object prompt with the same coordinates; only a refusal lets
    // the user choose them again.
    if (end == TableEnd::menu) return ObjectStep::menu;
  }
}

}  // namespace

// Two loops are nested here: this one over the coordinate menu, and the one in tables_of_choice
// over objects. Returning leads back to the main menu.
void position_command(Almanac& almanac) {
  Console& console = almanac.console;
  start_command(almanac, almanac.position, Accuracy::full);

  for (;;) {  // the coordinate menu
    const CoordinateMenuLine& chosen = coordinate_menu(console);
    if (chosen.choice == CoordinateChoice::menu) return;
    // Quit leaves by an exception, which passes through the callers without their having to test a
    // result.
    if (chosen.choice == CoordinateChoice::quit) throw ProgramEnd{};
    console.write(chosen.title);
    console.write(" ");
    // The other result, a refused object, goes round the loop and shows the coordinate menu again.
    if (tables_of_choice(almanac, chosen.choice) == ObjectStep::menu) return;
  }
}

}  // namespace zenv87
