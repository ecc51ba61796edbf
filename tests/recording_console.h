// A console over streams whose records the test reads back: every record written goes to the
// terminal stream and is also kept, in order, as written (code page 437, line control first).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace zenv87 {

// Keeps every record it is given.
class RecordKeeper : public RecordSink {
 public:
  void take(std::string_view record) override { records_.emplace_back(record); }
  const std::vector<std::string>& records() const { return records_; }

 private:
  std::vector<std::string> records_;
};

namespace recording_detail {
// Holds the keeper so that it is built before the console that writes to it.
struct KeeperHolder {
  RecordKeeper keeper;
};
}  // namespace recording_detail

class RecordingConsole : private recording_detail::KeeperHolder, public Console {
 public:
  RecordingConsole(std::istream& in, std::ostream& out) : Console(in, out, &keeper) {}
  RecordingConsole(const RecordingConsole&) = delete;
  RecordingConsole& operator=(const RecordingConsole&) = delete;

  // Every record written so far.
  const std::vector<std::string>& records() const { return keeper.records(); }
};

}  // namespace zenv87
