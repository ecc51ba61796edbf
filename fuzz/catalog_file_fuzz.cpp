// The catalog loader and its paging on arbitrary file bytes, and on a file rewritten or cut
// short while open. Every object before the first unreadable record is found by its number,
// under its own first name and in the slot of that number; the bounds stay sound; a file that
// does not change reports the end of its data at most once; no lookup repeats a message.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "catalog/catalog.h"
#include "console/console.h"
#include "console/keywords.h"
#include "fuzz_checks.h"

using namespace zenv87;
using zenv87::fuzzing::check;

namespace {

std::string catalog_path() {
  return (std::filesystem::temp_directory_path() /
          ("zenv87_fuzz_catalog_" + std::to_string(::getpid()) + ".cat"))
      .string();
}

void write_file(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Objects the file holds before its first missing or unusable record, within the count.
int readable_objects(std::string_view file, int count) {
  int k = 0;
  CatalogRecord record;
  constexpr std::size_t bytes = kCatalogRecordBytes;
  while (k < count && bytes * static_cast<std::size_t>(k + 2) <= file.size() &&
         decode_catalog_record(file.data() + bytes * static_cast<std::size_t>(k + 1), record)) {
    ++k;
  }
  return k;
}

void check_bounds(const CatalogStore& s) {
  check(s.first_number == 1, "first number is not 1");
  const int filled = s.last_loaded - s.first_loaded + 1;
  check(filled >= 0 && filled <= 200, "more than 200 slots or fewer than none");
  check(s.first_loaded >= 1, "first loaded below 1");
  check(filled == 0 || s.last_loaded <= s.last_number, "a slot beyond the catalog");
}

// The framed texts written since `from` (the line between two rules).
std::multiset<std::string> framed_texts(const std::string& output, std::size_t from) {
  const auto lines = fuzzing::screen_lines(std::string_view(output).substr(from));
  std::multiset<std::string> texts;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    if (lines[i - 1] == std::string(60, '*') && lines[i + 1] == std::string(60, '*')) {
      texts.insert(lines[i]);
    }
  }
  return texts;
}

// Looks up catalog number k and checks that the slot returned holds it.
std::int16_t lookup_number(Catalog& catalog, Console& console, const std::ostringstream& out, int k,
                           std::string& name) {
  const std::size_t before = out.str().size();
  Object found;
  identify_object(catalog, console, pad_text(std::to_string(k), 8), found, name);
  const std::int16_t object = found.number();
  check_bounds(catalog.store);
  const auto texts = framed_texts(out.str(), before);
  for (const std::string& t : texts)
    check(texts.count(t) == 1, "a message repeated in one lookup", t);
  if (object < 0) {
    const int slot = -object;
    const CatalogStore& s = catalog.store;
    check(slot <= s.last_loaded - s.first_loaded + 1, "slot not filled");
    if (k <= s.last_number) {
      check(s.first_loaded + slot - 1 == k, "an object under another number");
      check(name == catalog.names.name_1[static_cast<std::size_t>(slot - 1)], "not its first name");
    } else {
      // Not a number of the catalog (any more): a name that the digits begin.
      check(match_prefix_count(pad_text(std::to_string(k), 8), name) ==
                static_cast<int>(std::to_string(k).size()),
            "a number beyond the catalog found as something else", name);
    }
  }
  return object;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::ByteReader reader(data, size);
  const auto flags = reader.take<std::uint8_t>();
  const auto split = reader.take<std::uint16_t>();
  const std::string_view bytes = reader.rest();
  const std::int16_t catalog_number = (flags & 3) == 0 ? 1 : (flags & 3) == 1 ? 2 : 99;
  const bool changes = (flags & 4) != 0;
  // A changing file starts as the first part and becomes the rest (or is cut short).
  const std::string_view first =
      changes ? bytes.substr(0, std::min<std::size_t>(split, bytes.size())) : bytes;
  const std::string_view later = changes ? bytes.substr(first.size()) : std::string_view{};

  const std::string path = catalog_path();
  write_file(path, first);
  std::istringstream in;
  std::ostringstream out;
  Console console(in, out);
  Catalog catalog;
  const bool opened = open_catalog(catalog, console, path, catalog_number);
  check_bounds(catalog.store);
  const int header_count = first.size() >= 8 ? parse_small_int(first.substr(0, 8)) : 0;
  if (!opened) {
    check(catalog.store.last_loaded == 200 && catalog.store.last_number == 200,
          "a failed open changed the store");
    check(fuzzing::framed_messages(out.str()) == 1, "a failed open without one message");
    fuzzing::check_screen(out.str());
    std::filesystem::remove(path);
    return 0;
  }
  const int count = catalog_number == 1 ? 200 : header_count;
  check(count >= 1, "a header count below 1 accepted");

  std::string name;
  if (!changes) {
    const int readable = readable_objects(first, count);
    check(catalog.store.last_loaded == std::min(readable, 200),
          "the first block is not what was read");
    const int step = std::max(1, readable / 250);
    for (int k = 1; k <= readable;
         k = (k < readable && k + step > readable) ? readable : k + step) {
      const std::int16_t object = lookup_number(catalog, console, out, k, name);
      check(object < 0, "a readable object not found by its number");
      const std::string stored = printable_text(
          first.substr(std::size_t{kCatalogRecordBytes} * static_cast<std::size_t>(k), 8));
      check(name == stored, "found under another name", name);
      // Typed as stored, a name is found, unless it holds the wildcard '?' or '_' (which typed
      // stand for other characters), reads as a number, or holds a lower-case letter (which
      // the matcher folds to upper case once a blank of the name has been skipped).
      if (k % 5 == 1 && count_nonblank(stored) > 0 && parse_small_int(stored) == 0 &&
          stored.find_first_of("?_abcdefghijklmnopqrstuvwxyz") == std::string::npos) {
        Object by_name;
        std::string found;
        identify_object(catalog, console, stored, by_name, found);
        check(by_name.found(), "a readable object not found by its name", stored);
      }
    }
    if (readable < count) {
      // Not found by number (lookup_number checks that only a name beginning with these digits
      // can be found).
      lookup_number(catalog, console, out, readable + 1, name);
      check(catalog.store.last_number == readable, "the catalog does not end where its data does");
    }
    check(fuzzing::framed_messages(out.str()) <= 1, "the end of the data reported twice");
  } else {
    // The file changes under the open catalog: only soundness is asked for.
    if (later.size() < 68) {
      std::filesystem::resize_file(path, later.size() * 97);  // cut short (or grown with zeros)
    } else {
      write_file(path, later);
    }
    for (int k = 1; k <= std::min<int>(catalog.store.last_number, 700); k += 1 + (k / 50)) {
      lookup_number(catalog, console, out, k, name);
    }
    for (int i = 0; i < (flags >> 4); ++i) {
      const std::size_t before = out.str().size();
      load_next_block(catalog, console);
      check_bounds(catalog.store);
      check(fuzzing::framed_messages(out.str().substr(before)) <= 2,
            "more messages than blocks read");
    }
  }
  fuzzing::check_screen(out.str());
  std::filesystem::remove(path);
  return 0;
}
