/*
 * Diverts host logging into a list that a test can search.
 */
#include "support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() {
  // The sink being replaced is kept for the destructor, so nested captures must end in reverse
  // order of creation.
  previous_ = host::SetLogSink(
      [this](host::LogType type, std::string_view text) { entries_.push_back({type, std::string(text)}); });
}

LogCapture::~LogCapture() { host::SetLogSink(previous_); }

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.text);
  return out;
}

bool LogCapture::contains(const std::string& fragment) const {
  for (const auto& e : entries_)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace testsupport
