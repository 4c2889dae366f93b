/*
 * Returns text as valid UTF-8 by copying well-formed sequences and putting one replacement
 * character for each ill-formed stretch. A first scan finds whether anything needs repair; a
 * second pass rebuilds the text from the first bad byte.
 */
#include "Aot/Encrypt/Utf8Text.h"

#include <cstddef>

namespace velmora::game::aot {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `i`, or 0 with `bad` set to the length of its maximal
// ill-formed prefix (at least 1).
size_t SequenceAt(std::string_view s, size_t i, size_t& bad) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
  // C0 and C1 are left out because they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    // E0 and F0 raise the lower bound against overlong forms; ED excludes surrogates and F4 values
    // above U+10FFFF.
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    bad = 1;
    return 0;
  }
  for (size_t k = 1; k <= need; ++k) {
    const bool ok =
        i + k < s.size() && (k == 1 ? byte(i + k) >= lo && byte(i + k) <= hi : (byte(i + k) & 0xC0) == 0x80);
    if (!ok) {
      // For E2 82 41 the check fails at k = 2: two bytes become one replacement, and 41 is read
      // afresh.
      bad = k;
      return 0;
    }
  }
  return need + 1;
}

}  // namespace

std::string ToValidUtf8(std::string_view bytes) {
  size_t i = 0;
  size_t bad = 0;
  while (i < bytes.size()) {
    const size_t n = SequenceAt(bytes, i, bad);
    if (n == 0) break;
    i += n;
  }
  if (i == bytes.size()) return std::string(bytes);

  std::string out(bytes.substr(0, i));
  // Only a first estimate, since one bad byte grows to three.
  out.reserve(bytes.size() + 8);
  while (i < bytes.size()) {
    const size_t n = SequenceAt(bytes, i, bad);
    if (n > 0) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      out.append(kReplacement);
      i += bad;
    }
  }
  return out;
}

}  // namespace velmora::game::aot
