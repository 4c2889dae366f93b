/*
 * Decodes UTF-8 byte strings and checks that valid text passes unchanged, a leading byte order
 * mark included, while ill-formed input is replaced and its first offset reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "Common/Utils/Utf8Text.h"

using Match3::Util::DecodeUtf8;
using Match3::Util::FindIllFormedUtf8;

TEST(Utf8TextTest, KeepsValidTextAndReplacesEachBadSequence) {
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    std::string in;
    std::string out;
    // Offsets count bytes, and npos means the text is well formed. In the last case three ASCII
    // bytes and one three-byte character put the bad byte at 6.
    size_t firstBad = std::string::npos;
  };
  const Case cases[] = {
      {"plain é 匹 🎮", "plain é 匹 🎮"},
      {"\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
      {"a\xFF"
       "b",
       "a" + bad + "b", 1},
      {"\xC3", bad, 0},                                // cut short
      {"\xE5\x8C", bad, 0},                            // cut short after two of three
      {"\xC0\xAF", bad + bad, 0},                      // overlong
      {"\xED\xA0\x80", bad + bad + bad, 0},            // surrogate
      {"\xF4\x90\x80\x80", bad + bad + bad + bad, 0},  // beyond U+10FFFF
      {"\xE5\x8C"
       "a",
       bad + "a", 0},
      {"ok 匹\xE5", "ok 匹" + bad, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.in), c.out);
    EXPECT_EQ(FindIllFormedUtf8(c.in), c.firstBad) << c.in;
  }
}
