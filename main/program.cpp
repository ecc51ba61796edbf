// The zenv87 executable: the almanac on standard input and output.
//
// Exit status: 0 after QUIT or at the end of input, 1 when the screen (standard output), a CSV
// file or a picture cannot be written (or the folder for them is refused), 2 for a command line
// it does not understand.
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "console/terminal.h"
#include "main/commands.h"
#include "main/csv_tables.h"
#include "main/edition.h"
#include "main/output_folder.h"
#include "main/version.h"

namespace {

constexpr const char* kUsage =
    "Usage: zenv87 [--help] [--version] [--csv DIR] [--svg DIR] [--year YYYY]\n";
constexpr const char* kTryHelp = "Try 'zenv87 --help' for more information.\n";

constexpr const char* kHelp =
    "Usage: zenv87 [--help] [--version] [--csv DIR] [--svg DIR] [--year YYYY]\n"
    "An interactive almanac for one year, 1987 unless --year names another: apparent\n"
    "and astrometric places of the Sun, the Moon, the planets and catalogued stars,\n"
    "physical ephemerides, sidereal times, rise, set and transit times, navigation\n"
    "data and the daily configuration of the sky. Commands are chosen from a menu;\n"
    "answers are read from standard input a line at a time, so a script can drive\n"
    "the almanac:\n"
    "\n"
    "  printf '3\\n/\\nM\\nQ\\n' | zenv87\n"
    "\n"
    "At a terminal the answers can be edited (arrow keys, Backspace) and earlier\n"
    "answers recalled with the up arrow; Ctrl-D ends the input like QUIT.\n"
    "\n"
    "      --help       display this help and exit\n"
    "      --version    output version information and exit\n"
    "      --csv DIR    also write each table to a CSV file of its own in the\n"
    "                   folder DIR (created if missing; refused if it holds other\n"
    "                   files), the values as decimal numbers in the units the\n"
    "                   columns say\n"
    "      --svg DIR    also draw each whole-sky Navigation table as a star finder\n"
    "                   and each Daily configuration as a sky strip, one SVG file\n"
    "                   each in the folder DIR (taken as for --csv; it may be the\n"
    "                   same folder)\n"
    "      --year YYYY  run the edition of year YYYY, 1962 to 2049: its ephemeris\n"
    "                   from December 15 of the year before for 400 days, its\n"
    "                   title, default date (January 1) and TDT - UT for\n"
    "                   navigation\n"
    "\n"
    "Exit status: 0 after QUIT or at the end of input, 1 when the screen, a CSV\n"
    "file or a picture cannot be written, 2 for a wrong command line.\n"
    "\n"
    "Catalog files are made and listed with zenv87-catalog (see the manual).\n"
    "Full documentation: man zenv87\n";

// What the command line asks for: to end at once with a status (after --help or --version, or
// for a wrong command line), or to run the almanac of `year`, writing CSV files into the folder
// `csv_path` and pictures into the folder `svg_path` if named.
struct CommandLine {
  std::optional<int> status;
  std::optional<std::string> csv_path;
  int year = zenv87::kBuiltInEditionYear;
  std::optional<std::string> svg_path{};
};

// The year of a --year argument: four digits naming a year that has an edition.
std::optional<int> edition_year(const char* text) {
  int year = 0;
  int digits = 0;
  for (const char* c = text; *c != '\0'; ++c, ++digits) {
    if (*c < '0' || *c > '9' || digits == 4) return std::nullopt;
    year = year * 10 + (*c - '0');
  }
  if (digits != 4 || year < zenv87::kFirstEditionYear || year > zenv87::kLastEditionYear) {
    return std::nullopt;
  }
  return year;
}

CommandLine answer_command_line(int argc, char** argv) {
  // Each option's value is its place in the table below, from 1.
  enum Option { kHelpOption = 1, kVersionOption, kCsvOption, kYearOption, kSvgOption };
  const option options[] = {{"help", no_argument, nullptr, kHelpOption},
                            {"version", no_argument, nullptr, kVersionOption},
                            {"csv", required_argument, nullptr, kCsvOption},
                            {"year", required_argument, nullptr, kYearOption},
                            {"svg", required_argument, nullptr, kSvgOption},
                            {nullptr, 0, nullptr, 0}};
  opterr = 0;  // the messages below name the program the same way whatever path started it
  CommandLine line;
  for (;;) {
    const int o = getopt_long(argc, argv, "", options, nullptr);
    if (o == -1) break;
    if (o == kCsvOption) {
      line.csv_path = optarg;
      continue;
    }
    if (o == kSvgOption) {
      line.svg_path = optarg;
      continue;
    }
    if (o == kYearOption) {
      const std::optional<int> year = edition_year(optarg);
      if (!year) {
        std::fprintf(stderr, "zenv87: --year takes a year from %d to %d, not '%s'\n%s%s",
                     zenv87::kFirstEditionYear, zenv87::kLastEditionYear, optarg, kUsage, kTryHelp);
        return {2, {}};
      }
      line.year = *year;
      continue;
    }
    if (o == kHelpOption) {
      std::fputs(kHelp, stdout);
    } else if (o == kVersionOption) {
      std::fputs(zenv87::version_text("zenv87").c_str(), stdout);
    } else if (optopt == kCsvOption || optopt == kYearOption || optopt == kSvgOption) {
      std::fprintf(stderr, "zenv87: option '--%s' requires an argument\n%s%s",
                   options[optopt - 1].name, kUsage, kTryHelp);
      return {2, {}};
    } else if (optopt > kSvgOption) {  // a one-letter option (none exists)
      std::fprintf(stderr, "zenv87: invalid option -- '%c'\n%s%s", optopt, kUsage, kTryHelp);
      return {2, {}};
    } else {
      std::fprintf(stderr, "zenv87: unrecognized option '%s'\n%s%s", argv[optind - 1], kUsage,
                   kTryHelp);
      return {2, {}};
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      std::fprintf(stderr, "zenv87: cannot write to standard output: %s\n", std::strerror(errno));
      return {1, {}};
    }
    return {0, {}};
  }
  if (optind < argc) {
    std::fprintf(stderr, "zenv87: unexpected argument '%s'\n%s%s", argv[optind], kUsage, kTryHelp);
    return {2, {}};
  }
  return line;
}

int csv_failure(const zenv87::CsvWriteError& failure) {
  std::fprintf(stderr, "zenv87: cannot write '%s': %s\n", failure.path.c_str(),
               std::strerror(failure.error != 0 ? failure.error : EIO));
  return 1;
}

int output_failure(const zenv87::OutputError& failure) {
  std::fprintf(stderr, "zenv87: %s\n", failure.message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that goes away (`zenv87 | head`) is a screen that cannot be written: the write
  // fails with EPIPE and the run ends with its message and status 1, not by the signal. A CSV
  // file that may grow no further (ulimit -f) is a write error the same way (EFBIG).
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  const CommandLine command_line = answer_command_line(argc, argv);
  if (command_line.status) return *command_line.status;
  const std::optional<zenv87::Edition> edition = zenv87::edition_of_year(command_line.year);

  // The CSV folder and the pictures' folder are taken (or refused) before the almanac starts.
  std::optional<zenv87::CsvTables> csv;
  std::optional<zenv87::OutputFolder> pictures;
  try {
    if (command_line.csv_path) csv.emplace(*command_line.csv_path);
    if (command_line.svg_path) pictures.emplace(*command_line.svg_path, ".svg");
  } catch (const zenv87::OutputError& failure) {
    return output_failure(failure);
  }

  std::ios::sync_with_stdio(false);
  zenv87::ScreenOutput screen(STDOUT_FILENO);
  std::ostream out(&screen);
  out.exceptions(std::ios::badbit);  // a screen that cannot be written ends the run

  std::optional<zenv87::LineEditor> editor;
  std::istream edited(nullptr);
  if (zenv87::line_editing_wanted()) {
    editor.emplace(stdin, stdout, screen);
    edited.rdbuf(&*editor);
  }
  zenv87::Console console(editor ? edited : std::cin, out);
  // A CSV file or a picture that cannot be written ends the run at once: the screen is left
  // complete up to the table line of the failed row (or the table's last line), ended by its
  // line break.
  const auto end_screen = [&] {
    try {
      console.finish();
      out.flush();
    } catch (const std::ios_base::failure&) {
      // The screen's own failure is not reported over the file's.
    }
  };
  try {
    zenv87::Almanac almanac(console, *edition);
    if (csv) almanac.csv = &*csv;
    if (pictures) almanac.pictures = &*pictures;
    zenv87::main_menu(almanac);
    if (csv) csv->end_table();
  } catch (const std::ios_base::failure&) {
    std::fprintf(stderr, "zenv87: cannot write to standard output: %s\n",
                 std::strerror(screen.error() != 0 ? screen.error() : EIO));
    return 1;
  } catch (const zenv87::CsvWriteError& failure) {
    end_screen();
    return csv_failure(failure);
  } catch (const zenv87::OutputError& failure) {
    end_screen();
    return output_failure(failure);
  }
  return 0;
}
