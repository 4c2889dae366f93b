/*
 * Checks Base64 in both directions with padded and unpadded text, then checks that malformed text
 * throws std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Utils/Base64.h"

using Match3::Util::Base64Decode;
using Match3::Util::Base64Encode;

TEST(Base64Test, EncodesAndDecodesTheStandardAlphabet) {
  struct Case {
    std::string plain;
    std::string text;
  };
  // Lengths 1 to 4 cover each padding form; the last entry produces both "+" and "/".
  const Case cases[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                        {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xFB\xFF\xBF", "+/+/"}};
  for (const Case& c : cases) {
    const std::vector<uint8_t> bytes(c.plain.begin(), c.plain.end());
    EXPECT_EQ(Base64Encode(bytes), c.text);
    EXPECT_EQ(Base64Decode(c.text), bytes);
  }
  // Spaces, tabs and line breaks are skipped, even between a group's characters.
  EXPECT_EQ(Base64Decode(" Zm9v\r\nYg==\t"), (std::vector<uint8_t>{'f', 'o', 'o', 'b'}));
}

TEST(Base64Test, RefusesMalformedText) {
  // Covers a short group, a foreign character, and padding that is misplaced, excessive, alone or
  // followed by data.
  for (const char* bad : {"Zm9", "Zm9v!", "Z=9v", "Zg===", "====", "Zm9vYg=a"}) {
    EXPECT_THROW(Base64Decode(bad), std::invalid_argument) << bad;
  }
}
