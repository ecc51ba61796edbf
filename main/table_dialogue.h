// The dialogue shared by the table commands: a command's inputs from the defaults, the prompt for
// date, interval, number of lines and place with its decoding, the date columns that begin every
// table line and their headings, the paging loop that ends in the options prompt, the object
// prompt and the Yes/No question. The texts of each prompt and heading stay with the command.
//
// How a table command plugs in (Sidereal times, in short):
//
//   void sidereal_command(Almanac& almanac) {
//     CommandInputs& inputs = almanac.sidereal;
//     start_command(almanac, inputs, Accuracy::full);    // accuracy, and the defaults loaded
//     for (;;) {                                         // the target of New input
//       almanac.console.write(" * * Sidereal Times * *");
//       read_inputs(almanac.console, kPrompt, inputs);   // kPrompt: {text, InputField} lines
//       const LineInstants instants = decode_instants(almanac.settings, inputs);
//       const TableEnd end = page_table(
//           almanac,
//           {.mode = OptionsMode::with_continue, .instants = instants, .lines = inputs.lines,
//            .heading = [&](bool continued) { ... title and column headings ... },
//            .line = [&](std::int64_t k, double jd) { ... write line k, for jd ... }});
//       if (end == TableEnd::menu) return;
//     }
//   }
//
// - Heading: called before every block of lines; `continued` is true for a block after Continue
//   (a command that repeats only part of its heading then tests it). The column headings come
//   from the table's columns (each `TableColumn`'s title and unit) by `write_column_headings`,
//   beside those of the date columns.
// - Lines: called for line k = 0, 1, 2, ... of the table at the instant start + k * step (k goes
//   on across Continue); it writes its record, beginning with `date_columns(jd)`, and returns
//   true, or returns false when the ephemeris refused the instant (the refusal message written):
//   the block stops there and Continue retries that instant. A table whose lines are not
//   instants (one line per object) uses k alone; a last line of another kind is written when k
//   is the last of the block.
// - Options: `OptionsMode::with_continue` offers Continue (the next block: heading, then the next
//   lines); `without_continue` does not (Continue then counts as New input). page_table returns
//   `new_input` or `menu`; Quit ends the run (ProgramEnd).
// - Object: `ask_object` writes the prompt, returns `menu` for exactly MENU or menu, ends the run
//   for exactly QUIT or quit, and otherwise identifies the name, writing the not-found message
//   and returning `not_found` when nothing has that name. A command with its own requests
//   before identification (such as ALL) uses `read_object_name` and `identify_named` instead.
// - Yes/No: `ask_yes` writes the question and is true for an answer matching YES (Y, yes, 1).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/options.h"
#include "console/table_columns.h"
#include "console/text_format.h"
#include "main/almanac.h"
#include "time/calendar.h"

