// zenv87-catalog: builds a catalog file of the almanac from a CSV table, and lists a catalog
// file as CSV.
//
//   zenv87-catalog build IN.csv OUT.CAT [--id TEXT]
//   zenv87-catalog list FILE.CAT
//
// Exit status: 0 on success, 1 when the input is refused or a file cannot be read or written
// (nothing is written then), 2 for a wrong command line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_csv.h"
#include "main/version.h"

namespace {

// Shown on standard error by usage_error and at the head of --help, so a change in the command
// syntax is made once here and shows in both places.
constexpr const char* kUsage =
    "Usage: zenv87-catalog build IN.csv OUT.CAT [--id TEXT]\n"
    "       zenv87-catalog list FILE.CAT\n";

constexpr const char* kHelp =
    "Makes and lists the catalog files of the zenv87 almanac.\n"
    "\n"
    "  build IN.csv OUT.CAT [--id TEXT]\n"
    "      writes the catalog file OUT.CAT from the CSV table IN.csv ('-' reads standard\n"
    "      input); TEXT, at most 60 characters, is the catalog identification that the\n"
    "      almanac shows when it opens the file (default: the table's identification\n"
    "      comment, else 'Built from' and the CSV's name). Bad rows are reported with\n"
    "      their line numbers and nothing is written. OUT.CAT must be a regular file\n"
    "      or absent; a symbolic link to a regular file is written through.\n"
    "  list FILE.CAT\n"
    "      writes the catalog file as a CSV table to standard output; a bare name not\n"
    "      found in the working directory is looked for where the almanac looks.\n"
    "\n"
    "The CSV may start with the comment line '# identification: TEXT', then has the\n"
    "header line\n"
    "  name_1,name_2,name_3,right_ascension_h,declination_deg,\n"
    "  pm_right_ascension_s_per_century,pm_declination_arcsec_per_century,\n"
    "  parallax_arcsec,radial_velocity_km_s,magnitude\n"
    "(one line) and one row per object: three names of at most 8 characters (a byte\n"
    "that is not printable ASCII written as \\xNN, a backslash as \\\\), right ascension\n"
    "in hours and declination in degrees (J2000.0), proper motions in seconds of time\n"
    "and arcseconds per Julian century, parallax in arcseconds, radial velocity in\n"
    "km/s, visual magnitude. Lines are at most 4096 bytes long.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Full documentation: man zenv87\n";

// Returns the exit status so that a caller can report and leave in one statement. It serves
// mistakes in the command line, found before any file is opened.
int usage_error(const std::string& message) {
  std::fprintf(stderr, "zenv87-catalog: %s\n%sTry 'zenv87-catalog --help' for more information.\n",
               message.c_str(), kUsage);
  return 2;
}

int failure(const std::string& message) {
  std::fprintf(stderr, "zenv87-catalog: %s\n", message.c_str());
  return 1;
}

// The flush comes before the test because a full disk or a closed pipe may show only when the
// buffered bytes are really written. The caller turns false into exit status 1.
bool write_standard_output(std::string_view text) {
  std::cout.write(text.data(), static_cast<std::streamsize>(text.size()));
  std::cout.flush();
  return static_cast<bool>(std::cout);
}

// What kind of file a status describes, for messages.
std::string file_kind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// The path of the regular file that `path` names, to be replaced by the new catalog: `path`
// itself when it does not exist or is a regular file, the file it leads to when it is a
// symbolic link to a regular file (the link is written through and stays). Returns an empty
// text, or why nothing may be written there.
std::string regular_file_target(const std::string& path, std::string& target) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) {
      target = path;
      return {};
    }
    return "cannot write " + path + ": " + std::strerror(errno);
  }
  if (S_ISREG(status.st_mode)) {
    target = path;
    return {};
  }
  if (!S_ISLNK(status.st_mode)) {
    return path + " is " + file_kind(status.st_mode) + ", not a regular file; it is not written";
  }
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::canonical(path, error);
  if (error || lstat(resolved.c_str(), &status) != 0) {
    return path + " is a symbolic link to no file; it is not written";
  }
  if (!S_ISREG(status.st_mode)) {
    return path + " is a symbolic link to " + file_kind(status.st_mode) +
           ", not to a regular file; it is not written";
  }
  target = resolved.string();
  return {};
}

