#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Reads signed data files: a 128-byte RSA signature (PKCS#1 v1.5 over the MD5 digest of the rest) and
// then the AES-encrypted body. The public key is the text resource "PublicKey" built into the
// application, loaded on first use; a downloaded package can never supply it. Refusals go to the host's
// error log and give null.
class RSADecoder {
 public:
  RSADecoder() = delete;

  static constexpr const char* RSA_PUBLIC_KEY_PATH = "PublicKey";
  static constexpr size_t kSignatureSize = 128;

  // The verified and decrypted body. A body that verifies but does not decrypt throws std::runtime_error.
  static std::optional<std::vector<uint8_t>> Decode(std::span<const uint8_t> bytes);
  // Decode, then the plain data as UTF-8 text.
  static std::optional<std::string> Decode2String(std::span<const uint8_t> bytes);

  // Forgets the loaded key so that the next use loads it again; for tests.
  static void ResetPublicKey();
};
