#include <gtest/gtest.h>

#include <string>

#include "Common/Utils/Utf8Text.h"

using Match3::Util::DecodeUtf8;

TEST(Utf8TextTest, KeepsValidTextAndReplacesEachBadSequence) {
  const std::string bad = "\xEF\xBF\xBD";
  struct Case {
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain é 匹 🎮", "plain é 匹 🎮"},
      {"\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
      {"a\xFF"
       "b",
       "a" + bad + "b"},
      {"\xC3", bad},                                // cut short
      {"\xE5\x8C", bad},                            // cut short after two of three
      {"\xC0\xAF", bad + bad},                      // overlong
      {"\xED\xA0\x80", bad + bad + bad},            // surrogate
      {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // beyond U+10FFFF
      {"\xE5\x8C"
       "a",
       bad + "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.in), c.out);
}
