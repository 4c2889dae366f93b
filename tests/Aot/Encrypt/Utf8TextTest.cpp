#include <gtest/gtest.h>

#include <string>

#include "Aot/Encrypt/Utf8Text.h"

using velmora::game::aot::ToValidUtf8;

TEST(Utf8Text, WellFormedTextIsUnchanged) {
  const std::string cases[] = {
      "",
      "plain ASCII {\"a\":1}",
      std::string("nul \0 inside", 12),
      "\xC2\x80\xDF\xBF",                      // two-byte bounds
      "\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF",  // three-byte bounds around the surrogates
      "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",      // four-byte bounds
      "h\xC3\xA9llo \xE2\x82\xAC \xF0\x9F\x98\x80",
  };
  for (const auto& text : cases) EXPECT_EQ(ToValidUtf8(text), text);
}

TEST(Utf8Text, EachMaximalIllFormedPartBecomesOneReplacement) {
  const std::string R = "\xEF\xBF\xBD";
  const struct {
    std::string in, out;
  } cases[] = {
      {"\x80", R},  // stray continuation
      {"a\xFF"
       "b",
       "a" + R + "b"},                           // never a lead
      {"\xC0\xAF", R + R},                       // overlong lead
      {"\xE0\x80\x80", R + R + R},               // overlong three-byte
      {"\xED\xA0\x80", R + R + R},               // surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},       // above U+10FFFF
      {"\xF5\x80", R + R},                       //
      {"\xE2\x82", R},                           // truncated at the end
      {"\xE2\x82z", R + "z"},                    // truncated before ASCII
      {"\xF0\x9F\x98", R},                       //
      {"\xF0\x9F\x98\xC3\xA9", R + "\xC3\xA9"},  // truncated before a whole character
      {"ok\xC3", "ok" + R},                      //
  };
  for (const auto& c : cases) EXPECT_EQ(ToValidUtf8(c.in), c.out) << testing::PrintToString(c.in);
}
