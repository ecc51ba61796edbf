// Position: tables of apparent, astrometric, heliocentric and barycentric coordinates of one
// object at equally spaced instants.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "console/keywords.h"
#include "console/numeric_input.h"
#include "console/options.h"
#include "console/text_format.h"
#include "main/commands.h"
#include "math/astronomical_constants.h"
#include "time/calendar.h"
#include "time/time_input.h"

namespace zenv87 {

namespace {

enum CoordinateChoice : std::int16_t {
  kApparent = 1,
  kAstrometric = 2,
  kHeliocentric = 3,
  kBarycentric = 4,
  kChoiceMenu = 5,
  kChoiceQuit = 6
};

constexpr std::array<std::string_view, 6> kCoordinateKeywords = {
    "APPARENT", "ASTROMET", "HELIOCEN", "BARYCENT", "MENU    ", "QUIT    "};

constexpr std::string_view kDegreeSign = "\xF8";

// Shows the coordinate menu until an answer matches; returns the choice (1 to 6).
std::int16_t coordinate_menu(Console& console) {
  for (;;) {
    console.write(record_at_columns({{16, "Options: Apparent geocentric coordinates,"}}));
    for (std::string_view line :
         {"Astrometric geocentric coordinates,", "Heliocentric coordinates,",
          "Barycentric rectangular coordinates.", "Menu", "Quit"}) {
      console.write(record_at_columns({{25, line}}));
    }
    for (int i = 0; i < 3; ++i) console.write(" ");
    console.write(" Enter selection: ");
    const std::int16_t choice = match_keyword(console.read_field(8), kCoordinateKeywords);
    if (choice != 0) return choice;
  }
}

// Julian date, calendar date and time of day: record columns 2 to 36.
std::string date_columns(double jd) {
  const CalendarDate date = calendar_from_julian_date(jd);
  return format_fixed(jd, 13, 5) + calendar_text(date, 6, 3) +
         format_sexagesimal(date.hours, 3, 0, 2, 0, 9);
}

// The second heading line: Julian date, calendar date and time of day, then `more`.
std::string date_heading(std::initializer_list<ColumnText> more) {
  return record_at_columns(record_at_columns({{3, "Julian Date"},
                                              {17, "Year"},
                                              {22, "Mon"},
                                              {26, "Da"},
                                              {30, "h"},
                                              {33, "m"},
                                              {36, "s"}}),
                           more);
}

struct Table {
  Almanac& almanac;
  std::int16_t choice;
  Object object;
  const std::string& name;
  double& jd;   // current Julian date: left after the last line printed (or at a refusal)
  double step;  // days
  std::int16_t lines;

  void print() {
    switch (choice) {
      case kApparent:
      case kAstrometric: print_places(); break;
      case kHeliocentric: print_heliocentric(); break;
      default: print_barycentric(); break;
    }
  }

  void print_places() {
    Console& console = almanac.console;
    const bool body = object.is_body();
    if (choice == kApparent) {
      console.write(record_at_columns({{27, " Apparent Places of "}}) + name);
    } else {
      console.write(record_at_columns({{25, " Astrometric Places of "}}) + name);
    }
    console.write(" ");
    if (body) {
      console.write(
          record_at_columns({{13, "Date"}, {31, "Time"}, {43, "RA"}, {59, "Dec"}, {71, "Dist"}}));
    } else {
      console.write(record_at_columns({{13, "Date"}, {31, "Time"}, {43, "RA"}, {59, "Dec"}}));
    }
    const std::string heading =
        date_heading({{41, "h"}, {44, "m"}, {47, "s"}, {57, kDegreeSign}, {60, "'"}, {63, "\""}});
    console.write(body ? record_at_columns(heading, {{72, "AU"}}) : heading);

    for (std::int16_t line = 0; line < lines; ++line) {
      const PlaceKind kind = choice == kApparent ? PlaceKind::apparent : PlaceKind::astrometric;
      const EphemerisResult<Place> place = almanac.places.compute_place(jd, kind, object);
      if (!place.ok()) {
        write_ephemeris_refusal(console, place.status);
        return;
      }
      std::string record = " " + date_columns(jd) + " " +
                           format_sexagesimal(place.value.right_ascension, 3, 0, 2, 3, 14) + " " +
                           format_sexagesimal(place.value.declination, 4, 2, 3, 2, 14);
      if (body) record += format_fixed(place.value.distance, 12, 7);
      console.write(record);
      jd += step;
    }
  }

