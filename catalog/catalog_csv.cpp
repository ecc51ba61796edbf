#include "catalog/catalog_csv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "console/keywords.h"
#include "console/text_format.h"
#include "ephemeris/ephemeris_tables.h"
#include "math/astronomical_constants.h"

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

enum class LineRead { line, end, too_long };

// Reads the next line into `line` (without its line feed and a carriage return before it),
// taking at most kMaxCsvLineBytes + 1 bytes of a longer one.
LineRead read_line(std::istream& in, std::string& line) {
  // Room for the bound, a carriage return and the terminating zero that getline writes.
  std::array<char, kMaxCsvLineBytes + 2> buffer;
  in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  std::streamsize stored = in.gcount();
  if (in.bad()) return LineRead::end;  // a read error, for the caller to report
  if (in.eof()) {
    if (stored == 0) return LineRead::end;
  } else if (in.fail()) {
    return LineRead::too_long;  // the buffer filled up before the line feed
  } else {
    --stored;  // the line feed
  }
  line.assign(buffer.data(), static_cast<std::size_t>(stored));
  if (line.ends_with('\r')) line.pop_back();
  return line.size() > kMaxCsvLineBytes ? LineRead::too_long : LineRead::line;
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int hex_value(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

// Reads the quoted field that begins after the opening quote at line[i - 1] into `field` (a
// doubled quote is one quote), and the blanks after its closing quote; `i` is left at what
// follows them. Returns an empty text, or what is wrong with the field.
std::string read_quoted_field(std::string_view line, std::size_t& i, std::string& field) {
  for (;;) {
    if (i >= line.size()) return "a quoted field has no closing quote";
    if (line[i] != '"') {
      field += line[i++];
    } else if (i + 1 < line.size() && line[i + 1] == '"') {
      field += '"';
      i += 2;
    } else {
      ++i;
      break;
    }
  }
  while (i < line.size() && is_blank(line[i])) ++i;
  if (i < line.size() && line[i] != ',') return "text follows a closing quote";
  return {};
}

// Splits one CSV line into its fields (quotes removed). Returns an empty text, or what is wrong
// with the line.
std::string split_fields(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && is_blank(line[i])) ++i;
    std::string field;
    if (i < line.size() && line[i] == '"') {
      ++i;
      if (std::string wrong = read_quoted_field(line, i, field); !wrong.empty()) return wrong;
    } else {
      const std::size_t end = std::min(line.find(',', i), line.size());
      field = trim_blanks(line.substr(i, end - i));
      i = end;
    }
    fields.push_back(std::move(field));
    if (i >= line.size()) return {};
    ++i;  // the comma
  }
}

