/*
 * Shows the banner and menu, reads a selection and runs the chosen command, again and again until
 * the run ends. The answer is matched against a keyword list whose order gives the case numbers of
 * the dispatch switch. A command that returns leads back to a fresh menu, while ProgramEnd, thrown
 * here for QUIT or from within a command, leaves the loop for the closing message. The title lines
 * are converted to plain characters once, before the first menu.
 */
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/keywords.h"
#include "main/commands.h"
#include "main/version.h"

namespace zenv87 {

namespace {

// The banner's title lines, held as 16-bit character codes (the code in the low byte).
constexpr std::u16string_view kTitleA = u"Varnholdtquessimarentia";
constexpr std::u16string_view kTitleB = u"Brisquellamondaverthine";
constexpr std::u16string_view kTitleC = u"Zenovarkthemis for the year 1987";

// Each keyword is cut or padded with blanks to 8 characters, the width of the field read in
// main_menu. Keywords count from 1 in the switch there, so "CATALOG " is case 4; list and switch
// must change together.
constexpr std::array<std::string_view, 9> kCommandKeywords = {"POSITION", "PHYSICAL", "SIDEREAL",
                                                              "CATALOG ", "RISE,SET", "NAVIGATI",
                                                              "DAILYCON", "SETDEFA ", "QUIT    "};

// Code page 437 box-drawing characters of the frame.
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kVertical = '\xBA';
constexpr char kLeftTee = '\xCC';
constexpr char kRightTee = '\xB9';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD';

// Keeps the low byte of each 16-bit character code.
std::string narrow_text(std::u16string_view wide) {
  std::string narrow(wide.size(), ' ');
  for (std::size_t i = 0; i < wide.size(); ++i) {
    narrow[i] = static_cast<char>(static_cast<unsigned char>(wide[i] & 0xFF));
  }
  return narrow;
}

struct TitleTexts {
  std::string a, b, c;
};

TitleTexts narrow_title_texts() {
  return {narrow_text(kTitleA), narrow_text(kTitleB), narrow_text(kTitleC)};
}

void show_banner_and_menu(Console& console, const TitleTexts& titles) {
  // The frame is 35 characters wide inside. The first two titles fill it as 6 + 23 + 6 and the
  // third as 2 + 32 + 1, so a title of another length needs new padding to keep the right edge
  // straight.
  const std::string rule(35, kHorizontal);
  console.write(record_at_columns({{23, std::string(1, kTopLeft) + rule + kTopRight}}));
  console.write(record_at_columns(
      {{23, std::string(1, kVertical) + "      " + titles.a + "      " + kVertical}}));
  console.write(record_at_columns(
      {{23, std::string(1, kVertical) + "      " + titles.b + "      " + kVertical}}));
  console.write(record_at_columns({{23, std::string(1, kLeftTee) + rule + kRightTee}}));
  console.write(
      record_at_columns({{23, std::string(1, kVertical) + "  " + titles.c + " " + kVertical}}));
  console.write(record_at_columns({{23, std::string(1, kBottomLeft) + rule + kBottomRight}}));
  console.write(record_at_columns({{34, kVersionLine}}));
  console.write(" ");
  console.write(" ");
  // "Options: " takes nine characters from column 16, so "Position" starts at column 25, in line
  // with the options below.
  console.write(record_at_columns({{16, "Options: Position of Sun, Moon, planets, or stars"}}));
  for (std::string_view line :
       {"Physical ephemeris of planet", "Sidereal times", "Catalog definition",
        "Rise, set, and transit times", "Navigation information", "Daily configuration",
        "Set default date & coordinates", "Quit"}) {
    console.write(record_at_columns({{25, line}}));
  }
  for (int i = 0; i < 5; ++i) console.write(" ");
  console.write(" Enter selection: ");
}

}  // namespace

void main_menu(Almanac& almanac) {
  Console& console = almanac.console;
  const TitleTexts titles = narrow_title_texts();
  try {
    for (;;) {
      show_banner_and_menu(console, titles);
      const std::string answer = console.read_field(8);
      switch (match_keyword(answer, kCommandKeywords)) {
        case 1: position_command(almanac); break;
        case 2: physical_command(almanac); break;
        case 3: sidereal_command(almanac); break;
        case 4: catalog_command(almanac); break;
        case 5: rise_set_command(almanac); break;
        case 6: navigation_command(almanac); break;
        case 7: daily_configuration_command(almanac); break;
        case 8: set_defaults_command(almanac); break;
        // Leaves by the same exception as a QUIT inside a command, so both end in the handler
        // below.
        case 9: throw ProgramEnd{};
        default: break;  // no match: the menu is shown again
      }
    }
  } catch (const ProgramEnd&) {
    console.write(" Stop - Program terminated.");
    console.finish();
  }
}

}  // namespace zenv87