  void print_heliocentric() {
    Console& console = almanac.console;
    console.write(record_at_columns({{22, " Heliocentric Coordinates of "}}) + name);
    console.write(" ");
    console.write(
        record_at_columns({{13, "Date"}, {31, "Time"}, {43, "Long"}, {59, "Lat"}, {71, "Dist"}}));
    console.write(date_heading({{43, kDegreeSign},
                                {46, "'"},
                                {49, "\""},
                                {58, kDegreeSign},
                                {61, "'"},
                                {64, "\""},
                                {72, "AU"}}));
    const double degrees_to_radians = 3.14159265358979 / 180.0;
    for (std::int16_t line = 0; line < lines; ++line) {
      Vector3 p{}, v{};
      const EphemerisStatus status =
          almanac.ephemeris.solar_system_ephemeris(jd, object.body(), Origin::heliocentre, p, v);
      if (status != EphemerisStatus::ok) {
        write_ephemeris_refusal(console, status);
        return;
      }
      Vector3 m{};
      almanac.places.precess_vector(kJ2000, p, jd, m);
      // Mean equator of date to mean ecliptic of date.
      const double t = (jd - kJ2000) / kDaysPerCentury;
      const double obliquity =
          (((0.001813 * t - 0.00059) * t - 46.815) * t + 84381.448) / 3600.0 * degrees_to_radians;
      const double xe = m[0];
      const double ye = std::cos(obliquity) * m[1] + std::sin(obliquity) * m[2];
      const double ze = std::cos(obliquity) * m[2] - std::sin(obliquity) * m[1];
      const double r = std::sqrt(xe * xe + ye * ye + ze * ze);
      const double latitude = std::asin(ze / r);
      const double longitude = std::atan2(ye, xe);
      console.write(" " + date_columns(jd) + " " + format_sexagesimal(longitude, 2, 0, 3, 1, 14) +
                    " " + format_sexagesimal(latitude, 2, 2, 3, 1, 14) + format_fixed(r, 12, 7));
      jd += step;
    }
  }

  void print_barycentric() {
    Console& console = almanac.console;
    console.write(record_at_columns({{23, "Barycentric Coordinates of "}}) + name);
    console.write(" ");
    console.write(record_at_columns({{13, "Date"}, {31, "Time"}, {45, "X"}, {60, "Y"}, {73, "Z"}}));
    console.write(date_heading({{45, "AU"}, {60, "AU"}, {73, "AU"}}));
    for (std::int16_t line = 0; line < lines; ++line) {
      Vector3 p{}, v{};
      const EphemerisStatus status =
          almanac.ephemeris.solar_system_ephemeris(jd, object.body(), Origin::barycentre, p, v);
      if (status != EphemerisStatus::ok) {
        write_ephemeris_refusal(console, status);
        return;
      }
      console.write(" " + date_columns(jd) + format_fixed(p[0], 14, 7) + format_fixed(p[1], 14, 7) +
                    format_fixed(p[2], 14, 7));
      jd += step;
    }
  }
};

}  // namespace

void position_command(Almanac& almanac) {
  Console& console = almanac.console;
  CommandInputs& inputs = almanac.position;
  const DefaultValues& defaults = almanac.settings.defaults;
  inputs.date = defaults.date;
  inputs.interval = defaults.interval;
  inputs.lines = defaults.lines;
  almanac.settings.accuracy_mode = Accuracy::full;

  for (;;) {  // the coordinate menu
    const std::int16_t choice = coordinate_menu(console);
    if (choice == kChoiceMenu) return;
    if (choice == kChoiceQuit) throw ProgramEnd{};
    constexpr std::array<std::string_view, 4> kHeadings = {
        " * * Apparent coordinates * *", " * * Astrometric coordinates * *",
        " * * Heliocentric coordinates * *", " * * Barycentric coordinates * *"};
    console.write(kHeadings[static_cast<std::size_t>(choice - 1)]);
    console.write(" ");

    bool back_to_coordinate_menu = false;
    while (!back_to_coordinate_menu) {  // the object prompt (also the target of New input)
      console.write(" Enter object name: ");
      const std::string typed = console.read_field(8);
      if (typed == "MENU    " || typed == "menu    ") return;
      if (typed == "QUIT    " || typed == "quit    ") throw ProgramEnd{};
      Object object;
      std::string name;
      identify_object(almanac.catalog, console, typed, object, name);
      if (!object.found()) {
        console.write(" Name not found.  Try again.");
        continue;
      }
      if ((object == Body::earth && (choice == kApparent || choice == kAstrometric)) ||
          (object == Body::sun && choice == kHeliocentric)) {
        console.write(" Impossible coordinate request!  Try again.");
        console.write(" ");
        back_to_coordinate_menu = true;
        continue;
      }
      if (object.is_star() && (choice == kHeliocentric || choice == kBarycentric)) {
        console.write(" Choice is for solar system objects only.");
        back_to_coordinate_menu = true;
        continue;
      }

      const std::string label = choice <= kAstrometric ? "TDT" : "TDB";
      const std::string first = " Enter " + label + " date [JD or YYMMDD.HHMMSS],";
      const std::array<std::string_view, 3> prompt = {first,
                                                      "       interval    [D.DD or D.HHMMSS],",
                                                      "       number of lines           [NN]: "};
      const std::array<NumericTarget, 3> targets = {NumericTarget{&inputs.date},
                                                    NumericTarget{&inputs.interval},
                                                    NumericTarget{nullptr, &inputs.lines}};
      read_numeric_input(console, prompt, targets);
      double jd = decode_time_input(almanac.settings.date_form, inputs.date);
      const double step = decode_time_input(almanac.settings.date_form, inputs.interval);

      Table table{almanac, choice, object, name, jd, step, inputs.lines};
      for (;;) {
        table.print();
        const std::int16_t option = options_prompt(console, 1);
        if (option == kMenu) return;
        if (option == kNewInput) break;
      }
    }
  }
}

}  // namespace zenv87
