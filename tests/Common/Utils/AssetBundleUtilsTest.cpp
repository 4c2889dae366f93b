/*
 * Checks a signed 32-bit text hash and the bundle offset derived from it. The offset is the hash's
 * remainder by 1000, with separate handling for negative hashes and for a remainder of 0, so fixed
 * values pin each path.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "Common/Utils/AssetBundleUtils.h"

namespace {

TEST(AssetBundleUtils, OffsetsFromNames) {
  struct Case {
    const char* name;
    int32_t hash;
    uint32_t offset;
  };
  // 1099313834 leaves 834. For a negative hash the magnitude is complemented first: 4294967295 -
  // 466770109 = 3828197186, which leaves 186.
  for (const Case& c : {
           Case{"abc", 1099313834, 834},
           Case{"aca", -466770109, 186},  // the complement of the magnitude, 3828197186
           Case{"awb", 1146368000, 97},   // remainder 0: the first character's code
           Case{"", 371857150, 150},
       }) {
    EXPECT_EQ(AssetBundleUtils::TextHash(c.name), c.hash) << c.name;
    EXPECT_EQ(AssetBundleUtils::GetABOffset(c.name), c.offset) << c.name;
  }
}

TEST(AssetBundleUtils, HashReadsUtf16UnitsAndStopsAtZero) {
  struct Case {
    std::string_view name;
    int32_t hash;
    uint32_t offset;
  };
  // Input is UTF-8 but is hashed by UTF-16 unit, so the two bytes of the first name count once.
  for (const Case& c : {
           Case{"\xC3\xA9", 372029253, 253},  // one unit, 0xE9
           Case{"h\xC3\xA9llo", 1546290286, 286},
           Case{"\xE9", 372001873, 873},                       // a stray byte counts as U+FFFD
           Case{"\xF0\x9F\x98\x80 bundle", -1780638299, 996},  // a surrogate pair
       }) {
    EXPECT_EQ(AssetBundleUtils::TextHash(c.name), c.hash) << c.name;
    EXPECT_EQ(AssetBundleUtils::GetABOffset(c.name), c.offset) << c.name;
  }
  // The explicit lengths keep the bytes after the zero in the view. One prefix is even and one odd
  // in length.
  EXPECT_EQ(AssetBundleUtils::TextHash(std::string_view("ab\0cd", 5)), AssetBundleUtils::TextHash("ab"));
  EXPECT_EQ(AssetBundleUtils::TextHash(std::string_view("a\0cd", 4)), AssetBundleUtils::TextHash("a"));
}

}  // namespace
