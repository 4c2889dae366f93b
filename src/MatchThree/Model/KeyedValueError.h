#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace MatchThree {

// An outside text that cannot be used. The message names what the text is, the key and the offending
// value; key and value are also kept apart for callers that report them.
class KeyedValueError : public std::runtime_error {
 public:
  KeyedValueError(const char* subject, std::string key, std::string value, const std::string& reason)
      : std::runtime_error(describe(subject, key, value, reason)),
        key_(std::move(key)),
        value_(std::move(value)) {}

  const std::string& key() const noexcept { return key_; }
  const std::string& value() const noexcept { return value_; }

 private:
  static std::string describe(const char* subject, const std::string& key, const std::string& value,
                              const std::string& reason) {
    std::string text = subject;
    if (!key.empty()) text += " key \"" + key + "\"";
    if (!value.empty()) text += " value \"" + value + "\"";
    return text + ": " + reason;
  }

  std::string key_;
  std::string value_;
};

}  // namespace MatchThree
