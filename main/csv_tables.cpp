/*
 * Rows pass from the writer through one reused stream into the current table's file. Writer and
 * file exist together, from a table's first row to its end, so an empty writer means there is
 * nothing to flush or close.
 */
#include "main/csv_tables.h"

#include <utility>

namespace zenv87 {

CsvTables::CsvTables(std::string path) : folder_(std::move(path), ".csv") {}

CsvTables::~CsvTables() = default;

void CsvTables::fail(const CsvWriteError& failure) const {
  // The file's own nonzero error code wins over the one the writer reported.
  throw CsvWriteError{failure.path,
                      file_ != nullptr && file_->error() != 0 ? file_->error() : failure.error};
}

void CsvTables::begin_table(std::string_view object) {
  end_table();
  object_ = object;
}

void CsvTables::write_row(const TableIdentity& table, std::string_view object, double jd,
                          std::span<const TableColumn> columns, std::span<const TableCell> cells,
                          std::string_view line, bool line_has_date) {
  // Compares the array's address and length, not its contents: equal columns held elsewhere still
  // start a new file.
  if (writer_ && (columns.data() != writer_->columns().data() ||
                  columns.size() != writer_->columns().size())) {
    const std::string named_for = object_;
    end_table();
    object_ = named_for;
  }
  if (!writer_) {
    file_ = folder_.create(table.command, table.table, object_);
    stream_.rdbuf(file_.get());
    stream_.clear();
    writer_.emplace(stream_, file_->path());
  }
  try {
    writer_->write_row(table, object, jd, columns, cells, line, line_has_date);
  } catch (const CsvWriteError& failure) {
    fail(failure);
  }
}

void CsvTables::flush() {
  if (!writer_) return;
  try {
    writer_->finish();
  } catch (const CsvWriteError& failure) {
    fail(failure);
  }
}

void CsvTables::end_table() {
  if (!writer_) return;
  flush();
  // Path and error are copied out because the file object is gone before the throw.
  const std::string path = file_->path();
  const bool closed = file_->close();
  const int error = file_->error();
  writer_.reset();
  stream_.rdbuf(nullptr);
  file_.reset();
  if (!closed) throw CsvWriteError{path, error};
}

}  // namespace zenv87
