// Small catalog files written by the tests themselves, in a temporary folder of their own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog.h"
#include "console/console.h"
#include "console/keywords.h"
#include "tests/recording_console.h"

namespace zenv87::testing_support {

struct FixtureRecord {
  std::string name_1, name_2, name_3;
  double right_ascension = 0.0, declination = 0.0, pm_right_ascension = 0.0, pm_declination = 0.0;
  float parallax = 0.0f, radial_velocity = 0.0f, magnitude = 0.0f;
};

inline void append_little_endian(std::string& out, std::uint64_t bits, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

inline std::string header_bytes(std::string_view count, std::string_view identification) {
  return pad_text(count, 8) + pad_text(identification, 60);
}

inline std::string record_bytes(const FixtureRecord& r) {
  std::string out = pad_text(r.name_1, 8) + pad_text(r.name_2, 8) + pad_text(r.name_3, 8);
  for (double x : {r.right_ascension, r.declination, r.pm_right_ascension, r.pm_declination}) {
    append_little_endian(out, std::bit_cast<std::uint64_t>(x), 8);
  }
  for (float x : {r.parallax, r.radial_velocity, r.magnitude}) {
    append_little_endian(out, std::bit_cast<std::uint32_t>(x), 4);
  }
  return out;
}

// `prefix` followed by k ("OBJ12"), written into a buffer: GCC 12 at -O3 warns falsely
// (-Wrestrict) of the string concatenations that would do it.
inline std::string numbered_name(const char* prefix, int k) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%s%d", prefix, k);
  return text.data();
}

// Record k of a numbered catalog: names "OBJk", "NAMEk", "Xk"; RA k/100 h, Dec -k/100 deg.
inline FixtureRecord numbered_record(int k) {
  FixtureRecord r;
  r.name_1 = numbered_name("OBJ", k);
  r.name_2 = numbered_name("NAME", k);
  r.name_3 = numbered_name("X", k);
  r.right_ascension = k / 100.0;
  r.declination = -k / 100.0;
  r.pm_right_ascension = 0.5;
  r.pm_declination = -1.5;
  r.parallax = 0.25f;
  r.radial_velocity = -3.0f;
  r.magnitude = 4.5f;
  return r;
}

// A header with `count` as typed, then `records` numbered records.
inline std::string numbered_catalog(std::string_view count, int records) {
  std::string bytes = header_bytes(count, "Test catalog");
  for (int k = 1; k <= records; ++k) bytes += record_bytes(numbered_record(k));
  return bytes;
}

// A header with `count` as typed, then `records` numbered records of which the first nine are
// named as the Daily configuration codes the bodies: SU, MO, ME, VE, MA, JU, SA, UR, NE.
inline std::string body_code_catalog(std::string_view count, int records) {
  constexpr std::array<const char*, 9> kCodes = {"SU", "MO", "ME", "VE", "MA",
                                                 "JU", "SA", "UR", "NE"};
  std::string bytes = header_bytes(count, "Stars named as bodies");
  for (int k = 1; k <= records; ++k) {
    FixtureRecord r = numbered_record(k);
    if (k <= 9) r.name_1 = kCodes[static_cast<std::size_t>(k - 1)];
    bytes += record_bytes(r);
  }
  return bytes;
}

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zenv87_") + test->test_suite_name() + "_" + test->name() + "_" +
                       std::to_string(::getpid());
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TemporaryFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `bytes` to the file `name` in the folder; returns its full path.
  std::string write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }

 private:
  std::filesystem::path path_;
};

// Makes a folder the working directory for the life of the object.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& path)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~WorkingDirectory() { std::filesystem::current_path(previous_); }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// A console with no input whose records the test reads back.
struct QuietConsole {
  std::istringstream in;
  std::ostringstream out;
  RecordingConsole console{in, out};
};

inline std::string framed_rule() { return " " + std::string(60, '*'); }

}  // namespace zenv87::testing_support
