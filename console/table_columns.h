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
  std::int16_t style, width;
};
// A text of the line given by the cell (a name, a status, a fixed mark).
struct TextColumn {};

// A sexagesimal column's CSV value is in hours (shown as time) or degrees (shown as arc), within
// one turn when it is shown so.
using ColumnFormat =
    std::variant<SexagesimalLayout, FixedColumn, WholeColumn, DegreesMinutesColumn, TextColumn>;

struct TableColumn {
  std::string_view name;  // CSV column name, with its unit ("ra_hours"); none: screen only
  int column;             // record column where the text begins
  ColumnFormat format;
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

// The screen text of a cell in its column.
std::string cell_text(const TableColumn& column, const TableCell& cell);
// The CSV value of a number in a column's unit (radians turned into hours or degrees, a value
// shown within one turn brought into it).
double csv_value(const ColumnFormat& format, double value);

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

// Writes the table lines of a run as CSV rows (RFC 4180: comma separated, CRLF line ends,
// fields with a comma, a quote or a line end quoted, quotes doubled; UTF-8): a header row before
// every table whose columns differ from those of the previous table, then one row per line.
class CsvWriter {
 public:
  // `out` must outlive the writer; `path` names it in error reports.
  CsvWriter(std::ostream& out, std::string path);

  // One row for a table line of `object` at Julian date `jd`. Throws CsvWriteError.
  void write_row(const TableIdentity& table, std::string_view object, double jd,
                 std::span<const TableColumn> columns, std::span<const TableCell> cells);

  // Writes out what is buffered. Throws CsvWriteError.
  void finish();

 private:
  void check();
  std::ostream& out_;
  std::string path_;
  std::string header_;                         // the last header row written
  std::span<const TableColumn> last_columns_;  // the columns it was made for
  TableIdentity last_table_;                   // the table and object `prefix_` is for
  std::string last_object_;
  std::string prefix_;  // the command, table and object fields of their rows
  std::string row_;     // reused for each row
};

// A number as a plain signed decimal (no exponent) that reads back as the same double.
std::string csv_number(double value);

}  // namespace zenv87
