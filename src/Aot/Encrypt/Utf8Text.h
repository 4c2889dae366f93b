#pragma once

#include <string>
#include <string_view>

namespace velmora::game::aot {

// The bytes read as UTF-8: each maximal ill-formed subsequence (stray or truncated sequences, overlong
// forms, surrogates, values above U+10FFFF) becomes one U+FFFD. Well-formed text comes back unchanged.
std::string ToValidUtf8(std::string_view bytes);

}  // namespace velmora::game::aot
