#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The symmetric cipher of signed data files: AES-128 in CBC mode with PKCS#7 padding. The key is the
// UTF-8 bytes of the key text copied into 16 zero bytes (at most 16 copied). The key text and the
// initialisation vector are settings shared by the tools that write data files and the reader; files
// can be read only with the values they were written with. Neither is ever logged.
class AESCoder {
 public:
  AESCoder() = delete;

  static constexpr std::string_view kDefaultKeyText = "M3DF";
  using InitVector = std::array<uint8_t, 16>;

  static const std::string& AES_PRIVATE_KEY();
  static void SetKeyText(std::string_view keyText);
  static const InitVector& InitialisationVector();
  static void SetInitialisationVector(const InitVector& iv);
  // Back to the default key text and the zero initialisation vector.
  static void ResetSettings();

  // `bytes` encrypted as one whole message, padding added.
  static std::vector<uint8_t> AESEncrypt(std::span<const uint8_t> bytes);
  // `bytes` decrypted as one whole message; throws std::runtime_error for bad padding or a length that is
  // not a whole number of blocks.
  static std::vector<uint8_t> AESDecrypt(std::span<const uint8_t> bytes);
};