namespace zenv87 {

// Writes the message of a refused ephemeris read, " Julian Date before first allowed date." or
// " Julian Date after last allowed date." (or, for a star whose place is not finite, " Place
// cannot be computed for this object.") and one empty line, `reads` times (once for each read
// of the instant that was refused). Nothing for `ok`.
void write_ephemeris_refusal(Console& console, EphemerisStatus status, int reads = 1);

// The value of `result`, or nothing when the ephemeris refused it (its message written, as by
// write_ephemeris_refusal).
template <typename T>
std::optional<T> accepted_value(Console& console, const EphemerisResult<T>& result, int reads = 1) {
  if (result.ok()) return result.value;
  write_ephemeris_refusal(console, result.status, reads);
  return std::nullopt;
}

// Sets the shared accuracy mode and copies the default values into the command's input
// variables, as a command does when it is chosen from the menu.
void start_command(Almanac& almanac, CommandInputs& inputs, Accuracy accuracy_mode);

// The variable one line of an input prompt reads.
enum class InputField { date, interval, lines, longitude, latitude };

struct PromptLine {
  std::string_view text;  // the whole record; the last line's cursor stays after it
  InputField field;
};

// Writes the prompt lines and reads one value per line, in their order, into `inputs` by the
// numeric input convention (a null value or a slash keeps the present value).
void read_inputs(Console& console, std::span<const PromptLine> prompt, CommandInputs& inputs);

// The instants of a table's lines: line k (counted from the start of the table) is at
// start + k * step, so that no rounding accumulates over a long table.
struct LineInstants {
  double start = 0.0;  // Julian date of line 0
  double step = 0.0;   // days between lines
  double at(std::int64_t k) const { return start + static_cast<double>(k) * step; }
};

// Decodes the typed date and then the typed interval (in this order: a bare interval follows
// the form of the date typed with it), with the shared date-form memory. A table without an
// interval of its own passes the interval it uses (1.0 for one line a day).
LineInstants decode_instants(SharedSettings& settings, double typed_date, double typed_interval);
// The same for the typed date and interval of a command's inputs.
LineInstants decode_instants(SharedSettings& settings, const CommandInputs& inputs);

// The calendar date and time of day of `jd` as a table shows them with `second_decimals`
// decimals of the seconds (negative: no seconds): a time of day that rounds up to 24 h at that
// resolution is 0 h of the next day, so that date and time are rounded together.
CalendarDate shown_calendar_date(double jd, int second_decimals = 0);

// Layout of the date columns at the start of a table line.
struct DateColumnsLayout {
  bool year = true;  // year in record columns 15-20 (else a blank at 15 and no year)
  SexagesimalLayout time = kTimeOfDay;  // of the time-of-day text after the day
};
// Julian date (2-14), year (15-20), month (22-24), day (25-27), time of day (28-36).
inline constexpr DateColumnsLayout kDateColumns{};
// The same with one more blank before the time of day (29-37).
inline constexpr DateColumnsLayout kDateColumnsWideTime{true, kTimeOfDayWide};
// Julian date (2-14), month (16-18), day (19-21), time of day (22-30).
inline constexpr DateColumnsLayout kDateColumnsNoYear{false, kTimeOfDay};

// The text of record columns 2 onwards: the Julian date with 5 decimals, the calendar date and
// the time of day in whole seconds, rounded together.
std::string date_columns(double jd, const DateColumnsLayout& layout = kDateColumns);

// The column heading line naming the date columns ("Date" and "Time" over them), with `more`
// texts at their record columns.
std::string date_time_heading(std::initializer_list<ColumnText> more,
                              const DateColumnsLayout& layout = kDateColumns);
std::string date_time_heading(std::span<const ColumnText> more,
                              const DateColumnsLayout& layout = kDateColumns);
// The heading line of the date columns' units ("Julian Date", "Year", "Mon", "Da", "h  m  s"),
// with `more` texts at their record columns.
std::string date_units_heading(std::initializer_list<ColumnText> more,
                               const DateColumnsLayout& layout = kDateColumns);
std::string date_units_heading(std::span<const ColumnText> more,
                               const DateColumnsLayout& layout = kDateColumns);
// Writes the two column heading lines of a table whose lines begin with the date columns: the
// titles of `columns` beside "Date" and "Time", then their units beside the date's units.
void write_column_headings(Console& console, std::span<const TableColumn> columns,
                           const DateColumnsLayout& layout = kDateColumns);

// A table's line layout, described once for the screen and the CSV row: what the rows say the
// table is, the date columns the line begins with (if any) and the value columns after them.
struct TableLayout {
  TableIdentity identity;
  std::optional<DateColumnsLayout> date;
  std::span<const TableColumn> columns;
};

// Writes one table line of `object` (its stored name; blank for none) at Julian date `jd`: the
// screen record (the date columns, then each cell at its column) and, when the run writes a CSV
// file, its row.
void write_table_line(Almanac& almanac, const TableLayout& layout, std::string_view object,
                      double jd, std::span<const TableCell> cells);

// How a table's dialogue ends (Quit ends the run instead).
enum class TableEnd { new_input, menu };

// A paged table: its heading, its lines and the options prompt that ends every block.
struct PagedTable {
  OptionsMode mode = OptionsMode::with_continue;
  // What the table's CSV file is named for: the object asked for (empty for none).
  std::string_view object = {};
  LineInstants instants;
  std::int16_t lines = 0;  // per block; none when 0 or less
  // Title and column headings, before every block; `continued` for a block after Continue.
  std::function<void(bool continued)> heading;
  // Writes line k (counted from the table's start, on across Continue) for the instant
  // jd = instants.at(k); returns false when the instant was refused (the message written).
  std::function<bool(std::int64_t k, double jd)> line;
};

// Prints the table in blocks: heading, then the lines until the block is done or a line is
// refused, then the options prompt. Continue prints the next block from the instant after the
// last line printed (or the refused one); New input and Menu are returned; Quit ends the run.
// When the run writes CSV files, the table is one file, written out before every options
// prompt.
TableEnd page_table(Almanac& almanac, const PagedTable& table);

// True for an answer of exactly "MENU" or "menu" (the rest of the field blank). An answer of
// exactly "QUIT" or "quit" ends the run (throws ProgramEnd). Any other form is an ordinary answer.
bool menu_requested(std::string_view answer);

inline constexpr std::string_view kObjectPrompt = " Enter object name: ";
inline constexpr std::string_view kNameNotFound = " Name not found.  Try again.";

// Writes `prompt` and reads the 8-character object name: nothing for MENU, the name otherwise;
// QUIT ends the run.
std::optional<std::string> read_object_name(Console& console,
                                            std::string_view prompt = kObjectPrompt);

// An object found by its typed name (a body or a catalog star) and its display name of 8
// characters.
struct NamedObject {
  Object object;
  std::string name;
};

// Identifies a typed name; when nothing has that name, writes `not_found` and returns nothing.
std::optional<NamedObject> identify_named(Almanac& almanac, std::string_view typed,
                                          std::string_view not_found = kNameNotFound);

// One answer to the object prompt.
struct ObjectAnswer {
  enum class Kind { found, not_found, menu };
  Kind kind = Kind::not_found;
  NamedObject object;  // when found
};

// The object prompt: read_object_name, then identify_named.
ObjectAnswer ask_object(Almanac& almanac, std::string_view prompt = kObjectPrompt,
                        std::string_view not_found = kNameNotFound);

// Writes `question` (ending in " [Yes / No]: ") and reads an 8-character answer: true when it
// matches YES ('Y', 'YE', 'YES', 'yes', '1').
bool ask_yes(Console& console, std::string_view question);

}  // namespace zenv87
