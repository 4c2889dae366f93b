#pragma once

#include <cstdint>
#include <string_view>

// Offsets derived from resource bundle names.
class AssetBundleUtils {
 public:
  AssetBundleUtils() = delete;

  // From 1 to 999, taken from the name's 32-bit text hash; when that gives 0, the code of the name's
  // first character (0 for an empty name).
  static uint32_t GetABOffset(std::string_view hash);
  // The 32-bit text hash of the name's UTF-16 code units (two interleaved multiply-by-33 accumulators);
  // a character 0 ends the text.
  static int32_t TextHash(std::string_view text);
};
