#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Common/Utils/StringExtensions.h"

namespace Match3::Util {

// Argument checks. Nullable texts are `std::optional<std::string>`; nullable objects are pointers,
// smart pointers or optionals.
class Is {
 public:
  // A 32-bit signed integer, with surrounding white space and a sign allowed.
  static bool Integer(std::string_view value);
  template <NullableText S>
  static bool Integer(const S& value) {
    const std::string* p = string_ext_detail::Get(value);
    return p != nullptr && Integer(std::string_view(*p));
  }

  // A single-precision number: sign, digits with ',' group separators, '.', exponent, or
  // "Infinity", "-Infinity", "NaN" (any case); surrounding white space allowed.
  static bool Float(std::string_view value);
  template <NullableText S>
  static bool Float(const S& value) {
    const std::string* p = string_ext_detail::Get(value);
    return p != nullptr && Float(std::string_view(*p));
  }

  // Empty or white space only.
  static bool Blank(std::string_view text);
  template <NullableText S>
  static bool Blank(const S& text) {
    const std::string* p = string_ext_detail::Get(text);
    return p == nullptr || Blank(std::string_view(*p));
  }
  static bool NotBlank(std::string_view text) { return !Blank(text); }
  template <NullableText S>
  static bool NotBlank(const S& text) {
    return !Blank(text);
  }

  template <class T>
  static bool Null(const T& o) {
    if constexpr (requires { o.has_value(); }) {
      return !o.has_value();
    } else if constexpr (requires { o == nullptr; }) {
      return o == nullptr;
    } else {
      return false;
    }
  }
  template <class T>
  static bool NotNull(const T& o) {
    return !Null(o);
  }

  // A null collection (pointer or optional) or one with no elements.
  template <class C>
  static bool Empty(const C& collection) {
    if constexpr (
        std::is_pointer_v<C> || requires { collection.has_value(); } || requires { collection.get(); }) {
      return Null(collection) || std::size(*collection) == 0;
    } else {
      return std::size(collection) == 0;
    }
  }
  template <class C>
  static bool NotEmpty(const C& collection) {
    return !Empty(collection);
  }

  template <class T>
  static bool Between(const T& value, const T& min, const T& max, bool inclusiveStart = true,
                      bool inclusiveEnd = false) {
    // Ordered comparisons only, so an unordered value (NaN) lies in no range.
    bool aboveMin = inclusiveStart ? (min < value || min == value) : min < value;
    bool belowMax = inclusiveEnd ? (value < max || value == max) : value < max;
    return aboveMin && belowMax;
  }
  template <class T>
  static bool NotBetween(const T& value, const T& min, const T& max, bool inclusiveStart = true,
                         bool inclusiveEnd = false) {
    return !Between(value, min, max, inclusiveStart, inclusiveEnd);
  }
};

}  // namespace Match3::Util
