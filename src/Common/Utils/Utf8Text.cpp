/*
 * Splits bytes into well-formed UTF-8 sequences and broken stretches. One scanner classifies what
 * starts at an offset, and the sign of its result drives both public functions: one copies or
 * replaces, the other stops at the first break.
 */
#include "Common/Utils/Utf8Text.h"

#include <cstdint>

namespace Match3::Util {

namespace {

// Length of the well-formed sequence at `i`, or the length of its maximal invalid prefix negated.
int SequenceAt(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b0 = byte(i);
  if (b0 < 0x80) return 1;
  int need;
  // The second byte's range narrows after some lead bytes, to shut out overlong forms (E0, F0),
  // surrogates (ED) and values above U+10FFFF (F4).
  uint8_t lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return -1;
  }
  for (int k = 1; k <= need; ++k) {
    // For E2 82 41 the check fails at k = 2 and gives -2, so E2 82 is skipped as one unit and 41
    // is scanned afresh.
    if (i + k >= s.size()) return -k;
    const uint8_t b = byte(i + k);
    if (k == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) return -k;
  }
  return need + 1;
}

}  // namespace

std::string DecodeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const int n = SequenceAt(bytes, i);
    if (n > 0) {
      out.append(bytes.substr(i, static_cast<size_t>(n)));
      i += static_cast<size_t>(n);
    } else {
      out.append("\xEF\xBF\xBD");
      // The scanner never returns 0, so each pass moves forward and the loop ends.
      i += static_cast<size_t>(-n);
    }
  }
  return out;
}

size_t FindIllFormedUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const int n = SequenceAt(bytes, i);
    if (n < 0) return i;
    i += static_cast<size_t>(n);
  }
  return std::string_view::npos;
}

}  // namespace Match3::Util
