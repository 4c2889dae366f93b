/*
 * Tells by scanning characters whether text is a 32-bit integer, a float or blank. Both number
 * tests trim the ends first and then need the rest to match completely, so "12 3" and "12x" fail.
 */
#include "Common/Utils/Is.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Common/Utils/StringExtensions.h"

namespace Match3::Util {
namespace {

// The white space number parsing skips around a number.
bool NumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view TrimNumberSpace(std::string_view s) {
  while (!s.empty() && NumberSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && NumberSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

bool Is::Integer(std::string_view value) {
  std::string_view s = TrimNumberSpace(value);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  int64_t magnitude = 0;
  for (char c : s) {
    if (!Digit(c)) return false;
    magnitude = magnitude * 10 + (c - '0');
    // One more than INT32_MAX is let through for -2147483648. Testing after each digit also stops
    // long input before the 64-bit value can overflow.
    if (magnitude > int64_t{INT32_MAX} + 1) return false;
  }
  return negative || magnitude <= INT32_MAX;
}

bool Is::Float(std::string_view value) {
  std::string_view s = TrimNumberSpace(value);
  if (EqualsIgnoreCase(s, "NaN") || EqualsIgnoreCase(s, "Infinity") || EqualsIgnoreCase(s, "-Infinity") ||
      EqualsIgnoreCase(s, "+Infinity"))
    return true;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digits = false;
  // A comma counts only after a digit, and group sizes are not checked: "1,2,,3" passes, ",1" does
  // not.
  while (i < s.size() && (Digit(s[i]) || (s[i] == ',' && digits))) {
    digits |= Digit(s[i]);
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && Digit(s[i])) {
      digits = true;
      ++i;
    }
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "." and "+" fail.
  if (!digits) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // An exponent mark needs a digit, so "1e+" fails; its size is not checked, so "1e999" passes.
    if (i == s.size() || !Digit(s[i])) return false;
    while (i < s.size() && Digit(s[i])) ++i;
  }
  return i == s.size();
}

bool Is::Blank(std::string_view text) { return RemoveWhitespace(text).empty(); }

}  // namespace Match3::Util
