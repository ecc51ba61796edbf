/*
 * Claims a folder for one run's tables and hands out numbered, buffered files in it. The
 * OutputFolder constructor opens the folder, has earlier_files check its entries, then removes
 * earlier files of its own suffix; create opens new files relative to that same descriptor. The
 * names built by output_file_name must pass is_output_file_name, or the next run refuses the
 * folder. An OutputFile gathers bytes in its put area, sends them through write_out and keeps the
 * first errno in error_. Its close() has to run before destruction for the last buffered bytes to
 * reach the file.
 */
#include "main/output_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace zenv87 {

namespace {

// The commands' names as their files begin with them.
constexpr std::string_view kCommandNames[] = {
    "position",         "physical-ephemeris", "sidereal-times",     "catalog-definition",
    "rise-set-transit", "navigation",         "daily-configuration"};

constexpr std::size_t kFileBuffer = std::size_t{1} << 16;

// An errno of 0 becomes EIO, so the message names a failure even when the call left no cause.
std::string reason(int error) { return std::strerror(error != 0 ? error : EIO); }

// Appends `text` as a part of a file name: '-' first unless the name is empty, lower-case
// letters and digits kept, one '-' for each run of other bytes, none at the part's ends.
void append_name_part(std::string& name, std::string_view text) {
  // A name already begun makes the first kept byte bring its '-'. With an empty name, leading
  // separators vanish because `any` is still false: " Mars (IV)" gives "mars-iv".
  bool gap = !name.empty();
  bool any = false;
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) {
      gap = gap || any;
      continue;
    }
    if (gap) name += '-';
    gap = false;
    any = true;
    name += letter && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
}

// Whether `parts` is one or more runs of lower-case letters and digits joined by single '-'.
bool is_name_parts(std::string_view parts) {
  if (parts.empty() || parts.front() == '-' || parts.back() == '-') return false;
  char before = '-';
  for (const char c : parts) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    // A '-' passes only after a letter or digit, so "a--b" fails at its second '-'.
    if (!plain && (c != '-' || before == '-')) return false;
    before = c;
  }
  return true;
}

}  // namespace

OutputFile::OutputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
  // The put area set below points into this vector, so it must not be resized later.
  buffer_.resize(kFileBuffer);
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::write_out(const char* data, std::size_t size) {
  // A partial write moves `data` on and loops for the rest; EINTR leaves error_ at 0 and so tries
  // again. Once error_ is set the loop is skipped, and nothing more is written.
  while (error_ == 0 && size > 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno != EINTR) error_ = errno != 0 ? errno : EIO;
      continue;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return error_ == 0;
}

bool OutputFile::write_buffer() {
  const bool written = write_out(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // The put area is emptied even after a failed write, whose remaining bytes are dropped;
  // overflow() counts on finding room afterwards.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return written;
}

OutputFile::int_type OutputFile::overflow(int_type c) {
  if (!write_buffer()) return traits_type::eof();
  // An eof argument asks for a flush alone; not_eof turns it into a value that does not read as
  // failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize OutputFile::xsputn(const char* s, std::streamsize n) {
  if (error_ != 0) return 0;
  const auto size = static_cast<std::size_t>(n);
  if (size <= static_cast<std::size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(n));
    return n;
  }
  if (!write_buffer()) return 0;
  // Data as large as the whole buffer goes straight out. With 65000 of 65536 bytes used, a write
  // of 1000 flushes the 65000 and is then buffered; one of 70000 flushes them and bypasses the
  // buffer.
  if (size >= buffer_.size()) return write_out(s, size) ? n : 0;
  std::memcpy(pptr(), s, size);
  pbump(static_cast<int>(n));
  return n;
}

int OutputFile::sync() { return write_buffer() ? 0 : -1; }

