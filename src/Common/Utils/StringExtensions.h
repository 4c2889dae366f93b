#pragma once

#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// An argument rejected by a check; carries the parameter's name.
class ArgumentError : public std::invalid_argument {
 public:
  ArgumentError(const std::string& message, std::string paramName)
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

// A required argument that was null.
class ArgumentNullError : public ArgumentError {
 public:
  explicit ArgumentNullError(std::string paramName)
      : ArgumentError("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

// A nullable text argument: `std::optional<std::string>` or `std::nullopt`.
template <class S>
concept NullableText = std::same_as<std::remove_cvref_t<S>, std::optional<std::string>> ||
    std::same_as<std::remove_cvref_t<S>, std::nullopt_t>;

namespace string_ext_detail {
inline const std::string* Get(const std::optional<std::string>& s) { return s ? &*s : nullptr; }
inline const std::string* Get(std::nullopt_t) { return nullptr; }
}  // namespace string_ext_detail

// Pieces of `chunkLength` characters (UTF-16 code units) from the start; the last holds the rest.
// A character outside the basic plane is never cut: a piece that would end inside it keeps it whole.
std::vector<std::string> SplitBy(std::string_view str, int chunkLength);
void SplitBy(std::string_view str, int chunkLength, std::vector<std::string>& chunks);

// The text without any Unicode white-space character.
std::string RemoveWhitespace(std::string_view str);

// Ordinal comparisons. A null `other` is unequal; a null `search` fails with ArgumentNullError.
bool Equals_Fast(std::string_view str, std::string_view other);
bool StartsWith_Fast(std::string_view str, std::string_view search);
bool EndsWith_Fast(std::string_view str, std::string_view search);

template <NullableText S>
bool Equals_Fast(std::string_view str, const S& other) {
  const std::string* p = string_ext_detail::Get(other);
  return p != nullptr && Equals_Fast(str, std::string_view(*p));
}
template <NullableText S>
bool StartsWith_Fast(std::string_view str, const S& search) {
  const std::string* p = string_ext_detail::Get(search);
  if (p == nullptr) throw ArgumentNullError("search");
  return StartsWith_Fast(str, std::string_view(*p));
}
template <NullableText S>
bool EndsWith_Fast(std::string_view str, const S& search) {
  const std::string* p = string_ext_detail::Get(search);
  if (p == nullptr) throw ArgumentNullError("search");
  return EndsWith_Fast(str, std::string_view(*p));
}
