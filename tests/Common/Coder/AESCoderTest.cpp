/*
 * Checks the AES coder by known answers, round trips and broken input. Key text and initialisation
 * vector are static settings shared by all calls, so encryption and decryption agree only while
 * these stay the same, and the fixture restores the defaults after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Coder/AESCoder.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  for (uint8_t b : bytes) {
    // High half first, then low half, so 0x1d becomes "1d".
    out += "0123456789abcdef"[b >> 4];
    out += "0123456789abcdef"[b & 15];
  }
  return out;
}

class AESCoderTest : public ::testing::Test {
 protected:
  void TearDown() override { AESCoder::ResetSettings(); }
};

}  // namespace

TEST_F(AESCoderTest, KeyTextFillsSixteenZeroBytes) {
  // Known answers: the key text's bytes padded with zeros, the zero initialisation vector.
  EXPECT_EQ(Hex(AESCoder::AESEncrypt({})), "933739542f050569dcde71a1695af646");
  AESCoder::SetKeyText("0123456789abcdef");
  EXPECT_EQ(Hex(AESCoder::AESEncrypt(Bytes("abc"))), "1d25821c3e311eea2d4dd8633a25c1b5");
  AESCoder::SetKeyText("0123456789abcdefXYZ");  // only 16 bytes are taken
  EXPECT_EQ(Hex(AESCoder::AESEncrypt(Bytes("abc"))), "1d25821c3e311eea2d4dd8633a25c1b5");
  // The explicit length keeps the two trailing zero bytes. They equal the padding, so the result
  // matches the default one above.
  AESCoder::SetKeyText(std::string("M3DF\0\0", 6));
  EXPECT_EQ(Hex(AESCoder::AESEncrypt({})), "933739542f050569dcde71a1695af646");
}

TEST_F(AESCoderTest, RoundTripIsDeterministicAndFollowsTheSettings) {
  for (const std::string& text :
       {std::string(), std::string("x"), std::string(16, 'y'), std::string(1000, 'z')}) {
    const auto sealed = AESCoder::AESEncrypt(Bytes(text));
    // Padding adds 1 to 16 bytes, and a full block when the text already fills its last one: 0 and
    // 1 bytes give 16, 16 give 32, 1000 give 1008.
    EXPECT_EQ(sealed.size(), text.size() / 16 * 16 + 16);
    EXPECT_EQ(sealed, AESCoder::AESEncrypt(Bytes(text)));
    EXPECT_EQ(AESCoder::AESDecrypt(sealed), Bytes(text));
  }
  const auto before = AESCoder::AESEncrypt(Bytes("data"));
  AESCoder::InitVector iv{};
  iv[0] = 1;
  AESCoder::SetInitialisationVector(iv);
  EXPECT_NE(AESCoder::AESEncrypt(Bytes("data")), before);
  AESCoder::ResetSettings();
  EXPECT_EQ(AESCoder::AESEncrypt(Bytes("data")), before);
}

TEST_F(AESCoderTest, BadBodiesThrow) {
  auto sealed = AESCoder::AESEncrypt(Bytes("plain text"));
  // The ten bytes of text fill one block, so changing its last byte garbles the padding that
  // decryption checks.
  sealed.back() ^= 0x55;
  EXPECT_THROW(AESCoder::AESDecrypt(sealed), std::runtime_error);
  EXPECT_THROW(AESCoder::AESDecrypt(std::vector<uint8_t>(15, 0)), std::runtime_error);
  // Even empty data encrypts to 16 bytes, so an empty body is never valid.
  EXPECT_THROW(AESCoder::AESDecrypt({}), std::runtime_error);
}