bool OutputFile::close() {
  write_buffer();
  if (fd_ >= 0) {
    if (::close(fd_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
    // Cleared even when ::close fails, so the destructor cannot close a descriptor number that has
    // since been reused. A second close() finds nothing buffered and returns the same result.
    fd_ = -1;
  }
  return error_ == 0;
}

std::string output_file_name(int number, std::string_view command, std::string_view kind,
                             std::string_view object, std::string_view suffix) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  std::string name = digits;
  std::string command_part;
  append_name_part(command_part, command);
  std::string kind_part;
  append_name_part(kind_part, kind);
  name += '-';
  name += command_part;
  // An empty kind is found at position 0 and so left out, like a kind the command already
  // contains: number 2, "sidereal_times", no kind and no object give "002-sidereal-times" plus the
  // suffix.
  if (command_part.find(kind_part) == std::string::npos) append_name_part(name, kind_part);
  append_name_part(name, object);
  name += suffix;
  return name;
}

bool is_output_file_name(std::string_view name) {
  const auto* const suffix = std::find_if(std::begin(kOutputSuffixes), std::end(kOutputSuffixes),
                                          [&](std::string_view s) { return name.ends_with(s); });
  if (suffix == std::end(kOutputSuffixes)) return false;
  name.remove_suffix(suffix->size());
  const std::size_t digits = name.find_first_not_of("0123456789");
  // `digits` is the length of the leading number: "12-position.csv" has 2 and is refused, and a
  // name of digits alone gives npos.
  if (digits == std::string_view::npos || digits < 3 || name[digits] != '-') return false;
  const std::string_view rest = name.substr(digits + 1);
  if (!is_name_parts(rest)) return false;
  // The byte after the command must be '-': "position-apparent-mars" passes, "positions-mars" does
  // not. A new command has to join kCommandNames, or its files make the next run refuse the
  // folder.
  return std::any_of(std::begin(kCommandNames), std::end(kCommandNames), [&](std::string_view c) {
    return rest == c || (rest.starts_with(c) && rest[c.size()] == '-');
  });
}

namespace {

// Opens the folder at `path`, created first when missing. Throws OutputError.
int open_folder(const std::string& path) {
  const std::string shown = "'" + path + "'";
  std::error_code created;
  std::filesystem::create_directories(path, created);  // nothing to do for an existing folder
  // O_DIRECTORY refuses anything but a folder (a FIFO too) without opening it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) return fd;
  // Saved before stat() can overwrite errno.
  const int error = errno;
  struct stat status {};
  const bool exists = ::stat(path.c_str(), &status) == 0;
  if (exists && error == ENOTDIR) throw OutputError{shown + " is not a folder"};
  if (!exists && created) {
    throw OutputError{"cannot create folder " + shown + ": " + created.message()};
  }
  throw OutputError{"cannot open folder " + shown + ": " + reason(error)};
}

// The names of the almanac's files ending in `suffix` in the open folder `fd`, whose path is
// `path`. Throws OutputError when the folder holds anything else.
std::vector<std::string> earlier_files(int fd, const std::string& path, std::string_view suffix) {
  const std::string shown = "'" + path + "'";
  // closedir() closes the descriptor it was given, so the listing runs on a duplicate and `fd`
  // stays open for the caller.
  const int listing = ::dup(fd);
  DIR* const folder = listing < 0 ? nullptr : ::fdopendir(listing);
  if (folder == nullptr) {
    const int error = errno;
    if (listing >= 0) ::close(listing);
    throw OutputError{"cannot read folder " + shown + ": " + reason(error)};
  }
  std::vector<std::string> earlier;
  std::string refused;
  int listing_error = 0;
  for (;;) {
    // readdir() returns null both at the end and on failure; only an errno cleared beforehand
    // tells them apart.
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) {
      listing_error = errno;
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    const bool regular =
        ::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
    // An entry that fstatat cannot examine counts as not regular and is refused too.
    if (!regular || !is_output_file_name(name)) {
      refused = name;
      break;
    }
    if (name.ends_with(suffix)) earlier.emplace_back(name);
  }
  ::closedir(folder);
  if (!refused.empty()) {
    throw OutputError{"cannot write into folder " + shown + ": it holds '" + refused +
                      "', which the almanac did not write"};
  }
  if (listing_error != 0) {
    throw OutputError{"cannot read folder " + shown + ": " + reason(listing_error)};
  }
  return earlier;
}

}  // namespace

OutputFolder::OutputFolder(std::string path, std::string suffix)
    : path_(std::move(path)), suffix_(std::move(suffix)) {
  fd_ = open_folder(path_);
  // A constructor that throws gets no destructor call, so the descriptor is closed in the handler.
  try {
    // Every entry is checked before any is removed.
    const std::vector<std::string> earlier = earlier_files(fd_, path_, suffix_);
    if (!path_.ends_with('/')) path_ += '/';
    for (const std::string& name : earlier) {
      // A file already gone is the state wanted, so ENOENT is no failure.
      if (::unlinkat(fd_, name.c_str(), 0) != 0 && errno != ENOENT) {
        throw OutputError{"cannot remove '" + path_ + name + "': " + reason(errno)};
      }
    }
  } catch (const OutputError&) {
    ::close(fd_);
    throw;
  }
}

OutputFolder::~OutputFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<OutputFile> OutputFolder::create(std::string_view command, std::string_view kind,
                                                 std::string_view object) {
  const std::string name = output_file_name(files_ + 1, command, kind, object, suffix_);
  const int fd =
      ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    throw OutputError{"cannot create '" + path_ + name + "': " + reason(errno)};
  }
  // Counted only after the open succeeds, so a failed creation uses up no number.
  ++files_;
  return std::make_unique<OutputFile>(fd, path_ + name);
}

}  // namespace zenv87
