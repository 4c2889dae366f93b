#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace marlo::common::utils {

// Packs text into one gzip member, then into Base64 whose "+", "/" and "=" are written as ".", "{" and
// "}", so the result travels in names and query texts unescaped.
class GZip {
 public:
  GZip() = delete;

  // Unpacked text larger than this is refused, so a small packed text cannot exhaust memory.
  static constexpr size_t kMaxUnpackedBytes = 64u << 20;

  // Throws std::invalid_argument for text that is not well-formed UTF-8.
  static std::string GZipCompressString(std::string_view rawString);
  // Throws std::invalid_argument for text that is not packed text and std::length_error beyond
  // `maxUnpackedBytes`. Ill-formed UTF-8 in the unpacked bytes becomes U+FFFD.
  static std::string GZipDecompressString(std::string_view zippedString,
                                          size_t maxUnpackedBytes = kMaxUnpackedBytes);
};

}  // namespace marlo::common::utils
