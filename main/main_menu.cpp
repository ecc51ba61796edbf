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

// Ends the run from the menu.
void quit_command(Almanac& /*almanac*/) { throw ProgramEnd{}; }

// A menu line: the keyword an answer is matched against, the text shown and the command run.
struct MenuEntry {
  std::string_view keyword;
  std::string_view text;
  void (*command)(Almanac& almanac);
};

constexpr std::array<MenuEntry, 9> kMenu = {{
    {"POSITION", "Position of Sun, Moon, planets, or stars", position_command},
    {"PHYSICAL", "Physical ephemeris of planet", physical_command},
    {"SIDEREAL", "Sidereal times", sidereal_command},
    {"CATALOG ", "Catalog definition", catalog_command},
    {"RISE,SET", "Rise, set, and transit times", rise_set_command},
    {"NAVIGATI", "Navigation information", navigation_command},
    {"DAILYCON", "Daily configuration", daily_configuration_command},
    {"SETDEFA ", "Set default date & coordinates", set_defaults_command},
    {"QUIT    ", "Quit", quit_command},
}};

// The menu's keywords in its order, as match_keyword takes them.
constexpr std::array<std::string_view, kMenu.size()> kMenuKeywords = [] {
  std::array<std::string_view, kMenu.size()> keywords{};
  for (std::size_t i = 0; i < kMenu.size(); ++i) keywords[i] = kMenu[i].keyword;
  return keywords;
}();

// Record columns of the menu: "Options:" before the first line's text, every text at one
// column.
constexpr int kOptionsColumn = 16;
constexpr int kMenuTextColumn = 25;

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

// The title lines A and B, the edition's line C and its version line.
struct TitleTexts {
  std::string a, b, c;
  std::string version;
};

TitleTexts narrow_title_texts(const Edition& edition) {
  return {narrow_text(kTitleA), narrow_text(kTitleB), edition.title, edition.version_line};
}

void show_banner_and_menu(Console& console, const TitleTexts& titles) {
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
  console.write(record_at_columns({{34, titles.version}}));
  console.write(" ");
  console.write(" ");
  console.write(
      record_at_columns({{kOptionsColumn, "Options:"}, {kMenuTextColumn, kMenu[0].text}}));
  for (std::size_t i = 1; i < kMenu.size(); ++i) {
    console.write(record_at_columns({{kMenuTextColumn, kMenu[i].text}}));
  }
  for (int i = 0; i < 5; ++i) console.write(" ");
  console.write(" Enter selection: ");
}

}  // namespace

void main_menu(Almanac& almanac) {
  Console& console = almanac.console;
  const TitleTexts titles = narrow_title_texts(almanac.edition);
  try {
    for (;;) {
      show_banner_and_menu(console, titles);
      const std::string answer = console.read_field(8);
      // match_keyword counts its keywords from 1; no match (0) shows the menu again.
      const std::int16_t match = match_keyword(answer, kMenuKeywords);
      if (match > 0) kMenu[static_cast<std::size_t>(match - 1)].command(almanac);
    }
  } catch (const ProgramEnd&) {
    console.write(" Stop - Program terminated.");
    console.finish();
  }
}

}  // namespace zenv87
