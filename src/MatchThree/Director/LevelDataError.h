#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace MatchThree {

// A level text that cannot be loaded. The message names the key (a path into the text, such as
// "element[3][2][4]") and the offending value; both are also kept apart for callers that report them.
class LevelDataError : public std::runtime_error {
 public:
  LevelDataError(std::string key, std::string value, const std::string& reason)
      : std::runtime_error(describe(key, value, reason)), key_(std::move(key)), value_(std::move(value)) {}

  const std::string& key() const noexcept { return key_; }
  const std::string& value() const noexcept { return value_; }

 private:
  static std::string describe(const std::string& key, const std::string& value, const std::string& reason) {
    std::string text = "level text";
    if (!key.empty()) text += " key \"" + key + "\"";
    if (!value.empty()) text += " value \"" + value + "\"";
    return text + ": " + reason;
  }

  std::string key_;
  std::string value_;
};

}  // namespace MatchThree
