/*
 * Turns a bundle name into a small repeatable number: the UTF-8 text is converted to UTF-16 units,
 * hashed, and reduced modulo 1000. Changing the decoding or the arithmetic would change the
 * offsets of existing names.
 */
#include "Common/Utils/AssetBundleUtils.h"

#include <vector>

namespace {

// UTF-16 code units of UTF-8 text; a byte that starts no valid sequence counts as U+FFFD.
std::vector<char16_t> ToUtf16(std::string_view s) {
  static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  std::vector<char16_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // The number of continuation bytes the lead byte announces; 4 marks a byte that cannot start a
    // sequence.
    const size_t extra = lead < 0x80           ? 0
                         : (lead >> 5) == 0x6  ? 1
                         : (lead >> 4) == 0xE  ? 2
                         : (lead >> 3) == 0x1E ? 3
                                               : 4;
    uint32_t cp = 0xFFFD;
    size_t len = 1;
    if (extra == 0) {
      cp = lead;
    } else if (extra < 4 && extra < s.size() - i) {
      uint32_t v = lead & (0x3Fu >> extra);
      bool ok = true;
      for (size_t k = 1; ok && k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        ok = (c & 0xC0) == 0x80;
        v = (v << 6) | (c & 0x3Fu);
      }
      // Refuses overlong forms, surrogates and values above U+10FFFF. On refusal len stays 1, so
      // decoding resumes at the very next byte.
      if (ok && v >= kMin[extra] && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
        cp = v;
        len = extra + 1;
      }
    }
    i += len;
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace

int32_t AssetBundleUtils::TextHash(std::string_view text) {
  const std::vector<char16_t> units = ToUtf16(text);
  uint32_t a = 5381;
  uint32_t b = 5381;
  // Even positions feed a and odd positions feed b, with unsigned wraparound. For "a", a becomes
  // 177604, b stays 5381 and the hash is 372029373, which GetABOffset reduces to 373.
  for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
    a = (a * 33) ^ units[i];
    if (i + 1 >= units.size() || units[i + 1] == 0) break;
    b = (b * 33) ^ units[i + 1];
  }
  return static_cast<int32_t>(a + b * 1566083941u);
}

uint32_t AssetBundleUtils::GetABOffset(std::string_view hash) {
  const int32_t h = TextHash(hash);
  // The magnitude is taken in 64 bits, so the most negative hash complements 2^31.
  const uint32_t value = h < 0 ? ~static_cast<uint32_t>(-static_cast<int64_t>(h)) : static_cast<uint32_t>(h);
  // A hash of -5 has become ~5 = 4294967290 here, so its offset is 290.
  const uint32_t offset = value % 1000;
  if (offset != 0) return offset;
  // This fallback is not reduced modulo 1000, so a first character with a high code gives an
  // offset above 999.
  const std::vector<char16_t> units = ToUtf16(hash);
  return units.empty() ? 0 : units.front();
}