// Writes `bytes` to the regular file `path` (see regular_file_target) through a temporary file
// in the same folder, renamed over the target only when it is complete: the target is either
// untouched or wholly the new file, and nothing that is not a regular file is ever opened or
// replaced.
std::string write_file_atomically(const std::string& path, std::string_view bytes) {
  std::string target;
  if (std::string refusal = regular_file_target(path, target); !refusal.empty()) return refusal;
  const std::filesystem::path target_path(target);
  std::string temporary =
      (target_path.parent_path() / ("." + target_path.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return "cannot create a file beside " + path + ": " + std::strerror(errno);
  std::string error;
  std::size_t done = 0;
  while (done < bytes.size() && error.empty()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error = std::string("cannot write ") + path + ": " + std::strerror(errno);
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  // mkstemp makes the file private; give it the permissions a new file gets here.
  const mode_t mask = umask(0);
  umask(mask);
  if (error.empty() && fchmod(fd, 0666 & ~mask) != 0) {
    error = std::string("cannot set the permissions of ") + path + ": " + std::strerror(errno);
  }
  if (error.empty() && fsync(fd) != 0) {
    error = std::string("cannot write ") + path + ": " + std::strerror(errno);
  }
  if (close(fd) != 0 && error.empty()) {
    error = std::string("cannot write ") + path + ": " + std::strerror(errno);
  }
  // A target that became something else than a regular file meanwhile is left alone too.
  if (error.empty()) {
    std::string again;
    error = regular_file_target(path, again);
    if (error.empty() && again != target) error = path + " changed while it was written";
  }
  if (error.empty() && std::rename(temporary.c_str(), target.c_str()) != 0) {
    error = std::string("cannot write ") + path + ": " + std::strerror(errno);
  }
  if (!error.empty()) std::remove(temporary.c_str());
  return error;
}

// NOLINTNEXTLINE(readability-function-cognitive-complexity): the catalog tool, not a command
int build(const std::vector<std::string>& arguments) {
  std::vector<std::string> files;
  std::string identification;
  bool identification_given = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--id") {
      if (i + 1 >= arguments.size()) return usage_error("option '--id' needs a text");
      identification = arguments[++i];
      identification_given = true;
    } else if (a.starts_with("--id=")) {
      identification = a.substr(5);
      identification_given = true;
    } else if (a.starts_with("-") && a != "-") {
      return usage_error("unrecognized option '" + a + "'");
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) return usage_error("build needs an input CSV and an output file");
  const std::string& in_path = files[0];
  const std::string& out_path = files[1];
  if (identification_given) {
    if (const std::string refusal = zenv87::identification_refusal(identification);
        !refusal.empty()) {
      return failure(refusal);
    }
  }

  std::error_code same_error;
  if (in_path != "-" && std::filesystem::equivalent(in_path, out_path, same_error)) {
    return failure(out_path + " is the input table itself; it is not written over");
  }
  // An output that may not be written is refused before the table is read (and again when
  // the file is written).
  if (std::string target, refusal = regular_file_target(out_path, target); !refusal.empty()) {
    return failure(refusal);
  }
  zenv87::CatalogCsv csv;
  if (in_path == "-") {
    csv = zenv87::read_catalog_csv(std::cin);
    if (std::cin.bad()) return failure("cannot read standard input");
  } else {
    std::error_code ec;
    if (std::filesystem::is_directory(in_path, ec)) return failure(in_path + " is a folder");
    std::ifstream in(in_path, std::ios::binary);
    if (!in) return failure("cannot open " + in_path + ": " + std::strerror(errno));
    csv = zenv87::read_catalog_csv(in);
    if (in.bad()) return failure("cannot read " + in_path);
  }
  const std::string shown_in = in_path == "-" ? std::string("(standard input)") : in_path;
  for (const zenv87::CsvRefusal& r : csv.refusals) {
    std::fprintf(stderr, "zenv87-catalog: %s:%ld: %s\n", shown_in.c_str(), r.line,
                 r.reason.c_str());
  }
  if (!csv.refusals.empty()) {
    return failure(std::to_string(csv.refusals.size()) +
                   (csv.refusals.size() == 1 ? " line" : " lines") + " refused; " + out_path +
                   " is not written");
  }
  // The identification: --id, else the table's identification comment, else the table's name.
  if (!identification_given && csv.identification) identification = *csv.identification;
  if (!identification_given && !csv.identification) {
    const std::string name = in_path == "-" ? std::string("standard input")
                                            : std::filesystem::path(in_path).filename().string();
    identification = ("Built from " + name).substr(0, zenv87::kCatalogIdentificationWidth);
    for (char& c : identification) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
    }
  }
  const std::string error =
      write_file_atomically(out_path, zenv87::encode_catalog_file(identification, csv.records));
  return error.empty() ? 0 : failure(error);
}

int list(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return usage_error("list needs one catalog file");
  // The whole table is gathered here before anything is printed, so a file that is refused leaves
  // standard output empty.
  std::string csv;
  // A bare name not found in the working directory is looked for where the almanac looks.
  const std::string error = zenv87::list_catalog_file(zenv87::find_catalog_file(arguments[0]), csv);
  if (!error.empty()) return failure(arguments[0] + " " + error);
  if (!write_standard_output(csv)) {
    return failure(std::string("cannot write to standard output: ") + std::strerror(errno));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty()) return usage_error("a command, build or list, is needed");
  const std::string& command = arguments.front();
  if (command == "--help") {
    return write_standard_output(std::string(kUsage) + kHelp)
               ? 0
               : failure(std::string("cannot write to standard output: ") + std::strerror(errno));
  }
  if (command == "--version") {
    return write_standard_output(zenv87::version_text("zenv87-catalog"))
               ? 0
               : failure(std::string("cannot write to standard output: ") + std::strerror(errno));
  }
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (command == "build") return build(rest);
  if (command == "list") return list(rest);
  return usage_error("unknown command '" + command + "'");
}
