/*
 * Converts between a catalog's CSV text and its binary file of 68-byte records, in both
 * directions. Going in, each line is split into fields, the fields are checked and stored in a
 * CatalogRecord, and the accepted records are then encoded as a header record followed by data
 * records. Going out, the file's records are read one at a time and written as rows under the same
 * header line. Problems are returned as text, with an empty text meaning success; the CSV reader
 * gathers them with their line numbers, so one pass can report several bad rows.
 */
#include "catalog/catalog_csv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <system_error>

#include "console/keywords.h"
#include "console/text_format.h"

namespace zenv87 {

namespace {

constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kFields = 10;
// Column order matters: read_row takes names from index 0, doubles from 3 and floats from 7, and
// uses the same index to name the column in a refusal.
constexpr std::array<std::string_view, kFields> kFieldNames = {"name_1",
                                                               "name_2",
                                                               "name_3",
                                                               "right_ascension_h",
                                                               "declination_deg",
                                                               "pm_right_ascension_s_per_century",
                                                               "pm_declination_arcsec_per_century",
                                                               "parallax_arcsec",
                                                               "radial_velocity_km_s",
                                                               "magnitude"};

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

bool is_printable_ascii(std::string_view text) {
  // Bytes of 0x80 and above fail the upper test, so text that passes has one byte per character
  // and the width checks may count bytes.
  return std::ranges::all_of(text, [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) <= 0x7E;
  });
}

// A field as it appears in a message: cut to 24 characters, control characters shown as '?'.
std::string shown(std::string_view field) {
  std::string text = printable_text(field.substr(0, 24));
  if (field.size() > 24) text += "...";
  return "'" + text + "'";
}

// Splits one CSV line into its fields (quotes removed). Returns an empty text, or what is wrong
// with the line.
std::string split_fields(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::size_t i = 0;
  // Each pass reads one field and stops at the comma or the end of the line. A comma at the end
  // still opens another field: "a," gives "a" and an empty one, so a missing last value shows up
  // as empty and not as a short row.
  for (;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    std::string field;
    if (i < line.size() && line[i] == '"') {
      ++i;
      for (;;) {
        // A quoted field must close on its own line. On this return `fields` keeps what was split
        // so far, so callers test the returned text first.
        if (i >= line.size()) return "a quoted field has no closing quote";
        if (line[i] == '"') {
          // Two quotes in a row stand for one quote inside the field: "a""b" in quotes reads as
          // a"b. A single quote ends it.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      while (i < line.size() && is_blank(line[i])) ++i;
      if (i < line.size() && line[i] != ',') return "text follows a closing quote";
    } else {
      // Without a closing comma, find gives npos and min turns that into the line's end. Quotes
      // further inside an unquoted field are kept as ordinary characters.
      const std::size_t end = std::min(line.find(',', i), line.size());
      field = trim_blanks(line.substr(i, end - i));
      i = end;
    }
    fields.push_back(std::move(field));
    if (i >= line.size()) return {};
    ++i;  // the comma
  }
}

// Reads a name field into `name` (trailing blanks dropped). Returns why it is refused, if it is.
std::string read_name(std::string_view field_name, std::string_view field, std::string& name) {
  // Leading blanks stay, since they are part of a stored name; a field of blanks alone is accepted
  // as a blank name.
  const std::size_t end = field.find_last_not_of(' ');
  const std::string_view text = end == std::string_view::npos ? "" : field.substr(0, end + 1);
  if (!is_printable_ascii(text)) {
    return std::string(field_name) + " " + shown(text) +
           " holds a character that is not printable ASCII";
  }
  if (text.size() > kNameWidth) {
    return std::string(field_name) + " " + shown(text) + " is longer than 8 characters";
  }
  name = pad_text(text, kNameWidth);
  return {};
}

// Reads a number field (double or float). Returns why it is refused, if it is.
template <typename Number>
std::string read_number(std::string_view field_name, std::string_view field, Number& value) {
  if (field.empty()) return std::string(field_name) + " is missing";
  std::string_view digits = field;
  // from_chars takes no leading plus sign, so one is dropped: "+28.5" is read as 28.5. A plus
  // followed by a minus is left in place, so "+-5" is refused and not read as -5.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The whole field must be used up, so "1.5x" is refused although from_chars reads 1.5 from it. A
  // well-formed number that is too large also ends at the last character and goes on to the range
  // message below.
  if (end != digits.data() + digits.size() || error == std::errc::invalid_argument) {
    return std::string(field_name) + " " + shown(field) + " is not a number";
  }
  if (error == std::errc::result_out_of_range) {
    return std::string(field_name) + " " + shown(field) + " is out of range";
  }
  // from_chars accepts "inf" and "nan" without an error, so they have to be caught here.
  if (!std::isfinite(value)) {
    return std::string(field_name) + " " + shown(field) + " is not a finite number";
  }
  return {};
}

// Reads the fields of one row into `record`. Returns why the row is refused, if it is.
std::string read_row(const std::vector<std::string>& fields, CatalogRecord& record) {
  // This test must precede any indexing of `fields`. The field count is also the index of the
  // first missing column: 9 fields point at kFieldNames[9], "magnitude".
  if (fields.size() < kFields) {
    return std::to_string(fields.size()) + " fields, " + std::to_string(kFields) +
           " expected: " + std::string(kFieldNames[fields.size()]) + " is missing";
  }
  if (fields.size() > kFields) {
    return std::to_string(fields.size()) + " fields, " + std::to_string(kFields) + " expected";
  }
  std::string refusal;
  // The three loops stop at the first refusal, so a row gives one reason, for its leftmost bad
  // field.
  for (std::size_t k = 0; k < 3 && refusal.empty(); ++k) {
    std::string& name = k == 0 ? record.name_1 : k == 1 ? record.name_2 : record.name_3;
    refusal = read_name(kFieldNames[k], fields[k], name);
  }
  double* doubles[] = {&record.right_ascension, &record.declination, &record.pm_right_ascension,
                       &record.pm_declination};
  for (std::size_t k = 0; k < 4 && refusal.empty(); ++k) {
    refusal = read_number(kFieldNames[3 + k], fields[3 + k], *doubles[k]);
  }
  // Parsing straight into float applies the float range: 1e39 is refused here, though it would fit
  // a double.
  float* floats[] = {&record.parallax, &record.radial_velocity, &record.magnitude};
  for (std::size_t k = 0; k < 3 && refusal.empty(); ++k) {
    refusal = read_number(kFieldNames[7 + k], fields[7 + k], *floats[k]);
  }
  if (!refusal.empty()) return refusal;
  // The upper end is excluded, so 24 is refused; for declination both poles are allowed.
  if (!(record.right_ascension >= 0.0 && record.right_ascension < 24.0)) {
    return "right_ascension_h " + shown(fields[3]) + " is outside 0 to 24 h";
  }
  if (!(record.declination >= -90.0 && record.declination <= 90.0)) {
    return "declination_deg " + shown(fields[4]) + " is outside -90 to +90 degrees";
  }
  return {};
}

// Little-endian bytes of a number.
template <typename Bits>
void append_little_endian(std::string& out, Bits bits) {
  // Shifting takes the lowest byte first whatever the machine's own byte order: 1.0f, bits
  // 0x3F800000, is written as 00 00 80 3F.
  for (std::size_t i = 0; i < sizeof bits; ++i) {
    out += static_cast<char>(static_cast<unsigned char>(bits >> (8 * i)));
  }
}

template <typename Number>
std::string shortest_text(Number value) {
  char text[64];
  // Without a precision, to_chars writes the fewest digits that read back to the same value.
  // Keeping the type matters: 0.1f gives 0.1, but widened to double it would give
  // 0.10000000149011612.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// A name as a CSV field: trailing blanks dropped, quoted when it must be.
std::string name_field(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  const std::string_view text = end == std::string_view::npos ? "" : name.substr(0, end + 1);
  // A leading blank needs quotes because split_fields trims unquoted fields; trailing blanks can
  // go because read_name pads them back.
  if (!text.starts_with(' ') && text.find_first_of(",\"") == std::string_view::npos) {
    return std::string(text);
  }
  std::string field = "\"";
  for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

}  // namespace

CatalogCsv read_catalog_csv(std::istream& in) {
  CatalogCsv csv;
  std::string line;
  std::vector<std::string> fields;
  long number = 0;
  bool header_seen = false;
  bool too_many_reported = false;
  while (std::getline(in, line)) {
    // Blank lines count too, so the number in a refusal matches the line in the text.
    ++number;
    if (line.ends_with('\r')) line.pop_back();
    // The mark has to go before the header is compared, or the first column name would not match.
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);  // a UTF-8 mark
    if (trim_blanks(line).empty()) continue;
    if (!header_seen) {
      header_seen = true;
      std::string refusal = split_fields(line, fields);
      std::string header;
      // Comparing the rejoined fields lets the header carry quotes or blanks around its names,
      // while their spelling and order must match exactly.
      for (const std::string& f : fields) header += (header.empty() ? "" : ",") + f;
      if (!refusal.empty() || header != kCatalogCsvHeader) {
        csv.refusals.push_back(
            {number, "the header line must be " + std::string(kCatalogCsvHeader)});
        return csv;
      }
      continue;
    }
    // The limit counts accepted rows; once it is reached, later rows are not parsed and the excess
    // is reported once.
    if (csv.records.size() >= static_cast<std::size_t>(kMaxCatalogRecords)) {
      if (!too_many_reported) {
        csv.refusals.push_back(
            {number, "more than " + std::to_string(kMaxCatalogRecords) + " rows"});
        too_many_reported = true;
      }
      continue;
    }
    CatalogRecord record;
    std::string refusal = split_fields(line, fields);
    if (refusal.empty()) refusal = read_row(fields, record);
    if (!refusal.empty()) {
      // A refused row does not stop the reading, so `records` may be non-empty alongside refusals;
      // both have to be looked at.
      csv.refusals.push_back({number, std::move(refusal)});
      continue;
    }
    csv.records.push_back(std::move(record));
  }
  if (!header_seen) {
    csv.refusals.push_back({1, "the header line must be " + std::string(kCatalogCsvHeader)});
  } else if (csv.records.empty() && csv.refusals.empty()) {
    csv.refusals.push_back({number, "no data rows: a catalog holds at least one object"});
  }
  return csv;
}

std::string identification_refusal(std::string_view identification) {
  // An empty text passes the first two tests and is refused as blank by the last.
  if (identification.size() > kCatalogIdentificationWidth) {
    return "the catalog identification is longer than 60 characters";
  }
  if (!is_printable_ascii(identification)) {
    return "the catalog identification holds a character that is not printable ASCII";
  }
  if (identification.find_first_not_of(' ') == std::string_view::npos) {
    return "the catalog identification is blank";
  }
  return {};
}

std::string encode_catalog_file(std::string_view identification,
                                const std::vector<CatalogRecord>& records) {
  // The count's 8 characters and the identification's 60 fill exactly one 68-byte record, which
  // puts object k at byte offset 68k. The names must already fit 8 characters, as read_name
  // ensures.
  std::string bytes = format_integer(static_cast<long long>(records.size()), 8);
  bytes += pad_text(identification, kCatalogIdentificationWidth);
  bytes.reserve(bytes.size() + records.size() * kCatalogRecordBytes);
  // Field order and sizes are the file format: 24 bytes of names, 32 of doubles and 12 of floats
  // make 68.
  for (const CatalogRecord& r : records) {
    bytes += pad_text(r.name_1, kNameWidth);
    bytes += pad_text(r.name_2, kNameWidth);
    bytes += pad_text(r.name_3, kNameWidth);
    for (double value :
         {r.right_ascension, r.declination, r.pm_right_ascension, r.pm_declination}) {
      append_little_endian(bytes, std::bit_cast<std::uint64_t>(value));
    }
    for (float value : {r.parallax, r.radial_velocity, r.magnitude}) {
      append_little_endian(bytes, std::bit_cast<std::uint32_t>(value));
    }
  }
  return bytes;
}

std::string catalog_csv_row(const CatalogRecord& r) {
  return name_field(r.name_1) + "," + name_field(r.name_2) + "," + name_field(r.name_3) + "," +
         shortest_text(r.right_ascension) + "," + shortest_text(r.declination) + "," +
         shortest_text(r.pm_right_ascension) + "," + shortest_text(r.pm_declination) + "," +
         shortest_text(r.parallax) + "," + shortest_text(r.radial_velocity) + "," +
         shortest_text(r.magnitude);
}

std::string list_catalog_file(const std::string& path, std::string& csv) {
  CatalogFile file;
  if (!file.open(path)) return "cannot be opened as a catalog file";
  const CatalogHeader header = read_catalog_header(file);
  switch (header.fault) {
    case CatalogHeaderFault::none: break;
    case CatalogHeaderFault::missing: return "has no header record";
    case CatalogHeaderFault::bad_count:
      return "has a bad header record: its record count is not 1 to 32767";
    case CatalogHeaderFault::blank_identification:
      return "has a bad header record: its identification is blank";
  }
  const std::int16_t count = header.count;
  // `csv` is left alone until the header has passed. If a record fails later, it holds the rows
  // before that record, so use it only when the returned text is empty.
  csv.assign(kCatalogCsvHeader);
  csv += '\n';
  // The counter is wider than the count: with 32767 objects it reaches 32768 before the loop ends,
  // and k + 1 skips the header record.
  for (std::int32_t k = 1; k <= count; ++k) {
    CatalogRecord record;
    if (!read_catalog_record(file, k + 1, record)) {
      return "record " + std::to_string(k + 1) + " (object " + std::to_string(k) +
             ") is missing or holds a number that is not finite";
    }
    csv += catalog_csv_row(record);
    csv += '\n';
  }
  return {};
}

}  // namespace zenv87
