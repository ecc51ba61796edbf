// Catalog tables as CSV: the rows accepted and refused, the bytes of a catalog file, and the
// shortest numbers that read back exactly.
#include "catalog/catalog_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "console/console.h"

namespace {

using zenv87::CatalogCsv;
using zenv87::CatalogRecord;
using zenv87::kCatalogCsvHeader;

// The reader takes a stream, so the text is wrapped in one and arrives byte for byte as the test
// wrote it, carriage returns and byte order mark included.
CatalogCsv read(const std::string& text) {
  std::istringstream in(text);
  return zenv87::read_catalog_csv(in);
}

std::string table(const std::string& rows) { return std::string(kCatalogCsvHeader) + "\n" + rows; }

TEST(CatalogCsv, BadRowsAreRefusedWithTheirLineAndReason) {
  struct Case {
    const char* row;
    const char* reason;
  };
  // A reason only has to occur somewhere in the message, so an entry may be a fragment. A short
  // row is reported by the first column it lacks: two fields fill name_1 and name_2, so name_3 is
  // named. Right ascension must stay below 24 h, while declination may reach 90 degrees either
  // way. 1e39 fits a double but not the float that holds parallax; 1e400 fits neither.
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
  };
  for (const Case& c : cases) {
    const CatalogCsv csv = read(table("GOOD,,,1,2,3,4,5,6,7\n" + std::string(c.row) + "\n"));
    ASSERT_EQ(csv.refusals.size(), 1u) << c.row;
    EXPECT_EQ(csv.refusals[0].line, 3) << c.row;
    EXPECT_NE(csv.refusals[0].reason.find(c.reason), std::string::npos)
        << c.row << " gave: " << csv.refusals[0].reason;
  }
}

TEST(CatalogCsv, EveryBadRowIsReported) {
  const CatalogCsv csv =
      read(table("A,,,25,0,0,0,0,0,0\nB,,,1,0,0,0,0,0,0\n\nC,,,1,95,0,0,0,0,0\n"));
  ASSERT_EQ(csv.refusals.size(), 2u);
  EXPECT_EQ(csv.refusals[0].line, 2);
  EXPECT_EQ(csv.refusals[1].line, 5);  // the empty line is counted, not read as a row
}

TEST(CatalogCsv, QuotesSignsBlanksAndLineEndsAreRead) {
  // The text starts with a UTF-8 byte order mark and mixes CR LF with plain LF. Inside quotes a
  // comma is data and a doubled quote stands for one. The empty line and the line of blanks make
  // no record, hence two records.
  const CatalogCsv csv =
      read("\xEF\xBB\xBF" + std::string(kCatalogCsvHeader) +
           "\r\n"
           "\" AL,\"\"NA\"\"\" , ALP  GRU ,\"-4714063   \", +0, -90 ,+1.5,-2e1,0.25,-7,+3.5\r\n"
           "\n"
           "   \n"
           "Z,,,23.999999,90,0,0,0,0,0\n");
  // gtest evaluates the streamed text only when the check fails, so refusals[0] is read only if
  // there is one.
  ASSERT_TRUE(csv.refusals.empty()) << csv.refusals[0].reason;
  ASSERT_EQ(csv.records.size(), 2u);
  const CatalogRecord& r = csv.records[0];
  EXPECT_EQ(r.name_1, " AL,\"NA\"");  // quoted: kept as written, 8 characters
  EXPECT_EQ(r.name_2, "ALP  GRU");    // unquoted: blanks around it dropped, inner ones kept
  EXPECT_EQ(r.name_3, "-4714063");    // trailing blanks are padding
  EXPECT_EQ(r.right_ascension, 0.0);
  EXPECT_EQ(r.declination, -90.0);
  EXPECT_EQ(r.pm_right_ascension, 1.5);
  EXPECT_EQ(r.pm_declination, -20.0);
  // 0.25, -7 and 3.5 have exact binary forms, so the floats can be compared with plain equality.
  EXPECT_EQ(r.parallax, 0.25f);
  EXPECT_EQ(r.radial_velocity, -7.0f);
  EXPECT_EQ(r.magnitude, 3.5f);
  EXPECT_EQ(csv.records[1].name_2, "        ");  // an empty name is blank
}

TEST(CatalogCsv, AWrongHeaderOrNoRowsIsRefused) {
  struct Case {
    const char* text;
    long line;
    const char* reason;
  };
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
  // The header is right and the blank line is no row, so the refusal is about the missing rows.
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
  // An empty result means accepted. The limit of 60 characters is what a 68-byte header record
  // leaves after its 8-character count.
  EXPECT_EQ(zenv87::identification_refusal("Bright stars J2000.0"), "");
  EXPECT_EQ(zenv87::identification_refusal(std::string(60, 'x')), "");
  EXPECT_NE(zenv87::identification_refusal(std::string(61, 'x')), "");
  EXPECT_NE(zenv87::identification_refusal("   "), "");
  EXPECT_NE(zenv87::identification_refusal(""), "");
  EXPECT_NE(zenv87::identification_refusal("tab\there"), "");
}

