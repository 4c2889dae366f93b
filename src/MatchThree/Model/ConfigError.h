#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace MatchThree {

// A rules configuration that cannot be used. The message names the key and the offending value; both
// are also kept apart for callers that report them.
class ConfigError : public std::runtime_error {
 public:
  ConfigError(std::string key, std::string value, const std::string& reason)
      : std::runtime_error(describe(key, value, reason)), key_(std::move(key)), value_(std::move(value)) {}

  const std::string& key() const noexcept { return key_; }
  const std::string& value() const noexcept { return value_; }

 private:
  static std::string describe(const std::string& key, const std::string& value, const std::string& reason) {
    std::string text = "rules configuration";
    if (!key.empty()) text += " key \"" + key + "\"";
    if (!value.empty()) text += " value \"" + value + "\"";
    return text + ": " + reason;
  }

  std::string key_;
  std::string value_;
};

}  // namespace MatchThree
