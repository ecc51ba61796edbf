// The almanac's version, shown under the banner and by --version, and the copyright and
// licence lines that --version prints after it. The numbers come from the build (the project's
// version): major.minor, then "P." and the patch as two digits, as in "1.3P.87".
#pragma once

#include <string>
#include <string_view>

#ifndef ZENV87_VERSION_MAJOR_MINOR
#error "ZENV87_VERSION_MAJOR_MINOR (such as \"1.3\") is defined by the build"
#endif
#ifndef ZENV87_VERSION_PATCH_TEXT
#error "ZENV87_VERSION_PATCH_TEXT (two digits, such as \"87\") is defined by the build"
#endif

namespace zenv87 {

// "1.3": the release, without its patch.
inline constexpr std::string_view kRelease = ZENV87_VERSION_MAJOR_MINOR;
// "1.3P.87".
inline constexpr std::string_view kVersionNumber =
    ZENV87_VERSION_MAJOR_MINOR "P." ZENV87_VERSION_PATCH_TEXT;
// "Version 1.3P.87", the line under the banner.
inline constexpr std::string_view kVersionLine =
    "Version " ZENV87_VERSION_MAJOR_MINOR "P." ZENV87_VERSION_PATCH_TEXT;

// What `program --version` prints: the program's name and version on one line, then the
// copyright and the licence.
inline std::string version_text(std::string_view program) {
  return std::string(program) + " " + std::string(kVersionNumber) +
         "\n"
         "Copyright (C) 2026 the zenv87 developers.\n"
         "License MIT: <https://opensource.org/licenses/MIT>.\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace zenv87
