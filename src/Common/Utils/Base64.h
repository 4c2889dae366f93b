#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Match3::Util {

// Standard Base64 with padding. Decoding skips blanks (space, tab, CR, LF) and throws
// std::invalid_argument for any other character outside the alphabet, a length that is not a multiple of
// four, or padding anywhere but at the end.
std::string Base64Encode(std::span<const uint8_t> bytes);
std::vector<uint8_t> Base64Decode(std::string_view text);

}  // namespace Match3::Util
