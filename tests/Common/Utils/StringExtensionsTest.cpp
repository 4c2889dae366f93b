/*
 * Pins down chunk splitting, whitespace removal and ordinal comparison on UTF-8 strings. Splitting
 * has one form that returns the list and one that fills the caller's. A missing second operand
 * makes equality answer false, while the prefix and suffix checks throw.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Common/Utils/StringExtensions.h"

using Strings = std::vector<std::string>;

TEST(StringExtensions, SplitByChunks) {
  EXPECT_EQ(SplitBy("abcdefghij", 4), (Strings{"abcd", "efgh", "ij"}));
  EXPECT_EQ(SplitBy("abcd", 4), (Strings{"abcd"}));
  EXPECT_EQ(SplitBy("abc", 10), (Strings{"abc"}));
  EXPECT_EQ(SplitBy("abc", 1), (Strings{"a", "b", "c"}));
  // Multi-byte characters count once; a character outside the basic plane (two units) is not cut.
  EXPECT_EQ(SplitBy("\xC3\xA9\xC3\xA9\xC3\xA9", 2), (Strings{"\xC3\xA9\xC3\xA9", "\xC3\xA9"}));
  // The emoji counts as two units, so a cut after two would fall inside it. The first chunk grows
  // to three units instead, and bc is left for the second.
  EXPECT_EQ(SplitBy("a\xF0\x9F\x98\x80"
                    "bc",
                    2),
            (Strings{"a\xF0\x9F\x98\x80", "bc"}));
}

TEST(StringExtensions, SplitByRejectsBadArgumentsBeforeClearing) {
  // The old entry shows that a rejected call leaves the list alone and that the later successful
  // call replaces it instead of appending.
  Strings chunks{"kept"};
  try {
    SplitBy("", 3, chunks);
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "String is empty.");
    EXPECT_EQ(e.ParamName(), "str");
  }
  try {
    SplitBy("abc", 0, chunks);
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Chunk length must be at least 1.");
    EXPECT_EQ(e.ParamName(), "chunkLength");
  }
  EXPECT_EQ(chunks, Strings{"kept"});
  SplitBy("xyz", 2, chunks);
  EXPECT_EQ(chunks, (Strings{"xy", "z"}));
}

TEST(StringExtensions, RemoveWhitespace) {
  // The literal is broken after the escapes because d and e are hex digits and would be read as
  // part of them.
  EXPECT_EQ(RemoveWhitespace(" a\tb\r\nc\xC2\xA0"
                             "d\xE3\x80\x80"
                             "e "),
            "abcde");
  EXPECT_EQ(RemoveWhitespace("\xC3\xA9 x"), "\xC3\xA9x");
  EXPECT_EQ(RemoveWhitespace("   "), "");
}

TEST(StringExtensions, OrdinalComparisons) {
  EXPECT_TRUE(Equals_Fast("abc", "abc"));
  EXPECT_FALSE(Equals_Fast("abc", "abC"));
  EXPECT_FALSE(Equals_Fast("abc", std::nullopt));
  EXPECT_TRUE(Equals_Fast("abc", std::optional<std::string>("abc")));

  EXPECT_TRUE(StartsWith_Fast("abc", "abc"));
  EXPECT_FALSE(StartsWith_Fast("ab", "abc"));
  EXPECT_TRUE(StartsWith_Fast("abc", ""));
  EXPECT_FALSE(StartsWith_Fast("abc", "b"));
  EXPECT_TRUE(EndsWith_Fast("abc", "bc"));
  EXPECT_FALSE(EndsWith_Fast("bc", "abc"));
  EXPECT_TRUE(EndsWith_Fast("abc", ""));
  EXPECT_FALSE(EndsWith_Fast("abc", "ab"));

  EXPECT_THROW(StartsWith_Fast("abc", std::optional<std::string>()), ArgumentNullError);
  EXPECT_THROW(EndsWith_Fast("abc", std::nullopt), ArgumentNullError);
}
