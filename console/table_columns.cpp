#include "console/table_columns.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <utility>

#include "console/console.h"
#include "console/text_format.h"
#include "math/astronomical_constants.h"

namespace zenv87 {

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A CSV field: quoted when it holds a comma, a quote or a line end.
void append_field(std::string& row, std::string_view text) {
  bool plain = true;
  for (const char c : text) plain = plain && c != ',' && c != '"' && c != '\r' && c != '\n';
  if (plain) {
    row += text;
    return;
  }
  row += '"';
  for (const char c : text) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

// Appends a number as a plain signed decimal that reads back as the same double.
void append_number(std::string& row, double value) {
  if (!std::isfinite(value)) return;
  char buffer[400];  // the longest fixed form of a double is under 330 characters
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0,  // no "-0"
                                    std::chars_format::fixed);
  row.append(buffer, result.ptr);
}

// Appends a code page 437 text as a UTF-8 CSV field.
void append_text(std::string& row, std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      append_field(row, cp437_to_utf8(text));
      return;
    }
  }
  append_field(row, text);
}

}  // namespace

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string csv_number(double value) {
  std::string text;
  append_number(text, value);
  return text;
}

double csv_value(const ColumnFormat& format, double value) {
  if (const auto* dm = std::get_if<DegreesMinutesColumn>(&format); dm != nullptr) {
    if (dm->style != DegreesMinutesStyle::within_turn || !std::isfinite(value)) return value;
    const double v = std::fmod(value, 360.0);  // shown within one turn
    return v < 0.0 ? v + 360.0 : v;
  }
  const auto* layout = std::get_if<SexagesimalLayout>(&format);
  if (layout == nullptr) return value;
  double v = value;
  double turn = 360.0;
  switch (layout->unit) {
    case SexagesimalUnit::radians_as_time:
      v *= 12.0 / kPi;
      turn = 24.0;
      break;
    case SexagesimalUnit::radians_as_arc: v *= 180.0 / kPi; break;
    case SexagesimalUnit::hours_as_time: turn = 24.0; break;
    case SexagesimalUnit::degrees_as_arc: break;
  }
  if (layout->sign == SignStyle::within_turn && std::isfinite(v)) {
    v = std::fmod(v, turn);
    if (v < 0.0) v += turn;
  }
  return v;
}

namespace {

// The width of a number's text in a column of one width (sexagesimal, fixed or whole); -1 for
// the other formats, whose texts have lengths of their own.
int number_width(const ColumnFormat& format) {
  if (const auto* f = std::get_if<SexagesimalLayout>(&format)) return std::max<int>(f->width, 0);
  if (const auto* f = std::get_if<FixedColumn>(&format)) return std::max(f->width, 0);
  if (const auto* f = std::get_if<WholeColumn>(&format)) return std::max(f->width, 0);
  return -1;
}

// The text of `v` in a column of one width, written into `field` (number_width blanks).
void write_number_text(char* field, const ColumnFormat& format, double v) {
  if (const auto* f = std::get_if<SexagesimalLayout>(&format)) {
    write_sexagesimal(field, v, *f);
  } else if (const auto* fixed = std::get_if<FixedColumn>(&format)) {
    write_fixed(field, v, fixed->width, fixed->decimals);
  } else if (const auto* whole = std::get_if<WholeColumn>(&format)) {
    write_fixed(field, std::round(v) + 0.0, whole->width, 0);
  }
}

// The record grown to the end of a number's field that starts at `start` (at or beyond its end),
// blanks up to and in the field, and the number's text written into it.
void put_number_text(std::string& record, std::size_t start, int width, const ColumnFormat& format,
                     double v) {
  record.resize(start + static_cast<std::size_t>(width), ' ');
  write_number_text(record.data() + start, format, v);
}

// The width of the cell's text when its column gives it one (a number without a text of its
// own), else -1.
int cell_width(const TableColumn& column, const TableCell& cell) {
  return cell.shown || !cell.value ? -1 : number_width(column.format);
}

}  // namespace

void append_cell_text(std::string& out, const TableColumn& column, const TableCell& cell) {
  if (cell.shown) {
    out += *cell.shown;
    return;
  }
  if (!cell.value) return;
  const double v = *cell.value;
  if (const int width = number_width(column.format); width >= 0) {
    put_number_text(out, out.size(), width, column.format, v);
    return;
  }
  std::visit(Overloaded{[&](const DegreesMinutesColumn& f) {
                          out += format_degrees_minutes(v, f.style, f.width);
                        },
                        [&](const TextColumn&) { append_number(out, v); }, [](const auto&) {}},
             column.format);
}

std::string cell_text(const TableColumn& column, const TableCell& cell) {
  std::string text;
  append_cell_text(text, column, cell);
  return text;
}

std::vector<ColumnText> column_titles(std::span<const TableColumn> columns) {
  std::vector<ColumnText> titles;
  for (const TableColumn& column : columns) {
    if (column.title.text.empty()) continue;
    titles.push_back({column.column + column.title.offset, column.title.text});
  }
  return titles;
}

