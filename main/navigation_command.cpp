// Navigation: for one instant of universal time and an assumed position, the Greenwich hour
// angle, declination, computed altitude and azimuth of one object (followed by the Sun) or of
// every navigation object, with the altitude corrections, and the hour angle of Aries.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astrometry/navigation.h"
#include "catalog/catalog.h"
#include "console/keywords.h"
#include "console/options.h"
#include "console/text_format.h"
#include "main/commands.h"
#include "main/sky_pictures.h"
#include "main/table_dialogue.h"
#include "math/longitude.h"
#include "time/calendar.h"
#include "time/time_input.h"

namespace zenv87 {

namespace {

constexpr std::array<std::string_view, 1> kRequestKeywords = {"ALL     "};
constexpr std::string_view kNotFound = " Object name not found. Try again.";
constexpr std::string_view kAllNeedsCatalogOne = " 'ALL' option requires catalog 1.";
constexpr std::string_view kSunName = "SUN     ";

// The Sun is listed, without corrections, from -0.5 degrees down to this altitude.
constexpr double kSunListedDownTo = -12.0;

// The heading's records of the instant and of the assumed position's longitude and latitude.
std::array<std::string, 3> title_records(double jd_ut, const std::string& longitude_text,
                                         const std::string& latitude_text) {
  const CalendarDate date = shown_calendar_date(jd_ut);
  return {record_at_columns({{10, "Celestial Navigation Data for "},
                             {40, calendar_text(date, 4, 3)},
                             {51, " at "},
                             {55, format_sexagesimal(date.hours, kTimeOfDayNarrow)},
                             {63, " UT (GMT)"}}),
          record_at_columns({{18, "For Assumed Location:  Longitude   "}, {53, longitude_text}}),
          record_at_columns({{41, "Latitude    "}, {53, latitude_text}})};
}

// The columns of an object's line: almanac data, then the altitude corrections (arcminutes)
// with a bar over the first blank of the refraction.
constexpr TableColumn kColumns[] = {
    {"", 2, TextColumn{}, {0, "Object"}},  // the name (the row's object)
    {"gha_degrees", 13, DegreesMinutesColumn{DegreesMinutesStyle::within_turn}, {2, "GHA"}},
    {"dec_degrees", 24, DegreesMinutesColumn{DegreesMinutesStyle::north_south}, {2, "Dec"}},
    {"hc_degrees", 35, DegreesMinutesColumn{DegreesMinutesStyle::plus_minus}, {3, "Hc"}},
    {"zn_degrees", 46, FixedColumn{5, 1}, {1, "Zn"}, {3, "\xF8"}},
    {"refraction_arcmin", 52, FixedColumn{7, 1}, {3, "Refr"}, {5, "'"}},
    {"semidiameter_arcmin", 59, FixedColumn{7, 1}, {4, "SD"}, {5, "'"}},
    {"parallax_arcmin", 66, FixedColumn{7, 1}, {4, "PA"}, {5, "'"}},
    {"sum_arcmin", 73, FixedColumn{7, 1}, {4, "Sum"}, {5, "'"}},
    {"", 53, TextColumn{}, {0, "|"}, {0, "|"}},
};
constexpr TableLayout kLayout{{"navigation", "navigation", "UT"}, std::nullopt, kColumns};

void write_heading(Console& console, const std::array<std::string, 3>& title) {
  console.write(" ");
  console.write(" ");
  console.write(title[0]);
  console.write(" ");
  console.write(title[1]);
  console.write(title[2]);
  console.write(" ");
  console.write(record_at_columns({{22, "Almanac Data"}, {53, "|"}, {58, "Altitude Corrections"}}));
  console.write(record_at_columns(column_titles(kColumns)));
  console.write(record_at_columns(unit_marks(kColumns)));
}

// Writes the line of one object at the UT Julian date `jd_ut`: almanac data, then the
// corrections or four dashes.
void write_object_line(Almanac& almanac, std::string_view name, const NavigationData& d,
                       double jd_ut) {
  const std::optional<AltitudeCorrections>& c = d.corrections;
  const auto correction = [&](double value) {
    return c ? number_cell(value) : text_cell("    ---", "");
  };
  const TableCell cells[] = {text_cell(std::string(name)),
                             number_cell(d.greenwich_hour_angle),
                             number_cell(d.declination),
                             number_cell(d.computed_altitude),
                             number_cell(d.azimuth),
                             correction(c ? c->refraction : 0.0),
                             correction(c ? c->semidiameter : 0.0),
                             correction(c ? c->parallax : 0.0),
                             correction(c ? c->sum : 0.0),
                             c ? text_cell("|") : TableCell{}};
  write_table_line(almanac, kLayout, name, jd_ut, cells);
}

constexpr std::array<PromptLine, 3> kPrompt = {
    PromptLine{" Enter UT (GMT) date [YYMMDD.HHMMSS],", InputField::date},
    PromptLine{"       Longitude            [\xF1"
               "D.DDD],",
               InputField::longitude},
    PromptLine{"       Latitude             [\xF1"
               "D.DDD]: ",
               InputField::latitude}};

// The table for the whole sky (`all`) or for `first` followed by the Sun, at the UT Julian date
// `jd_ut` for the command's assumed position (its longitude brought into -180 .. +180), and the
// options prompt after it.
TableEnd navigation_table(Almanac& almanac, bool all, const NamedObject& first, double jd_ut) {
  Console& console = almanac.console;
  CommandInputs& inputs = almanac.navigation;
  inputs.longitude = reduced_longitude(inputs.longitude);
  const std::string longitude_text = format_longitude(inputs.longitude);
  const std::string latitude_text = format_latitude(inputs.latitude);
  const std::array<std::string, 3> title = title_records(jd_ut, longitude_text, latitude_text);
  const AssumedPosition position{inputs.longitude, inputs.latitude};
  const NavigationInstant instant =
      navigation_instant(jd_ut, almanac.edition.tdt_minus_ut, almanac.settings.accuracy_mode);

  // A single request skips the Sun's line when the Sun itself was asked for.
  const std::size_t count = all ? NavigationObjects.size() : (first.object == Body::sun ? 1 : 2);
  const CatalogStore& store = almanac.catalog.store;
  const int filled_slots = store.last_loaded - store.first_loaded + 1;
  std::vector<SkyObject> sky;  // the objects listed, for the star finder of a whole-sky table
  const auto line = [&](std::int64_t k, double) {
    const auto i = static_cast<std::size_t>(k);
    NamedObject object = i == 0 ? first : NamedObject{Body::sun, std::string(kSunName)};
    if (all) object = {NavigationObjects[i].object, std::string(NavigationObjects[i].name)};
    // A catalog 1 whose file ended early has no place for the stars after its end.
    const bool placed = !object.object.is_star() || object.object.star_slot() <= filled_slots;
    if (placed) {
      const std::optional<NavigationData> result =
          accepted_value(console, navigation_data(almanac.places, instant, object.object, position,
                                                  almanac.settings.accuracy_mode));
      if (!result) return false;
      const NavigationData& data = *result;
      // Below -0.5 degrees only the object asked for, and the Sun down to -12 degrees.
      const bool listed =
          data.corrections.has_value() || (!all && i == 0) ||
          (object.object == Body::sun && data.computed_altitude >= kSunListedDownTo);
      if (listed) {
        write_object_line(almanac, object.name, data, jd_ut);
        sky.push_back(sky_object(almanac.catalog, object.object, object.name, data));
      }
    }
    if (i + 1 == count) {
      const TableCell cells[] = {text_cell("ARIES   "), number_cell(instant.aries_gha())};
      write_table_line(almanac, kLayout, "ARIES", jd_ut, cells);
      if (all) write_star_finder(almanac, title, sky);
    }
    return true;
  };
  return page_table(almanac,
                    {.mode = OptionsMode::without_continue,
                     .object = all ? std::string_view("ALL") : std::string_view(first.name),
                     .instants = {jd_ut, 0.0},
                     .lines = static_cast<std::int16_t>(count),
                     .heading = [&](bool) { write_heading(console, title); },
                     .line = line});
}

}  // namespace

void navigation_command(Almanac& almanac) {
  Console& console = almanac.console;
  CommandInputs& inputs = almanac.navigation;
  start_command(almanac, inputs, Accuracy::reduced);
  for (;;) {  // the object prompt, also the target of New input
    console.write(" ");
    console.write(" * * Navigation * *");
    console.write(" ");
    const std::optional<std::string> typed = read_object_name(console);
    if (!typed) return;
    const bool all = match_keyword(*typed, kRequestKeywords) == 1;
    NamedObject first;
    if (!all) {
      const std::optional<NamedObject> named = identify_named(almanac, *typed, kNotFound);
      if (!named) continue;
      // The Earth has no geocentric place to navigate by: it is answered as a name not found.
      if (named->object == Body::earth) {
        console.write(kNotFound);
        continue;
      }
      first = *named;
    } else if (almanac.catalog.store.catalog_number != kBuiltInStarsCatalog) {
      console.write(kAllNeedsCatalogOne);
      if (options_prompt(console, OptionsMode::without_continue) == OptionChoice::menu) return;
      continue;
    }
    read_inputs(console, kPrompt, inputs);
    const double jd_ut = decode_time_input(almanac.settings.date_form, inputs.date);
    if (navigation_table(almanac, all, first, jd_ut) == TableEnd::menu) return;
  }
}

}  // namespace zenv87