TEST(CatalogCsv, RowsUseTheShortestNumbersThatReadBackExactly) {
  CatalogRecord r;
  r.name_1 = "ALP  AND";
  r.name_2 = "SIRIUS  ";
  // The comma and the quotes force this name into quotes, and quoting also keeps its leading
  // blank, which an unquoted field would lose. The two trailing blanks are padding and are not
  // written.
  r.name_3 = " A,\"B\"  ";
  r.right_ascension = 0.1;
  r.declination = -0.0;
  r.pm_right_ascension = 1.0 / 3.0;
  r.pm_declination = 1e-300;
  // The shortest text has to single out one float, so 0.024 is enough; the same value taken as a
  // double would need more digits.
  r.parallax = 0.024f;
  r.radial_velocity = -12.0f;
  r.magnitude = 2.15f;
  const std::string row = zenv87::catalog_csv_row(r);
  EXPECT_EQ(row,
            "ALP  AND,SIRIUS,\" A,\"\"B\"\"\",0.1,-0,0.3333333333333333,1e-300,0.024,-12,2.15");
  const CatalogCsv csv = read(table(row + "\n"));
  ASSERT_TRUE(csv.refusals.empty()) << csv.refusals[0].reason;
  ASSERT_EQ(csv.records.size(), 1u);
  EXPECT_EQ(zenv87::catalog_csv_row(csv.records[0]), row);
  // -0.0 compares equal to 0.0, so only the sign bit shows that the minus survived the trip.
  EXPECT_TRUE(std::signbit(csv.records[0].declination));
}

TEST(CatalogCsv, ABuiltFileHasTheCatalogLayoutAndTheAlmanacLoadsIt) {
  const CatalogCsv csv = read(table(
      "ALP  CMA,SIRIUS,-16 1591,6.7524729166,-16.716177779,-3.8115,-120.81,0.3751,-7.6,-1.58\n"
      "M31,ANDROMED,NGC 224,0.712,41.27,0,0,0,0,3.44\n"));
  ASSERT_TRUE(csv.refusals.empty());
  const std::string bytes = zenv87::encode_catalog_file("Two objects", csv.records);
  ASSERT_EQ(bytes.size(), 3u * zenv87::kCatalogRecordBytes);
  // The count is right-aligned in 8 characters and the identification is padded to 60: 11 letters
  // and 49 blanks.
  EXPECT_EQ(bytes.substr(0, 68), "       2Two objects" + std::string(49, ' '));
  EXPECT_EQ(bytes.substr(68, 24), "ALP  CMASIRIUS  -16 1591");
  // -1.58 as a little-endian single: 0xBFCA3D71.
  EXPECT_EQ(bytes.substr(2 * 68 - 4, 4), std::string("\x71\x3D\xCA\xBF", 4));

  const std::string path = ::testing::TempDir() + "zenv87_two_objects.CAT";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is opened below. Binary mode keeps the number bytes from being changed as line
  // ends.
  std::ofstream(path, std::ios::binary) << bytes;
  std::istringstream in;
  std::ostringstream out;
  zenv87::Console console(in, out);
  zenv87::Catalog catalog;
  ASSERT_TRUE(zenv87::open_catalog(catalog, console, path, 99));
  EXPECT_EQ(catalog.store.last_number, 2);
  EXPECT_EQ(catalog.names.name_2[0], "SIRIUS  ");
  EXPECT_EQ(catalog.store.declination[1], 41.27);
  EXPECT_EQ(catalog.store.magnitude[0], -1.58f);

  std::string listed;
  // An empty result means success. The listing must equal the table the file was built from, which
  // closes the circle from CSV to binary and back.
  EXPECT_EQ(zenv87::list_catalog_file(path, listed), "");
  EXPECT_EQ(listed, table("ALP  CMA,SIRIUS,-16 1591,6.7524729166,-16.716177779,-3.8115,-120.81,"
                          "0.3751,-7.6,-1.58\n"
                          "M31,ANDROMED,NGC 224,0.712,41.27,0,0,0,0,3.44\n"));
  std::remove(path.c_str());
}

TEST(CatalogCsv, ListingADamagedFileSaysWhatIsWrong) {
  struct Case {
    std::string bytes;
    const char* error;
  };
  const std::string header = "       2Two objects" + std::string(49, ' ');
  // Three 8-character names and 44 zero bytes, which are four doubles and three floats equal to 0,
  // make one valid 68-byte record.
  const std::string record = "A       B       C       " + std::string(44, '\0');
  // Record numbers count the header as record 1, so object 2 is record 3. A record one byte short,
  // 67 of 68, counts as missing.
  const Case cases[] = {
      {"", "has no header record"},
      {"     ABCDescription" + std::string(49, ' '), "has a bad header record"},
      {"       2" + std::string(60, ' '), "has a bad header record: its identification is blank"},
      {header + record, "record 3 (object 2) is missing"},
      {header + record + record.substr(0, 67), "record 3 (object 2) is missing"},
  };
  const std::string path = ::testing::TempDir() + "zenv87_damaged.CAT";
  for (const Case& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    std::string listed;
    const std::string error = zenv87::list_catalog_file(path, listed);
    EXPECT_TRUE(error.starts_with(c.error)) << error;
  }
  std::remove(path.c_str());
  std::string listed;
  EXPECT_EQ(zenv87::list_catalog_file(::testing::TempDir(), listed),
            "cannot be opened as a catalog file");
}

}  // namespace
