// The columns of a table line, described once for both of its forms: the screen record (each
// value's text at its record column) and the CSV row written beside the screen (each value as a
// plain decimal number in the unit its column name says).
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/console.h"
#include "console/text_format.h"

namespace zenv87 {

// format_fixed's width and decimals.
struct FixedColumn {
  int width, decimals;
};
// A whole number (halves rounded away from zero) in `width` characters.
struct WholeColumn {
  int width;
};
// format_degrees_minutes's style and width; the value in degrees.
struct DegreesMinutesColumn {
  DegreesMinutesStyle style;
  std::int16_t width = 8;
};
// A text of the line given by the cell (a name, a status, a fixed mark).
struct TextColumn {};

// A sexagesimal column's CSV value is in hours (shown as time) or degrees (shown as arc), within
// one turn when it is shown so.
using ColumnFormat =
    std::variant<SexagesimalLayout, FixedColumn, WholeColumn, DegreesMinutesColumn, TextColumn>;

// A heading text over a column: `text` at `offset` record columns after the column's first
// (before it when negative).
struct ColumnHeading {
  int offset = 0;
  std::string_view text;
};

struct TableColumn {
  std::string_view name;  // CSV column name, with its unit ("ra_hours"); none: screen only
  int column;             // record column where the text begins
  ColumnFormat format;
  ColumnHeading title = {};  // on the heading line of titles ("RA", "Dist")
  ColumnHeading unit = {};   // on the heading line of units ("AU"), beside a sexagesimal's marks
};

// One value of a line: a number in its column's unit, or a word; the screen text is the
// column's format of the number unless the cell gives its own.
struct TableCell {
  std::optional<double> value;
  std::optional<std::string> shown;  // screen text instead of the formatted value
  std::string word;                  // CSV text when there is no value ("" for none)
};

inline TableCell number_cell(double value) { return {value, std::nullopt, {}}; }
inline TableCell number_cell(double value, std::string shown) {
  return {value, std::move(shown), {}};
}
// A text shown on the screen and written as `word` in the CSV row.
inline TableCell text_cell(std::string shown, std::string word) {
  return {std::nullopt, std::move(shown), std::move(word)};
}
inline TableCell text_cell(std::string shown) {
  std::string word = shown;
  return text_cell(std::move(shown), std::move(word));
}

// A name or word as stored, without the blanks that pad it to its field: the form a CSV row
// gives it.
std::string_view trimmed(std::string_view text);

// The screen text of a cell in its column, appended to `out`.
void append_cell_text(std::string& out, const TableColumn& column, const TableCell& cell);
// The screen text of a cell in its column.
std::string cell_text(const TableColumn& column, const TableCell& cell);
// The CSV value of a number in a column's unit (radians turned into hours or degrees, a value
// shown within one turn brought into it).
double csv_value(const ColumnFormat& format, double value);

// The titles of `columns` at their record columns, for the heading line of titles.
std::vector<ColumnText> column_titles(std::span<const TableColumn> columns);
// The units of `columns` at their record columns, for the heading line of units: each column's
// unit text, and the marks of a sexagesimal column: "h", "m", "s" over a time, the degree sign
// (code page 437), "'" and '"' over an arc, each over the last digit of its part; over degrees
// and minutes, the degree sign over the last digit of the degrees and "'" over the minutes' point.
std::vector<ColumnText> unit_marks(std::span<const TableColumn> columns);

// Places the cells' screen texts on `record` at their columns, in the order of the columns.
std::string place_cells(std::string record, std::span<const TableColumn> columns,
                        std::span<const TableCell> cells);

// Thrown when the CSV file cannot be written; the program reports it and ends the run.
struct CsvWriteError {
  std::string path;
  int error;  // errno of the failure, or 0 when unknown
};

// What every CSV row begins with: which table, of what, at which instant on which time scale.
struct TableIdentity {
  std::string_view command;  // "sidereal_times", "position", ...
  std::string_view table;    // the table kind: "apparent", "rotation", ...
  std::string_view scale;    // "TDT", "TDB" or "UT": how the command reads the typed instant
};

// The Julian date at the start of the date columns of a table line, as a column.
inline constexpr TableColumn kDateJulianDate{"jd", 2, FixedColumn{13, 5}};

// Writes the lines of one table as a CSV file (RFC 4180: comma separated, CRLF line ends,
// fields with a comma, a quote or a line end quoted, quotes doubled; UTF-8): a header row
// naming the columns, then one row per line. A field is empty where the line shows no value,
// and wherever the value is not finite or its screen text shows asterisks (a value beyond its
// field), whatever the command: the one rule for every column, the row's instant among them.
class CsvWriter {
 public:
  // `out` must outlive the writer; `path` names it in error reports.
  CsvWriter(std::ostream& out, std::string path);

  // One row for a table line of `object` at Julian date `jd`, after the header row when it is
  // the first. Every row of the file has the columns of the first. `line`, when given, is the
  // line's screen record as place_cells made it, where the cells' texts are looked at instead
  // of being formed again, and `line_has_date` says that it begins with the date columns
  // (kDateJulianDate). Throws CsvWriteError when the stream fails.
  void write_row(const TableIdentity& table, std::string_view object, double jd,
                 std::span<const TableColumn> columns, std::span<const TableCell> cells,
                 std::string_view line = {}, bool line_has_date = false);

  // Writes out what is buffered. Throws CsvWriteError.
  void finish();

  // The columns of the header row, none before the first row.
  std::span<const TableColumn> columns() const { return columns_; }

 private:
  void check();
  // Appends the CSV field of a cell: its number or word, or nothing (see above).
  void append_cell(const TableColumn& column, const TableCell& cell, std::string_view line);
  // Whether the screen text of a cell with a value shows asterisks: the text the cell gives,
  // the cell's field of `line`, or (no line) the text formed again.
  bool shows_asterisks(const TableColumn& column, const TableCell& cell, std::string_view line);

  std::ostream& out_;
  std::string path_;
  bool header_written_ = false;
  std::span<const TableColumn> columns_;  // those of the header row
  TableIdentity last_table_;              // the table and object `prefix_` is for
  std::string last_object_;
  std::string prefix_;  // the command, table and object fields of their rows
  std::string row_;     // reused for each row
  std::string text_;    // a cell's screen text, reused
};

// A number as a plain signed decimal (no exponent) that reads back as the same double; nothing
// for a number that is not finite.
std::string csv_number(double value);

}  // namespace zenv87
