// Catalog tables as CSV: the rows accepted and refused, the bytes of a catalog file, and the
// shortest numbers that read back exactly.
#include "catalog/catalog_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "astrometry/star_vectors.h"
#include "console/console.h"
#include "ephemeris/ephemeris_tables.h"
#include "math/astronomical_constants.h"

namespace {

using zenv87::CatalogCsv;
using zenv87::CatalogRecord;
using zenv87::kCatalogCsvHeader;

CatalogCsv read(const std::string& text) {
  std::istringstream in(text);
  return zenv87::read_catalog_csv(in);
}

std::string table(const std::string& rows) { return std::string(kCatalogCsvHeader) + "\n" + rows; }

// Each refused row must name its line, its column and the offending text, so that a user can find
// it in the table.
TEST(CatalogCsv, BadRowsAreRefusedWithTheirLineAndReason) {
  struct Case {
    const char* row;
    const char* reason;
  };
  // A short row names the first column it lacks. 1e39 is out of range because a parallax is kept
  // in single precision, while 3e38 fits and is refused for its distance. 6666.7 s of right
  // ascension is 15 times as many arcseconds, 100000.5 on the equator, just over the limit. A
  // parallax of 2063 arcseconds gives 206264.8 / 2063 = 99.98 AU.
  const Case cases[] = {
      {"A,B,C,1,2,3,4,5,6", "9 fields, 10 expected: magnitude is missing"},
      {"A,B", "2 fields, 10 expected: name_3 is missing"},
      {"A,B,C,1,2,3,4,5,6,7,8", "11 fields, 10 expected"},
      {"A,B,C,,2,3,4,5,6,7", "right_ascension_h is missing"},
      {"ALPHERATZ,B,C,1,2,3,4,5,6,7", "name_1 'ALPHERATZ' is longer than 8 characters"},
      {"A,\"B\x01\",C,1,2,3,4,5,6,7", "name_2 'B?' holds a character that is not printable ASCII"},
      {"A,B,\xC3\x89TA,1,2,3,4,5,6,7", "holds a character that is not printable ASCII"},
      {"A,B,C,24,2,3,4,5,6,7", "right_ascension_h '24' is outside 0 to 24 h"},
      {"A,B,C,-0.001,2,3,4,5,6,7", "right_ascension_h '-0.001' is outside 0 to 24 h"},
      {"A,B,C,1,90.5,3,4,5,6,7", "declination_deg '90.5' is outside -90 to +90 degrees"},
      {"A,B,C,1,-91,3,4,5,6,7", "declination_deg '-91' is outside -90 to +90 degrees"},
      {"A,B,C,1,2,nan,4,5,6,7", "pm_right_ascension_s_per_century 'nan' is not a finite number"},
      {"A,B,C,1,2,3,-inf,5,6,7", "pm_declination_arcsec_per_century '-inf' is not a finite"},
      {"A,B,C,1,2,3,4,1e39,6,7", "parallax_arcsec '1e39' is out of range"},
      {"A,B,C,1,2,3,4,5,1e400,7", "radial_velocity_km_s '1e400' is out of range"},
      {"A,B,C,1,2,3,4,5,6,bright", "magnitude 'bright' is not a number"},
      {"A,B,C,1h,2,3,4,5,6,7", "right_ascension_h '1h' is not a number"},
      {"A,B,C,1,2,3,4,5,6,++7", "magnitude '++7' is not a number"},
      {"\"A,B,C,1,2,3,4,5,6,7", "a quoted field has no closing quote"},
      {"\"A\"x,B,C,1,2,3,4,5,6,7", "text follows a closing quote"},
      {"A,B,C,1,2,1e300,4,5,6,7",
       "pm_right_ascension_s_per_century '1e300' is more than 100000 arcseconds per century"},
      {"A,B,C,1,0,6666.7,4,5,6,7", "pm_right_ascension_s_per_century '6666.7' is more than"},
      {"A,B,C,1,89.99999,1e300,4,5,6,7", "pm_right_ascension_s_per_century '1e300' is more"},
      {"A,B,C,1,2,3,1e300,5,6,7",
       "pm_declination_arcsec_per_century '1e300' is more than 100000 arcseconds per century"},
      {"A,B,C,1,2,3,-100000.1,5,6,7", "pm_declination_arcsec_per_century '-100000.1' is more"},
      {"A,B,C,1,2,3,4,2063,6,7", "parallax_arcsec '2063' puts the object nearer than 100 AU"},
      {"A,B,C,1,2,3,4,3e38,6,7", "parallax_arcsec '3e38' puts the object nearer than 100 AU"},
      {"A,B,C,1,2,3,4,0.77,-97400,7",
       "radial_velocity_km_s '-97400' brings the object nearer than 100 AU to the Sun"},
      {"A,B,C,1,2,3,4,0,-3e38,7", "radial_velocity_km_s '-3e38' brings the object nearer"},
      {"A,B,C,1,2,3,4,1e-30,1e35,7", "radial_velocity_km_s '1e35' brings the object nearer"},
  };
  for (const Case& c : cases) {
    const CatalogCsv csv = read(table("GOOD,,,1,2,3,4,5,6,7\n" + std::string(c.row) + "\n"));
    ASSERT_EQ(csv.refusals.size(), 1u) << c.row;
    EXPECT_EQ(csv.refusals[0].line, 3) << c.row;
    // Searches for a part of the reason, since several cases give only its beginning or its
    // middle.
    EXPECT_NE(csv.refusals[0].reason.find(c.reason), std::string::npos)
        << c.row << " gave: " << csv.refusals[0].reason;
  }
}

// Rows at the limits of the motions: each is taken, and its place is finite and farther than
// 100 AU at both ends of the ephemeris's span.
TEST(CatalogCsv, MotionsWithinTheLimitsGiveFinitePlacesOverTheSpan) {
  // The limit on right ascension applies to the motion on the sky, 15 · seconds ·
  // cos(declination). At declination 0, 6666.6 gives 99999 arcseconds; at 2 degrees even 6670
  // gives about 99989. At 90 degrees the cosine computes to about 6e-17, so 2e19 still comes to
  // only some 18000. A parallax of 2062.6 gives 100.002 AU, just outside the nearest distance.
  const char* const rows[] = {
      "BARNARD,,,17.963472,4.693391,-5.0557,1032.812,0.5469,-110.6,9.5",  // the fastest star
      "A,,,1,0,6666.6,-100000,0,0,1",       // the sky motion's limits, at any parallax
      "A,,,1,2,-6670,100000,1e-45,3e38,1",  // the least parallax: no radial motion counts
      "A,,,1,90,2e19,0,0.5,0,1",            // at the pole, cos dec makes the motion small
      "A,,,23,-90,-2e19,0,0.5,0,1",
      "A,,,1,2,0,0,2062.6,0,1",        // the nearest a parallax may put the object
      "A,,,1,2,0,0,0.77,-97000,1",     // a near star that stays farther than 100 AU
      "A,,,1,2,0,0,-5,-299792.458,1",  // a negative parallax is the least one
  };
  for (const char* row : rows) {
    const CatalogCsv csv = read(table(std::string(row) + "\n"));
    // The message operands are evaluated only when the check fails, so refusals[0] is never read
    // from an empty list.
    ASSERT_TRUE(csv.refusals.empty()) << row << " gave: " << csv.refusals[0].reason;
    const CatalogRecord& r = csv.records.at(0);
    zenv87::Vector3 position{};
    zenv87::Vector3 motion{};
    // Uses the same two steps that turn a catalog entry into a place, so the limits of the reader
    // are tested against the arithmetic they must protect from overflow.
    zenv87::star_vectors(r.right_ascension, r.declination, r.pm_right_ascension, r.pm_declination,
                         r.parallax, r.radial_velocity, position, motion);
    // Both ends are needed: an approaching object is nearest at the late end, a receding one at
    // the early end.
    for (double date : {zenv87::ephemeris_span.first_date, zenv87::ephemeris_span.last_date}) {
      zenv87::Vector3 at_date{};
      zenv87::propagate_space_motion(zenv87::kJ2000, position, motion, date, at_date);
      const double distance =
          std::sqrt(at_date[0] * at_date[0] + at_date[1] * at_date[1] + at_date[2] * at_date[2]);
      EXPECT_TRUE(std::isfinite(distance) && distance > 100.0) << row << " at " << date;
    }
  }
}

// A refusal does not stop the reading: row C is still checked after row A has failed, and the good
// row B between them adds no refusal.
TEST(CatalogCsv, EveryBadRowIsReported) {
  const CatalogCsv csv =
      read(table("A,,,25,0,0,0,0,0,0\nB,,,1,0,0,0,0,0,0\n\nC,,,1,95,0,0,0,0,0\n"));
  ASSERT_EQ(csv.refusals.size(), 2u);
  EXPECT_EQ(csv.refusals[0].line, 2);
  EXPECT_EQ(csv.refusals[1].line, 5);  // the empty line is counted, not read as a row
}

TEST(CatalogCsv, QuotesSignsBlanksAndLineEndsAreRead) {
  // The text starts with a UTF-8 byte order mark and mixes CRLF and LF line ends. None of these
  // may reach a field, and a line of blanks alone is skipped like an empty one.
  const CatalogCsv csv =
      read("\xEF\xBB\xBF" + std::string(kCatalogCsvHeader) +
           "\r\n"
           "\" AL,\"\"NA\"\"\" , ALP  GRU ,\"-4714063   \", +0, -90 ,+1.5,-2e1,0.25,-7,+3.5\r\n"
           "\n"
           "   \n"
           "Z,,,23.999999,90,0,0,0,0,0\n");
  ASSERT_TRUE(csv.refusals.empty()) << csv.refusals[0].reason;
  ASSERT_EQ(csv.records.size(), 2u);
  const CatalogRecord& r = csv.records[0];
  EXPECT_EQ(r.name_1, " AL,\"NA\"");  // quoted: kept as written, 8 characters
  EXPECT_EQ(r.name_2, "ALP  GRU");    // unquoted: blanks around it dropped, inner ones kept
  // The quoted text has 11 characters, so the limit of 8 must be applied after the trailing blanks
  // are dropped.
  EXPECT_EQ(r.name_3, "-4714063");    // trailing blanks are padding
  EXPECT_EQ(r.right_ascension, 0.0);
  EXPECT_EQ(r.declination, -90.0);
  EXPECT_EQ(r.pm_right_ascension, 1.5);
  EXPECT_EQ(r.pm_declination, -20.0);
  EXPECT_EQ(r.parallax, 0.25f);
  EXPECT_EQ(r.radial_velocity, -7.0f);
  EXPECT_EQ(r.magnitude, 3.5f);
  // Names are held at a fixed width of 8, padded with blanks.
  EXPECT_EQ(csv.records[1].name_2, "        ");  // an empty name is blank
}

TEST(CatalogCsv, AWrongHeaderOrNoRowsIsRefused) {
  struct Case {
    const char* text;
    long line;
    const char* reason;
  };
  // The header must match by name, not only by its number of columns: the last case has ten
  // columns in a sensible order and is still refused. In the second case a data row stands where
  // the header belongs. The row below a wrong header adds no refusal of its own.
  const Case cases[] = {
      {"", 1, "the header line must be name_1,name_2,name_3,"},
      {"A,B,C,1,2,3,4,5,6,7\n", 1, "the header line must be"},
      {"name_1,name_2,name_3,ra,dec,pmra,pmdec,plx,rv,mag\nA,B,C,1,2,3,4,5,6,7\n", 1,
       "the header line must be"},
  };
  for (const Case& c : cases) {
    const CatalogCsv csv = read(c.text);
    ASSERT_EQ(csv.refusals.size(), 1u) << c.text;
    EXPECT_EQ(csv.refusals[0].line, c.line);
    EXPECT_TRUE(csv.refusals[0].reason.starts_with(c.reason)) << csv.refusals[0].reason;
  }
  // A header followed only by an empty line: skipped lines do not count as rows.
  const CatalogCsv empty = read(table("\n"));
  ASSERT_EQ(empty.refusals.size(), 1u);
  EXPECT_EQ(empty.refusals[0].reason, "no data rows: a catalog holds at least one object");
}

TEST(CatalogCsv, MoreThan32767RowsAreRefused) {
  std::string rows;
  for (int i = 0; i < 32767; ++i) rows += "S,,,1,2,0,0,0,0,1\n";
  EXPECT_TRUE(read(table(rows)).refusals.empty());
  const CatalogCsv csv = read(table(rows + "S,,,1,2,0,0,0,0,1\nS,,,1,2,0,0,0,0,1\n"));
  ASSERT_EQ(csv.refusals.size(), 1u);
  EXPECT_EQ(csv.refusals[0].line, 32769);
  EXPECT_EQ(csv.refusals[0].reason, "more than 32767 rows");
}

TEST(CatalogCsv, IdentificationMustBePrintableNonBlankAndFit) {
  EXPECT_EQ(zenv87::identification_refusal("Bright stars J2000.0"), "");
  // 60 characters is the most that fits: the header record has 68 bytes, and the first 8 hold the
  // number of objects.
  EXPECT_EQ(zenv87::identification_refusal(std::string(60, 'x')), "");
  EXPECT_NE(zenv87::identification_refusal(std::string(61, 'x')), "");
  EXPECT_NE(zenv87::identification_refusal("   "), "");
  EXPECT_NE(zenv87::identification_refusal(""), "");
  EXPECT_NE(zenv87::identification_refusal("tab\there"), "");
}

// Writing must lose nothing that reading can restore, yet add no digits that a number does not
// need.
TEST(CatalogCsv, RowsUseTheShortestNumbersThatReadBackExactly) {
  CatalogRecord r;
  r.name_1 = "ALP  AND";
  r.name_2 = "SIRIUS  ";
  // The leading blank, the comma and the quotes each need a quoted field, with inner quotes
  // doubled. The trailing blanks are padding and are not written.
  r.name_3 = " A,\"B\"  ";
  r.right_ascension = 0.1;
  r.declination = -0.0;
  r.pm_right_ascension = 1.0 / 3.0;
  r.pm_declination = 1e-300;
  // A single is written with the digits that single precision needs: 0.024, not the longer value
  // it takes when widened to a double.
  r.parallax = 0.024f;
  r.radial_velocity = -12.0f;
  r.magnitude = 2.15f;
  const std::string row = zenv87::catalog_csv_row(r);
  EXPECT_EQ(row,
            "ALP  AND,SIRIUS,\" A,\"\"B\"\"\",0.1,-0,0.3333333333333333,1e-300,0.024,-12,2.15");
  const CatalogCsv csv = read(table(row + "\n"));
  ASSERT_TRUE(csv.refusals.empty()) << csv.refusals[0].reason;
  ASSERT_EQ(csv.records.size(), 1u);
  // Compares the rows rather than the records: writing the record read back must give the same
  // text.
  EXPECT_EQ(zenv87::catalog_csv_row(csv.records[0]), row);
  // -0.0 == 0.0 is true, so only the sign bit can show that the minus survived.
  EXPECT_TRUE(std::signbit(csv.records[0].declination));
}

TEST(CatalogCsv, ABuiltFileHasTheCatalogLayoutAndTheAlmanacLoadsIt) {
  const CatalogCsv csv = read(table(
      "ALP  CMA,SIRIUS,-16 1591,6.7524729166,-16.716177779,-3.8115,-120.81,0.3751,-7.6,-1.58\n"
      "M31,ANDROMED,NGC 224,0.712,41.27,0,0,0,0,3.44\n"));
  ASSERT_TRUE(csv.refusals.empty());
  const std::string bytes = zenv87::encode_catalog_file("Two objects", csv.records);
  // One header record and two objects, all of the same length.
  ASSERT_EQ(bytes.size(), 3u * zenv87::kCatalogRecordBytes);
  // The count is right-aligned in 8 characters; the identification follows, padded with 49 blanks
  // to 60.
  EXPECT_EQ(bytes.substr(0, 68), "       2Two objects" + std::string(49, ' '));
  // The three names lie side by side without separators, 8 bytes each; "SIRIUS" is filled up with
  // two blanks.
  EXPECT_EQ(bytes.substr(68, 24), "ALP  CMASIRIUS  -16 1591");
  // -1.58 as a little-endian single: 0xBFCA3D71.
  EXPECT_EQ(bytes.substr(2 * 68 - 4, 4), std::string("\x71\x3D\xCA\xBF", 4));

  const std::string path = ::testing::TempDir() + "zenv87_two_objects.CAT";
  // The stream is a temporary, destroyed at the end of this statement, so the file is written and
  // closed before it is opened below. Binary mode keeps bytes that look like line ends unchanged.
  std::ofstream(path, std::ios::binary) << bytes;
  std::istringstream in;
  std::ostringstream out;
  zenv87::Console console(in, out);
  zenv87::Catalog catalog;
  ASSERT_TRUE(zenv87::open_catalog(catalog, console, path, 99));
  EXPECT_EQ(catalog.store.last_number, 2);
  // The arrays count from 0, so object 1 of the file is at index 0.
  EXPECT_EQ(catalog.names.name_2[0], "SIRIUS  ");
  EXPECT_EQ(catalog.store.declination[1], 41.27);
  EXPECT_EQ(catalog.store.magnitude[0], -1.58f);

  std::string listed;
  EXPECT_EQ(zenv87::list_catalog_file(path, listed), "");
  // The listing must give back the rows typed above character for character, with the
  // identification as a comment before the header: it is itself a table that can be read again.
  EXPECT_EQ(listed, "# identification: Two objects\n" +
                        table("ALP  CMA,SIRIUS,-16 1591,6.7524729166,-16.716177779,-3.8115,"
                              "-120.81,0.3751,-7.6,-1.58\n"
                              "M31,ANDROMED,NGC 224,0.712,41.27,0,0,0,0,3.44\n"));
  std::remove(path.c_str());
}

TEST(CatalogCsv, ListingADamagedFileSaysWhatIsWrong) {
  struct Case {
    std::string bytes;
    const char* error;
  };
  const std::string header = "       2Two objects" + std::string(49, ' ');
  // A complete object record: 24 bytes of names and 44 zero bytes for the numbers, 68 in all.
  const std::string record = "A       B       C       " + std::string(44, '\0');
  // The header announces two objects, so a file holding one of them lacks record 3, the header
  // being record 1. A last record one byte short counts as missing too. "ABC" stands where the
  // count belongs.
  const Case cases[] = {
      {"", "has no header record"},
      {"     ABCDescription" + std::string(49, ' '), "has a bad header record"},
      {"       2" + std::string(60, ' '), "has a bad header record: its identification is blank"},
      {header + record, "record 3 (object 2) is missing"},
      {header + record + record.substr(0, 67), "record 3 (object 2) is missing"},
  };
  const std::string path = ::testing::TempDir() + "zenv87_damaged.CAT";
  for (const Case& c : cases) {
    // Each case overwrites the same file; truncating it keeps bytes of a longer case from
    // remaining after a shorter one.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    std::string listed;
    const std::string error = zenv87::list_catalog_file(path, listed);
    EXPECT_TRUE(error.starts_with(c.error)) << error;
  }
  std::remove(path.c_str());
  std::string listed;
  // A directory exists under this path but cannot be read as a file, which must give an error and
  // not an empty listing.
  EXPECT_EQ(zenv87::list_catalog_file(::testing::TempDir(), listed),
            "cannot be opened as a catalog file");
}

TEST(CatalogCsv, TheIdentificationCommentIsReadOrRefused) {
  struct Case {
    std::string comments;
    std::optional<std::string> identification;
    long line;  // of the refusal, 0 for none
    const char* reason;
  };
  const std::string sixty(60, 'x');
  // One blank after the colon is a separator and further blanks belong to the text, so three
  // blanks leave two. Trailing blanks are kept while they fit, but do not count against the limit:
  // 60 characters and 4 blanks are accepted as 60. An escaped blank is still a blank, so \x20
  // alone is refused. Of two identifications the first is kept and the second is refused at its
  // own line.
  const Case cases[] = {
      {"", std::nullopt, 0, ""},
      {"# identification: Bright stars\n", "Bright stars", 0, ""},
      {"# identification:   Two blanks first  \n", "  Two blanks first  ", 0, ""},
      {"# a note\n\n# identification: After a note\n# another\n", "After a note", 0, ""},
      {"# identification: " + sixty + "    \n", sixty, 0, ""},
      {"# identification: \\x8Eltere \\\\ Sterne\n", "\x8Eltere \\ Sterne", 0, ""},
      {"# identification:Without the blank\n", "Without the blank", 0, ""},
      {"#identification: not the comment\n", std::nullopt, 0, ""},
      {"# identification: " + sixty + "y\n", std::nullopt, 1,
       "the identification is longer than 60 characters"},
      {"# identification:    \n", std::nullopt, 1, "the identification is blank"},
      {"# identification: \\x20\n", std::nullopt, 1, "the identification is blank"},
      {"# identification: caf\xC3\xA9\n", std::nullopt, 1,
       "the identification holds a character that is not printable ASCII (write such a byte "
       "as \\xNN)"},
      {"# identification: One\n# identification: Two\n", "One", 2,
       "a second identification comment"},
  };
  for (const Case& c : cases) {
    // The comments stand before the header, so their lines are counted from 1 and the header moves
    // down.
    const CatalogCsv csv = read(c.comments + table("A,,,1,2,0,0,0,0,1\n"));
    EXPECT_EQ(csv.identification, c.identification) << c.comments;
    if (c.line == 0) {
      EXPECT_TRUE(csv.refusals.empty()) << c.comments << csv.refusals.at(0).reason;
      EXPECT_EQ(csv.records.size(), 1u) << c.comments;
    } else {
      ASSERT_EQ(csv.refusals.size(), 1u) << c.comments;
      EXPECT_EQ(csv.refusals[0].line, c.line) << c.comments;
      EXPECT_EQ(csv.refusals[0].reason, c.reason) << c.comments;
    }
  }
  // After the header, a line that begins with '#' is a row: a name may begin so.
  const CatalogCsv rows = read(table("#1,,,1,2,0,0,0,0,1\n# identification: x,,,1,2,0,0,0,0,1\n"));
  EXPECT_EQ(rows.identification, std::nullopt);
  ASSERT_EQ(rows.refusals.size(), 1u);
  EXPECT_EQ(rows.refusals[0].line, 3);
  EXPECT_EQ(rows.records.at(0).name_1, "#1      ");
}

TEST(CatalogCsv, EscapesStandForEveryByteAndOldTextsKeepTheirMeaning) {
  for (int byte = 0; byte < 256; ++byte) {
    // The byte is followed by a literal backslash and x. If that backslash were not escaped, the
    // text could be read back as the start of another escape.
    const std::string bytes = "A" + std::string(1, static_cast<char>(byte)) + "\\x";
    const std::string text = zenv87::escaped_text(bytes);
    EXPECT_TRUE(std::ranges::all_of(text, [](char c) { return c >= 0x20 && c <= 0x7E; })) << byte;
    EXPECT_EQ(zenv87::unescaped_text(text), bytes) << byte;
  }
  struct Case {
    const char* bytes;
    const char* text;
  };
  // Bytes outside the printable ASCII range become \x and two upper-case digits, and a backslash
  // is doubled. Everything else is written unchanged.
  const Case written[] = {
      {"\x8ELTERE", "\\x8ELTERE"}, {"\xFF\x80", "\\xFF\\x80"}, {"TAB\t", "TAB\\x09"},
      {"\x7F", "\\x7F"},           {"A\\B", "A\\\\B"},         {"PLAIN 1", "PLAIN 1"},
  };
  for (const Case& c : written) EXPECT_EQ(zenv87::escaped_text(c.bytes), c.text) << c.text;
  // Reading is more lenient than writing: lower-case digits are accepted, and a backslash that
  // starts no complete escape stands for itself, so a plain A\B keeps its meaning. A doubled
  // backslash is resolved first, so \\x41 gives the four characters \x41 and not the letter A.
  const Case read_back[] = {
      {"\xE9", "\\xe9"},  {"A\\B", "A\\B"}, {"\\x4", "\\x4"},
      {"\\x4G", "\\x4G"}, {"\\", "\\"},     {"\\x41", "\\\\x41"},
  };
  for (const Case& c : read_back) EXPECT_EQ(zenv87::unescaped_text(c.text), c.bytes) << c.text;
}

TEST(CatalogCsv, EscapedNamesAreReadAsTheirBytes) {
  // Eight escapes take 32 characters of text but make 8 bytes, so the length of a name is counted
  // after decoding; the third row, with an X added, has 9. Control characters that are refused
  // when typed directly are accepted as escapes.
  const CatalogCsv csv = read(
      table("\\x8ELTERE,\"\\x00\\x01,\\x7F\",\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF,1,2,0,0,0,0,"
            "1\nA\\\\B\\C,,,1,2,0,0,0,0,1\n"
            "\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFFX,,,1,2,0,0,0,0,1\n"));
  ASSERT_EQ(csv.records.size(), 2u);
  EXPECT_EQ(csv.records[0].name_1, "\x8ELTERE  ");
  // The length is given because the name begins with a zero byte, which would otherwise end the
  // literal at once.
  EXPECT_EQ(csv.records[0].name_2, std::string("\0\1,\x7F    ", 8));
  EXPECT_EQ(csv.records[0].name_3, std::string(8, '\xFF'));
  EXPECT_EQ(csv.records[1].name_1, "A\\B\\C   ");
  ASSERT_EQ(csv.refusals.size(), 1u);
  EXPECT_EQ(csv.refusals[0].line, 4);
  EXPECT_NE(csv.refusals[0].reason.find("is longer than 8 characters"), std::string::npos);
}

// A stream of `size` bytes of 'x' (endless when size is -1) without line ends, counting what
// was taken from it.
class EndlessLine : public std::streambuf {
 public:
  explicit EndlessLine(long long size) : left_(size) {}
  // Counted per refill, not per character read, so it moves in steps of up to 512.
  long long taken = 0;

