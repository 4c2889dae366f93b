/*
 * Tests signed files from both ends: FileEncoder encrypts and signs with a private key, and
 * RSADecoder verifies with the public key from the host's resources before it decrypts. Keys and
 * AES settings are static state, so the fixture sets them up and clears them around each test.
 * Refusals are checked by their empty result together with the exact log messages, and only a
 * failure after verification throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CoderKeys.h"
#include "Common/Coder/AESCoder.h"
#include "Common/Coder/FileEncoder.h"
#include "Common/Coder/RSADecoder.h"
#include "support/LogCapture.h"
#include "support/ScopedHost.h"

using testsupport::LogCapture;
using testsupport::ScopedHost;

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Made on first use and then shared, since generating a key is slow and the tests need one
// matching pair.
const XmlKeyPair& Keys() {
  static const XmlKeyPair keys = MakeXmlKeyPair();
  return keys;
}

// A host whose built-in "PublicKey" resource is the test pair's, and a writer holding its private key.
class RSADecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.writeFile("Resources/PublicKey.txt", Keys().publicXml);
    // The decoder keeps the key it has read; the reset makes it read the resource just written.
    RSADecoder::ResetPublicKey();
    ASSERT_TRUE(FileEncoder::UsePrivateKey(Keys().privateXml));
  }
  void TearDown() override {
    FileEncoder::UsePrivateKey("");
    RSADecoder::ResetPublicKey();
    AESCoder::ResetSettings();
  }
  static std::vector<uint8_t> Signed(const std::string& text) {
    // Throws when the encoder refuses, so a private key has to be in place.
    return FileEncoder::Encode(Bytes(text)).value();
  }

  ScopedHost host_;
};

const char* const kRefused = "解密数据失败,解密结果数据为空!";

}  // namespace

TEST_F(RSADecoderTest, SignedFilesDecodeToTheirPlainData) {
  LogCapture log;
  for (const std::string& text : {std::string(), std::string("level data 关卡"), std::string(5000, 'q')}) {
    const auto file = Signed(text);
    // A 1024-bit key gives a 128-byte signature, followed by the padded body: 144 bytes for empty
    // text, 5136 for 5000 characters.
    EXPECT_EQ(file.size(), 128 + text.size() / 16 * 16 + 16);
    EXPECT_EQ(RSADecoder::Decode(file), Bytes(text));
    // The body is the same for the same data; the signature scheme is deterministic too.
    EXPECT_EQ(Signed(text), file);
  }
  EXPECT_EQ(RSADecoder::Decode2String(Signed("文本")), "文本");
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(RSADecoderTest, AnyChangedByteIsRefused) {
  const auto file = Signed("some configuration text");
  // Covers the start, middle and end of the signature, then the first and last byte of the body.
  // The 23 characters make a 32-byte body and a file of 160 bytes.
  for (size_t at : {size_t{0}, size_t{64}, size_t{127}, size_t{128}, file.size() - 1}) {
    auto damaged = file;
    damaged[at] ^= 0x01;
    LogCapture log;
    EXPECT_EQ(RSADecoder::Decode(damaged), std::nullopt) << at;
    EXPECT_EQ(log.texts(), std::vector<std::string>{kRefused});
  }
}

TEST_F(RSADecoderTest, ShortEmptyAndUnsignedInputIsRefused) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::vector<std::string> decodeLog;
    std::vector<std::string> stringLog;
  };
  // Empty input has its own message in each method. 100 bytes are shorter than a signature; 144
  // are long enough, but do not verify. Signed empty data decodes without a message, yet counts as
  // a failure when a string is asked for.
  const Case cases[] = {
      {{}, {"解密数据失败!原始数据为空!"}, {"解密数据成字符串失败!原始数据为空!"}},
      {std::vector<uint8_t>(100, 7), {kRefused}, {kRefused, "解密数据成字符串失败,解密结果数据为空!"}},
      {std::vector<uint8_t>(128 + 16, 7), {kRefused}, {kRefused, "解密数据成字符串失败,解密结果数据为空!"}},
      {Signed(""), {}, {"解密数据成字符串失败,解密结果数据为空!"}},
  };
  for (const Case& c : cases) {
    LogCapture log;
    RSADecoder::Decode(c.bytes);
    EXPECT_EQ(log.texts(), c.decodeLog);
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.type, host::LogType::Error);
    // The same capture serves both calls, so the messages from Decode must go first.
    log.clear();
    EXPECT_EQ(RSADecoder::Decode2String(c.bytes), std::nullopt);
    EXPECT_EQ(log.texts(), c.stringLog);
  }
}

TEST_F(RSADecoderTest, OnlyTheBuiltInKeyIsTrusted) {
  const auto file = Signed("payload");
  // Signed by another pair.
  const XmlKeyPair other = MakeXmlKeyPair();
  // Only the writer changes its key; the decoder still holds the fixture's public key.
  ASSERT_TRUE(FileEncoder::UsePrivateKey(other.privateXml));
  {
    LogCapture log;
    EXPECT_EQ(RSADecoder::Decode(Signed("payload")), std::nullopt);
    EXPECT_EQ(log.texts(), std::vector<std::string>{kRefused});
  }
  // No key resource, or one that is not a key: nothing verifies.
  for (const std::string& resource :
       {std::string(), std::string("<RSAKeyValue><Modulus>!!</Modulus></RSAKeyValue>")}) {
    ScopedHost bare;
    if (!resource.empty()) bare.writeFile("Resources/PublicKey.txt", resource);
    // Has to follow the change of host: `file` is properly signed, and a key kept from the fixture
    // would still verify it.
    RSADecoder::ResetPublicKey();
    LogCapture log;
    EXPECT_EQ(RSADecoder::Decode(file), std::nullopt);
    EXPECT_EQ(log.texts(), std::vector<std::string>{kRefused});
  }
}

TEST_F(RSADecoderTest, AVerifiedBodyUnderAnotherKeyTextThrows) {
  const auto file = Signed("written with the default key text");
  AESCoder::SetKeyText("other");
  // The signature covers the encrypted body, so it verifies whatever the key text is, and the
  // mismatch shows up only in decryption, as an exception instead of nullopt.
  EXPECT_THROW(RSADecoder::Decode(file), std::runtime_error);
}

TEST_F(RSADecoderTest, WriterRefusesWithoutAUsableKey) {
  // Empty text is accepted and clears the key. The others are refused: one without key parts, one
  // of 2048 bits and one with just the public half.
  for (const std::string& key :
       {std::string(), std::string("<RSAKeyValue/>"), MakeXmlKeyPair(2048).privateXml, Keys().publicXml}) {
    const bool taken = FileEncoder::UsePrivateKey(key);
    EXPECT_EQ(taken, key.empty());
    // Starts Encode from the no-key state, whatever the refused call left behind.
    if (!key.empty()) FileEncoder::UsePrivateKey("");
    LogCapture log;
    EXPECT_EQ(FileEncoder::Encode(Bytes("x")), std::nullopt);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"编辑器下才能创建RSA签名!"});
  }
  EXPECT_EQ(FileEncoder::RSA_PRIVATE_KEY_PATH(), host_.root() + "/../PrivateKey.txt");
}