// Reads a name field into `name` (escapes undone, trailing blanks dropped). Returns why it is
// refused, if it is.
std::string read_name(std::string_view field_name, std::string_view field, std::string& name) {
  if (!is_printable_ascii(field)) {
    return std::string(field_name) + " " + shown(field) +
           " holds a character that is not printable ASCII (write such a byte as \\xNN)";
  }
  const std::string bytes = unescaped_text(field);
  const std::size_t end = bytes.find_last_not_of(' ');
  const std::string_view text =
      end == std::string::npos ? std::string_view{} : std::string_view(bytes).substr(0, end + 1);
  if (text.size() > kNameWidth) {
    return std::string(field_name) + " " + shown(field) + " is longer than 8 characters";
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

// The longest time over which a catalog place is carried: from J2000.0 back to the first date
// of the ephemeris, days.
constexpr double kLongestPropagation = kJ2000 - ephemeris_span.first_date;

// Why the motions or the parallax of a row that has been read cannot give a finite, meaningful
// place over the span, if they cannot (the limits in the header; the same operations as the
// star's vectors).
std::string motion_refusal(const std::vector<std::string>& fields, const CatalogRecord& r) {
  const double cos_declination = std::cos(3600.0 * r.declination / kArcsecondsPerRadian);
  if (!(std::fabs(15.0 * r.pm_right_ascension * cos_declination) <= kMaxSkyMotion)) {
    return "pm_right_ascension_s_per_century " + shown(fields[5]) +
           " is more than 100000 arcseconds per century on the sky (15 times it times cos dec)";
  }
  if (!(std::fabs(r.pm_declination) <= kMaxSkyMotion)) {
    return "pm_declination_arcsec_per_century " + shown(fields[6]) +
           " is more than 100000 arcseconds per century";
  }
  const double parallax = r.parallax > 0.0f ? double{r.parallax} : 1e-7;
  const double distance = kArcsecondsPerRadian / parallax;  // AU
  if (!(distance >= kClosestApproach)) {
    return "parallax_arcsec " + shown(fields[7]) +
           " puts the object nearer than 100 AU to the Sun (at most 2062.648 arcseconds)";
  }
  const double radial_travel =
      std::fabs(kSecondsPerDay * double{r.radial_velocity} / kKilometresPerAu) *
      kLongestPropagation;
  if (!(distance - radial_travel >= kClosestApproach)) {
    return "radial_velocity_km_s " + shown(fields[8]) +
           " brings the object nearer than 100 AU to the Sun between J2000.0 and the "
           "almanac's dates";
  }
  return {};
}

// Reads the fields of one row into `record`. Returns why the row is refused, if it is.
std::string read_row(const std::vector<std::string>& fields, CatalogRecord& record) {
  if (fields.size() < kFields) {
    return std::to_string(fields.size()) + " fields, " + std::to_string(kFields) +
           " expected: " + std::string(kFieldNames[fields.size()]) + " is missing";
  }
  if (fields.size() > kFields) {
    return std::to_string(fields.size()) + " fields, " + std::to_string(kFields) + " expected";
  }
  std::string refusal;
  for (std::size_t k = 0; k < 3 && refusal.empty(); ++k) {
    std::string& name = k == 0 ? record.name_1 : k == 1 ? record.name_2 : record.name_3;
    refusal = read_name(kFieldNames[k], fields[k], name);
  }
  double* doubles[] = {&record.right_ascension, &record.declination, &record.pm_right_ascension,
                       &record.pm_declination};
  for (std::size_t k = 0; k < 4 && refusal.empty(); ++k) {
    refusal = read_number(kFieldNames[3 + k], fields[3 + k], *doubles[k]);
  }
  float* floats[] = {&record.parallax, &record.radial_velocity, &record.magnitude};
  for (std::size_t k = 0; k < 3 && refusal.empty(); ++k) {
    refusal = read_number(kFieldNames[7 + k], fields[7 + k], *floats[k]);
  }
  if (!refusal.empty()) return refusal;
  if (!(record.right_ascension >= 0.0 && record.right_ascension < 24.0)) {
    return "right_ascension_h " + shown(fields[3]) + " is outside 0 to 24 h";
  }
  if (!(record.declination >= -90.0 && record.declination <= 90.0)) {
    return "declination_deg " + shown(fields[4]) + " is outside -90 to +90 degrees";
  }
  return motion_refusal(fields, record);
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

// A name as a CSV field: trailing blanks dropped, escaped, quoted when it must be.
std::string name_field(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  std::string text =
      escaped_text(end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1));
  if (!text.starts_with(' ') && text.find_first_of(",\"") == std::string::npos) return text;
  std::string field = "\"";
  for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

// Reads the identification comment's text into `identification`. Returns why it is refused,
// if it is.
std::string read_identification(std::string_view text, std::optional<std::string>& identification) {
  if (identification) return "a second identification comment";
  if (!is_printable_ascii(text)) {
    return "the identification holds a character that is not printable ASCII (write such a "
           "byte as \\xNN)";
  }
  std::string bytes = unescaped_text(text);
  if (bytes.size() > kCatalogIdentificationWidth) {
    const std::size_t end = bytes.find_last_not_of(' ');
    if (end != std::string::npos && end >= kCatalogIdentificationWidth) {
      return "the identification is longer than 60 characters";
    }
    bytes.resize(kCatalogIdentificationWidth);  // trailing blanks are padding
  }
  if (bytes.find_first_not_of(' ') == std::string::npos) return "the identification is blank";
  identification = std::move(bytes);
  return {};
}

}  // namespace

namespace {

// A comment line before the header: the identification comment as written (its blank after the
// colon taken as optional) read into csv.identification; any other comment is passed over.
void read_comment(std::string_view line, long number, CatalogCsv& csv) {
  const std::string_view key = kIdentificationComment.substr(0, kIdentificationComment.size() - 1);
  if (!line.starts_with(key)) return;
  std::string_view text = line.substr(key.size());
  if (text.starts_with(' ')) text.remove_prefix(1);
  std::string refusal = read_identification(text, csv.identification);
  if (!refusal.empty()) csv.refusals.push_back({number, std::move(refusal)});
}

// Whether `line` is the header line (its fields, quotes removed, are those of the header).
bool is_header(std::string_view line, std::vector<std::string>& fields) {
  const std::string refusal = split_fields(line, fields);
  std::string header;
  for (const std::string& f : fields) header += (header.empty() ? "" : ",") + f;
  return refusal.empty() && header == kCatalogCsvHeader;
}

// A data row: its record, or its refusal, added to `csv`.
void read_data_row(std::string_view line, long number, std::vector<std::string>& fields,
                   CatalogCsv& csv) {
  CatalogRecord record;
  std::string refusal = split_fields(line, fields);
  if (refusal.empty()) refusal = read_row(fields, record);
  if (!refusal.empty()) {
    csv.refusals.push_back({number, std::move(refusal)});
    return;
  }
  csv.records.push_back(std::move(record));
}

}  // namespace

CatalogCsv read_catalog_csv(std::istream& in) {
  CatalogCsv csv;
  std::string line;
  std::vector<std::string> fields;
  long number = 0;
  bool header_seen = false;
  for (;;) {
    const LineRead read = read_line(in, line);
    if (read == LineRead::end) break;
    ++number;
    if (read == LineRead::too_long) {
      csv.refusals.push_back({number, "the line is longer than " +
                                          std::to_string(kMaxCsvLineBytes) +
                                          " bytes; the table is not read further"});
      return csv;
    }
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);  // a UTF-8 mark
    if (trim_blanks(line).empty()) continue;
    if (!header_seen && line.starts_with('#')) {
      read_comment(line, number, csv);
      continue;
    }
    if (!header_seen) {
      header_seen = true;
      if (!is_header(line, fields)) {
        csv.refusals.push_back(
            {number, "the header line must be " + std::string(kCatalogCsvHeader)});
        return csv;
      }
      continue;
    }
    if (csv.records.size() >= static_cast<std::size_t>(kMaxCatalogRecords)) {
      csv.refusals.push_back({number, "more than " + std::to_string(kMaxCatalogRecords) + " rows"});
      return csv;
    }
    read_data_row(line, number, fields, csv);
  }
  if (!header_seen) {
    csv.refusals.push_back(
        {number + 1, "the header line must be " + std::string(kCatalogCsvHeader)});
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

std::string escaped_text(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      text += "\\\\";
    } else if (byte >= 0x20 && byte <= 0x7E) {
      text += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      text += escape;
    }
  }
  return text;
}

std::string unescaped_text(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      bytes += '\\';
      ++i;
    } else if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' &&
               is_hex_digit(text[i + 2]) && is_hex_digit(text[i + 3])) {
      bytes += static_cast<char>(hex_value(text[i + 2]) * 16 + hex_value(text[i + 3]));
      i += 3;
    } else {
      bytes += text[i];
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
  const std::size_t end = header.identification.find_last_not_of(' ');
  csv.assign(kIdentificationComment);
  csv += escaped_text(std::string_view(header.identification).substr(0, end + 1));
  csv += '\n';
  csv += kCatalogCsvHeader;
  csv += '\n';
  for (std::int32_t k = 1; k <= count; ++k) {
    char bytes[kCatalogRecordBytes];
    CatalogRecord record;
    if (!file.read_record(k + 1, bytes) || !decode_catalog_record(bytes, record)) {
      return "record " + std::to_string(k + 1) + " (object " + std::to_string(k) +
             ") is missing or holds a number that is not finite";
    }
    // The names as stored, control bytes included.
    record.name_1.assign(bytes, kNameWidth);
    record.name_2.assign(bytes + kNameWidth, kNameWidth);
    record.name_3.assign(bytes + 2 * kNameWidth, kNameWidth);
    csv += catalog_csv_row(record);
    csv += '\n';
  }
  return {};
}

}  // namespace zenv87