 protected:
  // Called by the stream when its buffer is used up. It offers the next block through setg, or
  // reports the end once the given size has been handed out.
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    buffer_.fill('x');
    // A negative size always gives a full block, and left_ is then never reduced, so the line has
    // no end.
    const auto n = left_ < 0 ? static_cast<long long>(buffer_.size())
                             : std::min<long long>(left_, static_cast<long long>(buffer_.size()));
    if (left_ > 0) left_ -= n;
    taken += n;
    setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
    return traits_type::to_int_type(buffer_[0]);
  }

 private:
  // Bytes still to be handed out; 0 is the end of the stream and a negative value means without
  // end.
  long long left_;
  std::array<char, 512> buffer_{};
};

TEST(CatalogCsv, ALineLongerThan4096BytesIsRefusedWithoutReadingItWhole) {
  // The longest line taken: blanks after the last field are not part of it.
  const std::string row = "A,,,1,2,0,0,0,0,1";
  const std::string longest = row + std::string(4096 - row.size(), ' ');
  // The line may end in LF, in CRLF or with the stream itself. The carriage return does not count
  // toward the 4096 bytes, or the second case would be refused.
  for (const char* end : {"\n", "\r\n", ""}) {
    const CatalogCsv csv = read(table(longest + end));
    EXPECT_TRUE(csv.refusals.empty()) << csv.refusals.at(0).reason;
    EXPECT_EQ(csv.records.size(), 1u);
  }
  // One more blank makes 4097 bytes. Row C has a right ascension of 25 h and would bring a second
  // refusal if it were read as a row.
  for (const char* end : {"\n", "\r\n", ""}) {
    const CatalogCsv csv =
        read(table("B,,,1,2,0,0,0,0,1\n" + longest + " " + end + "C,,,25,2,0,0,0,0,1\n"));
    ASSERT_EQ(csv.refusals.size(), 1u);  // nothing after the long line is read
    EXPECT_EQ(csv.refusals[0].line, 3);
    EXPECT_EQ(csv.refusals[0].reason,
              "the line is longer than 4096 bytes; the table is not read further");
  }
  EndlessLine endless(-1);
  std::istream in(&endless);
  const CatalogCsv csv = zenv87::read_catalog_csv(in);
  ASSERT_EQ(csv.refusals.size(), 1u);
  // The limit holds for the first line as well, before any header has been recognised.
  EXPECT_EQ(csv.refusals[0].line, 1);
  // The excess shows only at byte 4097, after eight blocks of 512, so a ninth block may be fetched
  // but no more.
  EXPECT_LE(endless.taken, 4096 + 512);
}

}  // namespace
