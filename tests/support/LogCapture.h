#pragma once

#include <string>
#include <vector>

#include "platform/host/HostLog.h"

namespace testsupport {

// Records every host log entry while it lives, and restores the previous sink afterwards.
class LogCapture {
 public:
  struct Entry {
    host::LogType type;
    std::string text;
    bool operator==(const Entry&) const = default;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<std::string> texts() const;
  bool contains(const std::string& fragment) const;
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  host::LogSink previous_;
};

}  // namespace testsupport
