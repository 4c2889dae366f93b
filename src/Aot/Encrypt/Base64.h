#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace velmora::game::aot {

// Text that is not Base64 by the reading rules below.
class Base64FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Standard Base64 (letters, digits, "+" and "/", "=" padding, no line breaks).
class Base64 {
 public:
  static std::string Encode(std::string_view bytes);

  // Reading rules: space, tab, carriage return and line feed are ignored anywhere; what remains must be a
  // multiple of 4 characters of the alphabet, with at most two "=" and those only at the very end. Unused
  // low bits of the last character are not checked. Fails with Base64FormatError.
  static std::string Decode(std::string_view text);
};

}  // namespace velmora::game::aot
