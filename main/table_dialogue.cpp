#include "main/table_dialogue.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "catalog/catalog.h"
#include "console/keywords.h"
#include "console/numeric_input.h"
#include "console/options.h"
#include "console/text_format.h"
#include "time/time_input.h"

namespace zenv87 {

void write_ephemeris_refusal(Console& console, EphemerisStatus status, int reads) {
  for (int read = 0; read < reads; ++read) {
    switch (status) {
      case EphemerisStatus::ok: return;
      case EphemerisStatus::before_span:
        console.write(" Julian Date before first allowed date.");
        break;
      case EphemerisStatus::after_span:
        console.write(" Julian Date after last allowed date.");
        break;
      case EphemerisStatus::place_not_finite:
        console.write(" Place cannot be computed for this object.");
        break;
    }
    console.write(" ");
  }
}

void start_command(Almanac& almanac, CommandInputs& inputs, Accuracy accuracy_mode) {
  almanac.settings.accuracy_mode = accuracy_mode;
  inputs = almanac.settings.defaults;
}

namespace {

NumericTarget target_of(InputField field, CommandInputs& inputs) {
  switch (field) {
    case InputField::date: return {&inputs.date};
    case InputField::interval: return {&inputs.interval};
    case InputField::lines: return {nullptr, &inputs.lines};
    case InputField::longitude: return {&inputs.longitude};
    case InputField::latitude: break;
  }
  return {&inputs.latitude, nullptr, true};
}

}  // namespace

void read_inputs(Console& console, std::span<const PromptLine> prompt, CommandInputs& inputs) {
  std::vector<std::string_view> records;
  std::vector<NumericTarget> targets;
  records.reserve(prompt.size());
  targets.reserve(prompt.size());
  for (const PromptLine& line : prompt) {
    records.push_back(line.text);
    targets.push_back(target_of(line.field, inputs));
  }
  read_numeric_input(console, records, targets);
}

LineInstants decode_instants(SharedSettings& settings, double typed_date, double typed_interval) {
  LineInstants instants;
  instants.start = decode_time_input(settings.date_form, typed_date);
  instants.step = decode_time_input(settings.date_form, typed_interval);
  return instants;
}

LineInstants decode_instants(SharedSettings& settings, const CommandInputs& inputs) {
  return decode_instants(settings, inputs.date, inputs.interval);
}

CalendarDate shown_calendar_date(double jd, int second_decimals) {
  CalendarDate date = calendar_from_julian_date(jd);
  if (!date.valid) return date;
  // The text routine rounds to the last digit shown, halves away from zero: count in those
  // units (a minute when no seconds are shown).
  const double units_per_hour = second_decimals < 0 ? 60.0 : 3600.0 * power_of_ten(second_decimals);
  // round(x) < M for a whole M >= 1 is x < M - 1/2 (halves round up from there), and M - 1/2 is
  // exact below 2^52: no rounding call for the usual resolutions.
  const double units_per_day = 24.0 * units_per_hour;
  const double scaled = date.hours * units_per_hour;
  if (units_per_day < 0x1p52 ? scaled < units_per_day - 0.5 : std::round(scaled) < units_per_day) {
    return date;
  }
  // Rounds up to 24 h: it is 0 h of the next day.
  return calendar_from_julian_date(std::floor(jd + 0.5) + 0.5);
}

namespace {

// The date columns begin at record column 2 with the Julian date, 13 characters wide; then the
// calendar date (year, month, day of 3) and the time of day.
constexpr int kDateColumnsStart = 2;
constexpr int kJulianDateWidth = 13;
constexpr int kYearWidth = 6;
constexpr int kDayWidth = 3;

// The date columns of a table line appended to `out`, each written into its part of one blank
// field.
void append_date_columns(std::string& out, double jd, const DateColumnsLayout& layout) {
  const CalendarDate date = shown_calendar_date(jd);
  const int year_width = layout.year ? kYearWidth : 0;
  const int calendar_width = calendar_text_width(year_width, kDayWidth);
  const int time_width = std::max<int>(layout.time.width, 0);
  char* field = append_blank_field(out, kJulianDateWidth + calendar_width + time_width);
  write_fixed(field, jd, kJulianDateWidth, 5);
  write_calendar_text(field + kJulianDateWidth, date, year_width, kDayWidth);
  write_sexagesimal(field + kJulianDateWidth + calendar_width, date.hours, layout.time);
}

// Room for a table line's record without a reallocation.
constexpr std::size_t kTableRecordCapacity = 128;

}  // namespace

std::string date_columns(double jd, const DateColumnsLayout& layout) {
  std::string text;
  append_date_columns(text, jd, layout);
  return text;
}

namespace {

// The date columns of a layout as columns of the headings, at the record columns
// append_date_columns writes them: "Date" over the Julian date and "Time" over the time of day
// on the line of titles; "Julian Date", "Year", "Mon", "Da" and the time's marks on the line of
// units.
std::vector<TableColumn> date_heading_columns(const DateColumnsLayout& layout) {
  const int year_width = layout.year ? kYearWidth : 0;
  const int calendar = kDateColumnsStart + kJulianDateWidth;
  const int month = calendar + year_width + 1;
  const int time = calendar + calendar_text_width(year_width, kDayWidth);
  std::vector<TableColumn> columns = {
      {"", kDateColumnsStart, FixedColumn{kJulianDateWidth, 5}, {11, "Date"}, {1, "Julian Date"}}};
  if (layout.year) columns.push_back({"", calendar, TextColumn{}, {}, {2, "Year"}});
  columns.push_back({"", month, TextColumn{}, {}, {0, "Mon"}});
  columns.push_back({"", month + 3, TextColumn{}, {}, {1, "Da"}});
  // "Time" ends two columns before the end of the time of day.
  columns.push_back({"", time, layout.time, {layout.time.width - 6, "Time"}});
  return columns;
}

}  // namespace

std::string date_time_heading(std::initializer_list<ColumnText> more,
                              const DateColumnsLayout& layout) {
  return date_time_heading(std::span<const ColumnText>(more.begin(), more.size()), layout);
}

std::string date_time_heading(std::span<const ColumnText> more, const DateColumnsLayout& layout) {
  return record_at_columns(record_at_columns(column_titles(date_heading_columns(layout))), more);
}

std::string date_units_heading(std::initializer_list<ColumnText> more,
                               const DateColumnsLayout& layout) {
  return date_units_heading(std::span<const ColumnText>(more.begin(), more.size()), layout);
}

std::string date_units_heading(std::span<const ColumnText> more, const DateColumnsLayout& layout) {
  return record_at_columns(record_at_columns(unit_marks(date_heading_columns(layout))), more);
}

void write_column_headings(Console& console, std::span<const TableColumn> columns,
                           const DateColumnsLayout& layout) {
  console.write(date_time_heading(column_titles(columns), layout));
  console.write(date_units_heading(unit_marks(columns), layout));
}

void write_table_line(Almanac& almanac, const TableLayout& layout, std::string_view object,
                      double jd, std::span<const TableCell> cells) {
  // The almanac's record buffer, reused from line to line so that a line allocates nothing.
  std::string& record = almanac.table_record;
  record.reserve(kTableRecordCapacity);  // once: a reservation never shrinks the buffer
  record.assign(1, ' ');
  if (layout.date) append_date_columns(record, jd, *layout.date);
  record = place_cells(std::move(record), layout.columns, cells);
  almanac.console.write(record);
  if (almanac.csv != nullptr) {
    almanac.csv->write_row(layout.identity, object, jd, layout.columns, cells, record,
                           layout.date.has_value());
  }
}

TableEnd page_table(Almanac& almanac, const PagedTable& table) {
  CsvTables* const csv = almanac.csv;
  if (csv != nullptr) csv->begin_table(table.object);
  std::int64_t k = 0;  // the next line of the table
  bool continued = false;
  for (;;) {
    table.heading(continued);
    for (std::int16_t n = 0; n < table.lines; ++n) {
      if (!table.line(k, table.instants.at(k))) break;
      ++k;
    }
    if (csv != nullptr) csv->flush();
    const OptionChoice choice = options_prompt(almanac.console, table.mode);
    const bool ended =
        choice != OptionChoice::continue_table || table.mode == OptionsMode::without_continue;
    if (ended && csv != nullptr) csv->end_table();
    if (choice == OptionChoice::menu) return TableEnd::menu;
    if (ended) return TableEnd::new_input;
    continued = true;
  }
}

bool menu_requested(std::string_view answer) {
  const std::size_t end = answer.find_last_not_of(' ');
  const std::string_view word =
      end == std::string_view::npos ? std::string_view{} : answer.substr(0, end + 1);
  if (word == "QUIT" || word == "quit") throw ProgramEnd{};
  return word == "MENU" || word == "menu";
}

std::optional<std::string> read_object_name(Console& console, std::string_view prompt) {
  console.write(prompt);
  std::string typed = console.read_field(8);
  if (menu_requested(typed)) return std::nullopt;
  return typed;
}

std::optional<NamedObject> identify_named(Almanac& almanac, std::string_view typed,
                                          std::string_view not_found) {
  NamedObject object;
  identify_object(almanac.catalog, almanac.console, typed, object.object, object.name);
  if (!object.object.found()) {
    almanac.console.write(not_found);
    return std::nullopt;
  }
  return object;
}

ObjectAnswer ask_object(Almanac& almanac, std::string_view prompt, std::string_view not_found) {
  const std::optional<std::string> typed = read_object_name(almanac.console, prompt);
  if (!typed) return {ObjectAnswer::Kind::menu, {}};
  const std::optional<NamedObject> object = identify_named(almanac, *typed, not_found);
  if (!object) return {ObjectAnswer::Kind::not_found, {}};
  return {ObjectAnswer::Kind::found, *object};
}

bool ask_yes(Console& console, std::string_view question) {
  constexpr std::array<std::string_view, 1> kYes = {"YES     "};
  console.write(question);
  return match_keyword(console.read_field(8), kYes) == 1;
}

}  // namespace zenv87
