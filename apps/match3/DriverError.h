#pragma once

#include <stdexcept>
#include <string>

namespace match3app {

// Bad input to the driver: one line that names the file (or the command line), the key and the value.
// The program prints it and exits with code 2.
class DriverError : public std::runtime_error {
 public:
  DriverError(const std::string& where, const std::string& detail)
      : std::runtime_error(oneLine(where + ": " + detail)) {}

  // The text with every line break and other control character as a space, trailing spaces dropped.
  static std::string oneLine(std::string text) {
    for (char& c : text) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
};

// The text `key "K" value "V": reason` of the driver's own errors, in the form the engine's errors use.
std::string keyedReason(const std::string& key, const std::string& value, const std::string& reason);

}  // namespace match3app