std::vector<ColumnText> unit_marks(std::span<const TableColumn> columns) {
  std::vector<ColumnText> marks;
  for (const TableColumn& column : columns) {
    if (!column.unit.text.empty()) {
      marks.push_back({column.column + column.unit.offset, column.unit.text});
    }
    if (const auto* dm = std::get_if<DegreesMinutesColumn>(&column.format); dm != nullptr) {
      // The text ends the field with the minutes and their tenth, "dd mm.m".
      const int end = column.column + dm->width - 1;
      marks.push_back({end - 5, "\xF8"});
      marks.push_back({end - 1, "'"});
      continue;
    }
    const auto* layout = std::get_if<SexagesimalLayout>(&column.format);
    if (layout == nullptr) continue;
    const bool time = layout->unit == SexagesimalUnit::radians_as_time ||
                      layout->unit == SexagesimalUnit::hours_as_time;
    // The text is right-justified: its seconds (with their decimals) end the field, the minutes
    // end it when there are no seconds, and each part is two digits and a blank before the next.
    const int end = column.column + layout->width - 1;
    const int minutes =
        layout->decimals < 0 ? end : end - (layout->decimals > 0 ? layout->decimals + 1 : 0) - 3;
    marks.push_back({minutes - 3, time ? "h" : "\xF8"});
    marks.push_back({minutes, time ? "m" : "'"});
    if (layout->decimals >= 0) marks.push_back({minutes + 3, time ? "s" : "\""});
  }
  return marks;
}

std::string place_cells(std::string record, std::span<const TableColumn> columns,
                        std::span<const TableCell> cells) {
  for (std::size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
    const int column = columns[i].column;
    const auto start = static_cast<std::size_t>(column < 1 ? 0 : column - 1);
    if (record.size() <= start) {
      // Beyond the record's end (the usual case): the text goes straight onto it, after the
      // blanks up to its column; an empty text leaves the record as it was. A text of its
      // column's width is written into the blanks the record grows by, in one step.
      if (const int width = cell_width(columns[i], cells[i]); width >= 0) {
        if (width > 0) put_number_text(record, start, width, columns[i].format, *cells[i].value);
        continue;
      }
      const std::size_t end = record.size();
      record.resize(start, ' ');
      append_cell_text(record, columns[i], cells[i]);
      if (record.size() == start) record.resize(end);
    } else {
      const std::string text = cell_text(columns[i], cells[i]);
      if (!text.empty()) record = record_at_columns(std::move(record), {{column, text}});
    }
  }
  return record;
}

CsvWriter::CsvWriter(std::ostream& out, std::string path) : out_(out), path_(std::move(path)) {}

bool CsvWriter::shows_asterisks(const TableColumn& column, const TableCell& cell,
                                std::string_view line) {
  if (cell.shown) return cell.shown->find('*') != std::string::npos;
  int width = number_width(column.format);
  if (const auto* dm = std::get_if<DegreesMinutesColumn>(&column.format); dm != nullptr) {
    width = dm->width;
  }
  const auto start = static_cast<std::size_t>(column.column < 1 ? 0 : column.column - 1);
  if (!line.empty() && width >= 0 && start < line.size()) {
    return line.substr(start, static_cast<std::size_t>(width)).find('*') != std::string::npos;
  }
  text_.clear();
  append_cell_text(text_, column, cell);
  return text_.find('*') != std::string::npos;
}

void CsvWriter::append_cell(const TableColumn& column, const TableCell& cell,
                            std::string_view line) {
  if (!cell.value) {
    append_text(row_, cell.word);
    return;
  }
  const double v = csv_value(column.format, *cell.value);
  if (!std::isfinite(v) || shows_asterisks(column, cell, line)) return;
  append_number(row_, v);
}

void CsvWriter::write_row(const TableIdentity& table, std::string_view object, double jd,
                          std::span<const TableColumn> columns, std::span<const TableCell> cells,
                          std::string_view line, bool line_has_date) {
  errno = 0;  // so that a failure reports its own cause
  if (!header_written_) {
    header_written_ = true;
    columns_ = columns;
    row_ = "command,table,object,jd,time_scale";
    for (const TableColumn& column : columns) {
      if (column.name.empty()) continue;
      row_ += ',';
      row_ += column.name;
    }
    row_ += "\r\n";
    out_.write(row_.data(), static_cast<std::streamsize>(row_.size()));
  }

  // The first three fields change with the table and the object only.
  if (table.command.data() != last_table_.command.data() ||
      table.table.data() != last_table_.table.data() || object != last_object_) {
    last_table_ = table;
    last_object_.assign(object);
    prefix_.clear();
    append_field(prefix_, table.command);
    prefix_ += ',';
    append_field(prefix_, table.table);
    prefix_ += ',';
    append_text(prefix_, trimmed(object));
    prefix_ += ',';
  }
  row_ = prefix_;
  // The instant by the rule of the date columns' Julian date, whether the line shows them or
  // not (its text is then formed).
  append_cell(kDateJulianDate, number_cell(jd), line_has_date ? line : std::string_view{});
  row_ += ',';
  row_ += table.scale;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].name.empty()) continue;
    row_ += ',';
    if (i < cells.size()) append_cell(columns_[i], cells[i], line);
  }
  row_ += "\r\n";
  out_.write(row_.data(), static_cast<std::streamsize>(row_.size()));
  check();
}

void CsvWriter::finish() {
  errno = 0;
  out_.flush();
  check();
}

void CsvWriter::check() {
  if (!out_) throw CsvWriteError{path_, errno};
}

}  // namespace zenv87
