/*
 * Checks the scrambler used for the traffic with the servers. Encode makes the text valid UTF-8,
 * combines it by XOR with a repeating key, writes Base64 and swaps three of its symbols for
 * substitutes; Decode goes back the same way. Key and substitutes are static state shared by all
 * callers, so the fixture puts the defaults back around each test. The tests cover the exact
 * output, malformed replies, and the refusal of bad keys or settings without touching those in
 * force.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Aot/Encrypt/Base64.h"
#include "Aot/Encrypt/Encrypt.h"
#include "support/LogCapture.h"

using velmora::game::aot::Base64;
using velmora::game::aot::Base64FormatError;

namespace {

// A key of more than 50 characters whose character 50 differs from character 0.
const std::string kOtherKey = "The quick brown fox jumps over the lazy dog 0123456789";

class EncryptTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Encrypt::ApplySettings(Encrypt::DefaultSettings())); }
  void TearDown() override { Encrypt::ApplySettings(Encrypt::DefaultSettings()); }

  // The scrambled text with the substitution undone, as Base64 bytes.
  static std::string Unsubstituted(std::string text, const std::array<char, 3>& toChars) {
    // Stops at the first match, so a character is replaced at most once. Only the substitution is
    // undone; the returned bytes are still combined with the key.
    for (char& c : text) {
      for (size_t i = 0; i < 3; ++i) {
        if (c == toChars[i]) {
          c = Encrypt::fromChars[i];
          break;
        }
      }
    }
    return Base64::Decode(text);
  }
};

TEST_F(EncryptTest, RoundTripsEveryLength) {
  const std::string cases[] = {
      "",
      "a",
      "ab",
      "abc",
      "abcd",
      "h\xC3\xA9llo w\xC3\xB6rld \xE2\x82\xAC \xF0\x9F\x98\x80",
      std::string(51, 'x'),
      std::string(
          "{\"deviceId\":\"0f3a\",\"version\":\"1.2.0\",\"platform\":\"android\",\"newUpdate\":false}"),
      std::string(1000, '\x7F') + "end",
  };
  const auto toChars = Encrypt::DefaultSettings().toChars;
  for (const auto& text : cases) {
    const std::string scrambled = Encrypt::Encode(text);
    // Base64 writes 4 characters for every 3 bytes begun: 4 bytes give 8 characters, 51 bytes give
    // 68.
    EXPECT_EQ(scrambled.size(), 4 * ((text.size() + 2) / 3)) << text;
    EXPECT_EQ(scrambled.find_first_of("+/=\"\\"), std::string::npos) << scrambled;
    EXPECT_EQ(Encrypt::Decode(scrambled), text);
    // Empty text is left out because it is the same before and after combining.
    if (!text.empty()) {
      EXPECT_NE(Unsubstituted(scrambled, toChars), text) << "the bytes are combined";
    }
  }
}

// A round trip would still pass if the key or substitutes changed on both sides at once; only
// fixed outputs reveal that this end no longer matches its peers.
TEST_F(EncryptTest, DefaultKeyAndSubstitutionGiveTheSharedForm) {
  // Pins the built-in values the servers share.
  EXPECT_EQ(Encrypt::Encode("{\"uid\":\"abc\",\"ver\":\"1.0.3\"}"), "CRBDPk5gQmpWPlAFaQI9MFQZSkJTB3lfYUQI");
  EXPECT_EQ(Encrypt::Encode("h\xC3\xA9llo"), "GvGfO0Yt");
  EXPECT_EQ(Encrypt::Decode("GvGfO0Yt"), "h\xC3\xA9llo");
}

// Byte 50 must use key character 0 again: 'x' ^ 'T' is 0x2C. Running on through the longer key
// would use its character 50, '6', and give 0x4E.
TEST_F(EncryptTest, KeyCycleIsFiftyCharacters) {
  ASSERT_TRUE(Encrypt::UpdateEncryptKey(kOtherKey));
  const std::string scrambled = Encrypt::Encode(std::string(51, 'x'));
  EXPECT_EQ(scrambled, "LBAdWAkNERsTWBoKFw8WWB4XAFgSDRUIC1gXDh0KWAwQHVgUGQIBWBwXH1hISUpLTE0s");
  const std::string bytes = Unsubstituted(scrambled, Encrypt::DefaultSettings().toChars);
  ASSERT_EQ(bytes.size(), 51u);
  EXPECT_EQ(bytes[50], bytes[0]);
  EXPECT_EQ(bytes[50], 'x' ^ 'T');
}

TEST_F(EncryptTest, RepliesWithWhiteSpaceDecode) {
  const std::string text = "{\"hot_update_check\":\"https://example.test/check\"}";
  const std::string scrambled = Encrypt::Encode(text);
  EXPECT_EQ(Encrypt::Decode(scrambled + "\n"), text);
  EXPECT_EQ(Encrypt::Decode(scrambled + "\r\n"), text);
  // White space may also fall inside the text, here after the first group of four, because the
  // Base64 decoder skips it.
  EXPECT_EQ(Encrypt::Decode(" " + scrambled.substr(0, 4) + "\n" + scrambled.substr(4) + "\t"), text);
}

TEST_F(EncryptTest, EmptyTextBothWays) {
  EXPECT_EQ(Encrypt::Encode(""), "");
  EXPECT_EQ(Encrypt::Decode(""), "");
  EXPECT_EQ(Encrypt::Decode("\n"), "");
}

TEST_F(EncryptTest, BadRepliesFailCleanly) {
  const std::string good = Encrypt::Encode("abcd");  // 8 characters, the last two substitutes of "="
  const std::string cases[] = {
      good.substr(0, 7),                      // cut short
      good + "A",                             // data after the padding
      good.substr(0, 4) + ".AAA",             // a substitute of "=" inside the text
      "{\"error\":\"not scrambled\"}",        // a plain reply
      "<html>502 Bad Gateway</html>",         //
      "AAAA" + std::string("\0", 1) + "AAA",  //
  };
  for (const auto& text : cases) EXPECT_THROW(Encrypt::Decode(text), Base64FormatError) << text;
  // An absent text is a different error from a malformed one, and also differs from an empty text,
  // which decodes to an empty text.
  EXPECT_THROW(Encrypt::Decode(std::optional<std::string>()), ArgumentNullError);
  EXPECT_THROW(Encrypt::Decode(std::nullopt), ArgumentNullError);
  EXPECT_EQ(Encrypt::Decode(std::optional<std::string>(good)), "abcd");
}

TEST_F(EncryptTest, BytesThatAreNotUtf8AreReplaced) {
  // Fifty equal characters make the key the same at every position, so the bytes below can be
  // worked out by hand.
  const std::string key(50, 'A');
  ASSERT_TRUE(Encrypt::UpdateEncryptKey(key));
  // 0xBE ^ 'A' = 0xFF, never part of UTF-8; 0xA3 0xC3 ^ 'A' = 0xE2 0x82, a truncated sequence.
  EXPECT_EQ(Encrypt::Decode("vg.."), "\xEF\xBF\xBD");
  // These three bytes encode to "KaPD", with no padding or symbol to substitute, so plain Base64
  // can be passed as scrambled text.
  EXPECT_EQ(Encrypt::Decode(Base64::Encode("\x29\xA3\xC3")), "h\xEF\xBF\xBD");
  // What goes out is UTF-8 too.
  EXPECT_EQ(Encrypt::Encode("\xFF"), Encrypt::Encode("\xEF\xBF\xBD"));
}

TEST_F(EncryptTest, NewKeyTakesEffectBothWays) {
  const std::string text = "{\"a\":1}";
  const std::string before = Encrypt::Encode(text);
  ASSERT_TRUE(Encrypt::UpdateEncryptKey(kOtherKey));
  const std::string after = Encrypt::Encode(text);
  EXPECT_NE(after, before);
  EXPECT_EQ(Encrypt::Decode(after), text);
  // The key does not affect the Base64 form, so text scrambled under the old key decodes without
  // an error, but to something else.
  EXPECT_NE(Encrypt::Decode(before), text);
  // Only the first 50 characters take part.
  ASSERT_TRUE(Encrypt::UpdateEncryptKey(kOtherKey.substr(0, 50)));
  EXPECT_EQ(Encrypt::Encode(text), after);
}

TEST_F(EncryptTest, BadKeysAreRefusedAndTheOldKeyKept) {
  ASSERT_TRUE(Encrypt::UpdateEncryptKey(kOtherKey));
  const std::string before = Encrypt::Encode("probe");
  const std::string secretish = "SECRETSECRETSECRETSECRETSECRETSECRETSECRETSECRET";  // 48
  // The entries built on the 48 characters reach 50 bytes with their suffix, so there the control
  // or non-ASCII character is the reason for refusal and not the length. The 49 characters at the
  // end miss the minimum by one.
  const std::optional<std::string> cases[] = {
      std::nullopt,           std::string(),        secretish, secretish + "\x7F\x7F", secretish + "\tX",
      secretish + "\xC3\xA9", std::string(49, 'k'),
  };
  for (const auto& key : cases) {
    testsupport::LogCapture log;
    EXPECT_FALSE(Encrypt::UpdateEncryptKey(key));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].type, host::LogType::Error);
    EXPECT_NE(log.entries()[0].text.find("key refused"), std::string::npos);
    // The message may say that a key was refused but must not show any of it.
    EXPECT_FALSE(log.contains("SECRET"));
    EXPECT_EQ(Encrypt::Encode("probe"), before);
  }
  testsupport::LogCapture log;
  // Space is the lowest printable ASCII character, and 50 is the shortest length accepted.
  EXPECT_TRUE(Encrypt::UpdateEncryptKey(std::optional<std::string>(std::string(50, ' '))));
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(EncryptTest, SubstitutionCharactersAreSettings) {
  EncryptSettings settings = Encrypt::DefaultSettings();
  settings.toChars = {'!', '*', '~'};
  ASSERT_TRUE(Encrypt::ApplySettings(settings));
  const std::string scrambled = Encrypt::Encode("ab");
  // Two bytes leave one padding character, which appears as the third substitute.
  EXPECT_EQ(scrambled, "E1A~");
  EXPECT_EQ(Encrypt::Decode(scrambled), "ab");
  EXPECT_THROW(Encrypt::Decode("E1A."), Base64FormatError);  // "." is no longer a substitute
}

TEST_F(EncryptTest, BadSettingsAreRefusedWhole) {
  const std::string before = Encrypt::Encode("probe");
  // Substitutes that are Base64 characters themselves or occur twice could not be undone: with '-'
  // for both '+' and '/', Decode could not tell which was meant. Quotes, backslashes, spaces and
  // zero bytes are refused too.
  const std::array<char, 3> badToChars[] = {
      {'+', '_', '.'}, {'-', '/', '.'},  {'-', '_', '='}, {'a', '_', '.'}, {'-', '_', '7'},
      {'"', '_', '.'}, {'-', '\\', '.'}, {'-', '-', '.'}, {' ', '_', '.'}, {'-', '_', '\0'},
  };
  for (const auto& toChars : badToChars) {
    testsupport::LogCapture log;
    // The key is a good one, so the unchanged output afterwards shows that it was not taken over
    // without its substitutes.
    EXPECT_FALSE(Encrypt::ApplySettings(EncryptSettings{kOtherKey, toChars}));
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(Encrypt::Encode("probe"), before);
  }
  testsupport::LogCapture log;
  // The reverse case: good substitutes with a key that is too short, and neither is applied.
  EXPECT_FALSE(Encrypt::ApplySettings(EncryptSettings{"short", {'!', '*', '~'}}));
  EXPECT_FALSE(log.contains("short"));
  EXPECT_EQ(Encrypt::Encode("probe"), before);
}

}  // namespace
