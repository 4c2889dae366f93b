/*
 * Packs text into gzip bytes written as Base64 with three characters replaced, then unpacks it
 * again. Unwrap and Wrap convert between that text form and the raw bytes, which lets the tests
 * join, cut and inspect the gzip data itself. Damaged input and input that unpacks beyond a limit
 * raise different exceptions.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Common/Utils/Base64.h"
#include "Common/Utils/GZip.h"

using marlo::common::utils::GZip;

TEST(GZipTest, RoundTripOfAnyTextWithoutBase64Specials) {
  std::string binaryish;
  // Stays within 1 to 127, so the text is valid UTF-8 without a NUL: i = 4 gives 148 % 127 + 1 =
  // 22, and i = 127 gives 1.
  for (int i = 1; i < 256; ++i) binaryish += static_cast<char>(i * 37 % 127 + 1);
  const std::string texts[] = {"a", "hello hello hello", "匹配三消 — ünïcödé ✓ 🎮", binaryish,
                               std::string(100000, 'z')};
  for (const std::string& text : texts) {
    const std::string packed = GZip::GZipCompressString(text);
    EXPECT_EQ(packed.find_first_of("+/="), std::string::npos) << packed;
    EXPECT_EQ(GZip::GZipDecompressString(packed), text);
  }
  // Empty text maps to empty text in both directions, with no gzip header around it.
  EXPECT_EQ(GZip::GZipCompressString(""), "");
  EXPECT_EQ(GZip::GZipDecompressString(""), "");
}

namespace {

std::vector<uint8_t> Unwrap(std::string packed) {
  for (char& c : packed) c = c == '.' ? '+' : c == '{' ? '/' : c == '}' ? '=' : c;
  return Match3::Util::Base64Decode(packed);
}

std::string Wrap(const std::vector<uint8_t>& bytes) {
  std::string text = Match3::Util::Base64Encode(bytes);
  for (char& c : text) c = c == '+' ? '.' : c == '/' ? '{' : c == '=' ? '}' : c;
  return text;
}

}  // namespace

TEST(GZipTest, PackedTextIsGzipInSubstitutedBase64) {
  const auto bytes = Unwrap(GZip::GZipCompressString("abc"));
  // A gzip member has a 10-byte header and an 8-byte trailer, so 18 bytes is the least it can
  // take.
  ASSERT_GE(bytes.size(), 18u);
  EXPECT_EQ(bytes[0], 0x1F);
  EXPECT_EQ(bytes[1], 0x8B);
  // Members one after the other read as their joined texts.
  std::vector<uint8_t> two = Unwrap(GZip::GZipCompressString("one "));
  const std::vector<uint8_t> second = Unwrap(GZip::GZipCompressString("two"));
  two.insert(two.end(), second.begin(), second.end());
  EXPECT_EQ(GZip::GZipDecompressString(Wrap(two)), "one two");
}

TEST(GZipTest, DamagedOrOversizedTextIsRefused) {
  const std::string packed = GZip::GZipCompressString(std::string(5000, 'q'));
  std::vector<uint8_t> cut = Unwrap(packed);
  // Removes 6 of the 8 trailer bytes. Wrapping the rest again keeps the Base64 whole, so the
  // refusal must come from the gzip data.
  cut.erase(cut.end() - 6, cut.end());
  const std::string truncated = Wrap(cut);
  const std::string bad[] = {"not base64!", "QUJD", truncated, packed + "QUJD"};
  for (const std::string& text : bad)
    EXPECT_THROW(GZip::GZipDecompressString(text), std::invalid_argument) << text;
  // Every cut of a packed text fails, also one that is still whole Base64.
  const std::string small = GZip::GZipCompressString("abc");
  // Starts at 1 because a cut to length 0 is the empty text, which is accepted.
  for (size_t length = 1; length < small.size(); ++length)
    EXPECT_THROW(GZip::GZipDecompressString(small.substr(0, length)), std::invalid_argument) << length;
  // The limit applies to the unpacked size, and 5000 itself is still allowed.
  EXPECT_THROW(GZip::GZipDecompressString(packed, 4096), std::length_error);
  EXPECT_EQ(GZip::GZipDecompressString(packed, 5000), std::string(5000, 'q'));
}

TEST(GZipTest, TextThatIsNotUtf8IsNotPacked) {
  try {
    GZip::GZipCompressString("save \xff\xfe data");
    ADD_FAILURE() << "packed";
  } catch (const std::invalid_argument& e) {
    // The byte position counts from 0: "save " fills bytes 0 to 4, and 0xFF can't occur in UTF-8.
    EXPECT_STREQ(e.what(), "gzip: the text is not well-formed UTF-8 (byte 5)");
  }
}
