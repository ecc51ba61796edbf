// The almanac's version, shown under the banner and by --version.
#pragma once

#include <string_view>

namespace zenv87 {

inline constexpr std::string_view kVersionLine = "Version 1.3P.87";
inline constexpr std::string_view kVersionNumber = kVersionLine.substr(8);

}  // namespace zenv87
