// The folder a run writes its tables into, one file a table (--csv DIR): the rule by which a
// folder is taken, and the names of its files, numbered in the order the tables are written:
//
//   001-position-apparent-mars.csv  002-sidereal-times.csv  003-navigation-all.csv  ...
//
// A name is the number (three digits, more from 1000 on), then the command, the kind of table
// when the command's name does not already hold it, and the object the table is for, each part
// in lower-case ASCII letters and digits with one '-' for every run of other characters (a part
// left empty is left out), then the suffix of the kind of file (".csv").
//
// The folder is created when it is missing (with any missing parents). An existing folder is
// taken only when everything in it is a regular file named as the almanac names its files
// (checked without following symbolic links): a folder holding anything else, a FIFO or a link
// named like an almanac file among them, is refused, so that nothing of the user's is ever
// replaced or removed. The almanac's files of the same suffix from an earlier run are then
// removed, so the folder holds this run's tables only; files of another suffix are left alone.
// Files are created new (O_EXCL), never opened over an existing name, so no FIFO or device can
// block or receive a run's output.
#pragma once

#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace zenv87 {

// A folder or one of its files that cannot be used: the message for the user (it names the
// folder or the file and the cause).
struct OutputError {
  std::string message;
};

// The suffixes of the almanac's own files that a taken folder may hold.
inline constexpr std::string_view kOutputSuffixes[] = {".csv", ".svg"};

// One file of the folder, as a buffered stream. The first failed write is remembered and every
// later one fails at once; the stream reports it as a failure.
class OutputFile : public std::streambuf {
 public:
  OutputFile(int fd, std::string path);
  ~OutputFile() override;  // closes the file; call close() first to learn of a failure
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The file's path: the folder's path, '/', its name.
  const std::string& path() const { return path_; }
  // The errno of the first failed write or close, 0 while all have succeeded.
  int error() const { return error_; }
  // Writes out what is buffered and closes the file; false on a failure (error() says which).
  bool close();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool write_out(const char* data, std::size_t size);
  bool write_buffer();

  int fd_;
  std::string path_;
  int error_ = 0;
  std::vector<char> buffer_;
};

class OutputFolder {
 public:
  // Takes the folder at `path` for files ending in `suffix` (one of kOutputSuffixes) by the rule
  // above: creates it, or checks it and removes the almanac's files of `suffix` in it. Throws
  // OutputError.
  OutputFolder(std::string path, std::string suffix);
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  // Creates the folder's next file, named for the table's command ("sidereal_times"), its kind
  // ("apparent") and its object ("MARS"; empty for none). Throws OutputError.
  std::unique_ptr<OutputFile> create(std::string_view command, std::string_view kind,
                                     std::string_view object);

  // The folder's path as given, ending in '/': its files' paths begin with it.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string suffix_;
  int fd_ = -1;
  int files_ = 0;  // files created so far
};

// The name of file number `number` (from 1) of a table, as OutputFolder::create names it.
std::string output_file_name(int number, std::string_view command, std::string_view kind,
                             std::string_view object, std::string_view suffix);

// Whether `name` is one that the almanac gives its files: a number of three digits or more, '-',
// one of the commands' names, further parts, one of kOutputSuffixes.
bool is_output_file_name(std::string_view name);

}  // namespace zenv87
