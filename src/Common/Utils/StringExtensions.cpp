/*
 * Splits, strips and compares UTF-8 text held in byte strings. Splitting and stripping walk the
 * text with StepAt, which advances by at least one byte, so malformed input cannot stall them. The
 * comparisons work on raw bytes.
 */
#include "Common/Utils/StringExtensions.h"

#include <cstdint>

namespace {

// Length in bytes and UTF-16 units of the UTF-8 sequence at `i`; a stray byte counts as one unit.
struct Step {
  size_t bytes;
  int units;
};

Step StepAt(std::string_view s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  size_t need = c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  // A sequence cut off by the end of the text is taken one byte at a time.
  if (need == 1 || i + need > s.size()) return {1, 1};
  for (size_t k = 1; k < need; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return {1, 1};
  return {need, need == 4 ? 2 : 1};
}

// Decodes the code point at `i`, or -1 for a stray byte.
int32_t CodePointAt(std::string_view s, size_t i, size_t bytes) {
  auto c = static_cast<unsigned char>(s[i]);
  if (bytes == 1) return c < 0x80 ? c : -1;
  // Masks off the length bits of the lead byte: for E3 80 80 the mask is 0x0F, leaving 3, and the
  // two shifts below give 0x3000.
  int32_t cp = c & (0xFF >> (bytes + 1));
  for (size_t k = 1; k < bytes; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

bool IsWhiteSpace(int32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

}  // namespace

std::vector<std::string> SplitBy(std::string_view str, int chunkLength) {
  std::vector<std::string> chunks;
  SplitBy(str, chunkLength, chunks);
  return chunks;
}

void SplitBy(std::string_view str, int chunkLength, std::vector<std::string>& chunks) {
  if (str.empty()) throw ArgumentError("String is empty.", "str");
  if (chunkLength < 1) throw ArgumentError("Chunk length must be at least 1.", "chunkLength");
  // Cleared after the checks, so a rejected call leaves the caller's list as it was.
  chunks.clear();
  size_t start = 0;
  size_t i = 0;
  int units = 0;
  while (i < str.size()) {
    Step step = StepAt(str, i);
    i += step.bytes;
    units += step.units;
    // At least, not equal: with a chunk length of 1, a four-byte character brings two units at
    // once.
    if (units >= chunkLength) {
      chunks.emplace_back(str.substr(start, i - start));
      start = i;
      units = 0;
    }
  }
  if (start < str.size()) chunks.emplace_back(str.substr(start));
}

std::string RemoveWhitespace(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  for (size_t i = 0; i < str.size();) {
    Step step = StepAt(str, i);
    if (!IsWhiteSpace(CodePointAt(str, i, step.bytes))) out.append(str.substr(i, step.bytes));
    i += step.bytes;
  }
  return out;
}

bool Equals_Fast(std::string_view str, std::string_view other) { return str == other; }

bool StartsWith_Fast(std::string_view str, std::string_view search) {
  return str.size() >= search.size() && str.compare(0, search.size(), search) == 0;
}

bool EndsWith_Fast(std::string_view str, std::string_view search) {
  // The size test comes first because the subtraction would wrap for a longer search text.
  return str.size() >= search.size() && str.compare(str.size() - search.size(), search.size(), search) == 0;
}
