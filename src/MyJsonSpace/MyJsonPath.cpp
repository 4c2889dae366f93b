// Path queries: plain, quoted and bracketed keys on objects, bracketed indices on arrays.
#include <cstdint>
#include <limits>

#include "MyJsonSpace/MyJson.h"

namespace MyJsonSpace {

namespace {

constexpr std::size_t npos = std::string_view::npos;

[[noreturn]] void Malformed(std::string_view path, const char* why) {
  throw std::invalid_argument("MyJson: path \"" + std::string(path) + "\": " + why);
}

bool IsPad(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// A decimal integer with optional white space around it and an optional sign; saturates.
bool ParseIndex(std::string_view t, int64_t& out) {
  std::size_t b = 0, e = t.size();
  while (b < e && IsPad(t[b])) ++b;
  while (e > b && IsPad(t[e - 1])) --e;
  bool negative = false;
  if (b < e && (t[b] == '+' || t[b] == '-')) {
    negative = t[b] == '-';
    ++b;
  }
  // Blank text or a lone sign is not an index.
  if (b == e) return false;
  int64_t v = 0;
  for (std::size_t i = b; i < e; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    // Once another digit could overflow, further digits are still validated but no longer added.
    // The value is then inexact, yet far too large to match an element.
    if (v < std::numeric_limits<int64_t>::max() / 10) v = v * 10 + (t[i] - '0');
  }
  out = negative ? -v : v;
  return true;
}

}  // namespace

// Takes one key off the front of `path`. For ".a[0]" the dot is skipped, the key is "a" and "[0]"
// is left for the next node.
MyJson::IJsonNode* MyJson::JsonNode_Object::QueryStep(std::string_view& path) {
  const std::size_t n = path.size();
  std::size_t i = 0;
  while (i < n && (path[i] == '.' || path[i] == ' ')) ++i;
  std::string_view key;
  std::size_t rest;
  if (i < n && path[i] == '"') {
    // The key runs to the next quote, with no escapes, so it may contain dots and brackets: "a.b"
    // in quotes is one key.
    const std::size_t close = path.find('"', i + 1);
    if (close == npos) Malformed(path, "unclosed quoted key");
    key = path.substr(i + 1, close - i - 1);
    rest = close + 1;
  } else if (i < n && path[i] == '[') {
    // Brackets may nest: the innermost part (quoted or plain) is the key; each bracket then closes.
    std::size_t j = i;
    std::size_t depth = 0;
    while (j < n && path[j] == '[') {
      ++depth;
      ++j;
    }
    if (j < n && path[j] == '"') {
      const std::size_t close = path.find('"', j + 1);
      if (close == npos) Malformed(path, "unclosed quoted key");
      key = path.substr(j + 1, close - j - 1);
      j = close + 1;
    } else {
      const std::size_t close = path.find(']', j);
      if (close == npos) Malformed(path, "unclosed bracket");
      key = path.substr(j, close - j);
      // Stops on the bracket, not after it, so that the closing loop below counts it as the first
      // of `depth`.
      j = close;
    }
    // Each round searches forward, so text between the closing brackets is skipped.
    for (std::size_t k = 0; k < depth; ++k) {
      const std::size_t close = path.find(']', j);
      if (close == npos) Malformed(path, "unclosed bracket");
      j = close + 1;
    }
    rest = j;
  } else {
    // Only a dot or an opening bracket ends a plain key; inner and trailing spaces belong to it.
    std::size_t end = path.find_first_of(".[", i);
    if (end == npos) end = n;
    key = path.substr(i, end - i);
    rest = end;
  }
  IJsonNode* next = dict_.find(key);
  path.remove_prefix(rest);
  return next;
}

MyJson::IJsonNode* MyJson::JsonNode_Array::QueryStep(std::string_view& path) {
  const std::size_t n = path.size();
  // Text before the first bracket is ignored, so "x[1]" selects the same element as "[1]".
  std::size_t j = path.find('[');
  if (j == npos) return nullptr;
  std::size_t depth = 0;
  while (j < n && path[j] == '[') {
    ++depth;
    ++j;
  }
  std::size_t close = path.find(']', j);
  // An unclosed bracket yields null here, whereas an object step throws; only a non-integer index
  // throws for an array.
  if (close == npos) return nullptr;
  int64_t index = 0;
  if (!ParseIndex(path.substr(j, close - j), index)) Malformed(path, "index is not an integer");
  j = close + 1;
  // Starts at 1 because the innermost bracket is already closed. "[[2]].a" reads index 2, passes
  // the second bracket and leaves ".a".
  for (std::size_t k = 1; k < depth; ++k) {
    close = path.find(']', j);
    if (close == npos) return nullptr;
    j = close + 1;
  }
  // The sign is tested before the unsigned cast; negative indices do not count from the end.
  if (index < 0 || static_cast<uint64_t>(index) >= list_.size()) return nullptr;
  path.remove_prefix(j);
  return list_[static_cast<std::size_t>(index)].get();
}

}  // namespace MyJsonSpace
