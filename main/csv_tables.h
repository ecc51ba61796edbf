// The CSV files of a run (--csv DIR): each table the screen shows, from its first line to the
// options prompt that ends it, is one file of the output folder (main/output_folder.h). A
// Continue that goes on from the next instant stays in the same file; New input, Menu and every
// other table begin a new one. A table that shows no line writes no file.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "console/table_columns.h"
#include "main/output_folder.h"

namespace zenv87 {

class CsvTables {
 public:
  // Takes the folder at `path` (see OutputFolder). Throws OutputError.
  explicit CsvTables(std::string path);
  CsvTables(const CsvTables&) = delete;
  CsvTables& operator=(const CsvTables&) = delete;
  ~CsvTables();

  // A table begins: the table before it ends, and the file of its first row is named for
  // `object` (the object asked for, "ALL", a catalog's file; empty for a table of none).
  // Throws CsvWriteError.
  void begin_table(std::string_view object);

  // One row of the table, in a file created at its first row (and at a row whose columns
  // differ from those of the rows before it, so that a file has one header row). Throws
  // CsvWriteError or OutputError.
  // `line` is the line's screen record, `line_has_date` whether it begins with the date
  // columns (see CsvWriter::write_row).
  void write_row(const TableIdentity& table, std::string_view object, double jd,
                 std::span<const TableColumn> columns, std::span<const TableCell> cells,
                 std::string_view line, bool line_has_date);

  // Writes out the rows so far: the end of a block, before the almanac waits for an answer.
  // Throws CsvWriteError.
  void flush();

  // Ends the table: its file written out and closed. Throws CsvWriteError.
  void end_table();

 private:
  // Throws the failure of the file's stream, with the cause the file remembers.
  [[noreturn]] void fail(const CsvWriteError& failure) const;

  OutputFolder folder_;
  std::string object_;  // what the table's file is named for
  std::unique_ptr<OutputFile> file_;
  std::ostream stream_{nullptr};
  std::optional<CsvWriter> writer_;
};

}  // namespace zenv87
