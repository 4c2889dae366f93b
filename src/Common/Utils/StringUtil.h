#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Match3::Util {

// A composite format text the formatter rejects (stray brace, bad index, unknown specifier).
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace format_detail {

// Appends one value's text form. The format string is what follows the colon of a format item (may be empty).
void AppendSigned(std::string& out, int64_t value, int bits, std::string_view spec);
void AppendUnsigned(std::string& out, uint64_t value, int bits, std::string_view spec);
void AppendFloating(std::string& out, double value, bool single, std::string_view spec);
void AppendBool(std::string& out, bool value);
inline void AppendText(std::string& out, std::string_view text) { out.append(text); }

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T, class D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};

template <class T>
void AppendValue(std::string& out, const T& value, std::string_view spec) {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<V, bool>) {
    AppendBool(out, value);
  } else if constexpr (std::is_same_v<V, char>) {
    out.push_back(value);
  } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
    // A null argument has the empty text form.
  } else if constexpr (std::is_enum_v<V>) {
    AppendValue(out, static_cast<std::underlying_type_t<V>>(value), spec);
  } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
    AppendSigned(out, static_cast<int64_t>(value), static_cast<int>(sizeof(V) * 8), spec);
  } else if constexpr (std::is_integral_v<V>) {
    AppendUnsigned(out, static_cast<uint64_t>(value), static_cast<int>(sizeof(V) * 8), spec);
  } else if constexpr (std::is_floating_point_v<V>) {
    AppendFloating(out, static_cast<double>(value), std::is_same_v<V, float>, spec);
  } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
    if (value != nullptr) AppendText(out, value);
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    AppendText(out, std::string_view(value));
  } else if constexpr (IsOptional<V>::value) {
    if (value.has_value()) AppendValue(out, *value, spec);
  } else if constexpr (std::is_pointer_v<V> || IsSmartPointer<V>::value) {
    if (value != nullptr) AppendValue(out, *value, spec);
  } else if constexpr (requires {
                         { value.ToString() } -> std::convertible_to<std::string_view>;
                       }) {
    AppendText(out, value.ToString());
  } else if constexpr (requires {
                         { ToString(value) } -> std::convertible_to<std::string_view>;
                       }) {
    AppendText(out, ToString(value));
  } else {
    static_assert(
        requires(std::ostream & os) { os << value; }, "argument has no text form");
    std::ostringstream os;
    os << value;
    out.append(os.str());
  }
}

// One argument of a composite format, type-erased without copying the value.
struct Arg {
  const void* value;
  void (*append)(std::string& out, const void* value, std::string_view spec);
};

template <class T>
Arg MakeArg(const T& value) {
  return Arg{&value, [](std::string& out, const void* v, std::string_view spec) {
               AppendValue(out, *static_cast<const T*>(v), spec);
             }};
}

// Appends the composite format with its items replaced; throws FormatError on a malformed format.
void AppendComposite(std::string& out, std::string_view format, const Arg* args, size_t count);

// Formats into the calling thread's reusable builder and returns a copy. A format run from inside another
// (an argument whose text form formats) gets a builder of its own.
std::string FormatCached(std::string_view format, const Arg* args, size_t count);

}  // namespace format_detail

class StringUtil {
 public:
  static constexpr int StringBuilderCapacity = 1024;

  // Composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for literal braces.
  // Numbers use invariant-culture forms. A null format fails with "Format is invalid.".
  template <class... A>
  static std::string Format(const char* format, const A&... args) {
    if (format == nullptr) throw std::runtime_error("Format is invalid.");
    return Run(std::string_view(format), args...);
  }
  template <class... A>
  static std::string Format(const std::string& format, const A&... args) {
    return Run(std::string_view(format), args...);
  }
  template <class... A>
  static std::string Format(std::string_view format, const A&... args) {
    return Run(format, args...);
  }
  template <class... A>
  static std::string Format(const std::optional<std::string>& format, const A&... args) {
    if (!format.has_value()) throw std::runtime_error("Format is invalid.");
    return Run(std::string_view(*format), args...);
  }

 private:
  template <class... A>
  static std::string Run(std::string_view format, const A&... args) {
    static_assert(sizeof...(A) >= 1 && sizeof...(A) <= 6, "Format takes one to six arguments");
    const format_detail::Arg list[] = {format_detail::MakeArg(args)...};
    return format_detail::FormatCached(format, list, sizeof...(A));
  }
};

}  // namespace Match3::Util
