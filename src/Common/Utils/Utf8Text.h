#pragma once

#include <string>
#include <string_view>

namespace Match3::Util {

// `bytes` as UTF-8 text: every ill-formed sequence (its maximal invalid prefix) becomes U+FFFD, so the
// result is always valid UTF-8. A byte-order mark stays as the character U+FEFF.
std::string DecodeUtf8(std::string_view bytes);

// The offset of the first byte of the first ill-formed sequence in `bytes`; npos when all is well-formed.
size_t FindIllFormedUtf8(std::string_view bytes);

}  // namespace Match3::Util
