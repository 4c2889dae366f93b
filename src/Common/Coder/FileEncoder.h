#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Writes signed data files in the form RSADecoder reads. Signing needs the makers' private key, which
// only their editor tools hold: the application never loads it, so inside the application Encode
// refuses. The tools hand the key over with UsePrivateKey.
class FileEncoder {
 public:
  FileEncoder() = delete;

  // Where the editor tools keep the private key: the application's data folder and "/../PrivateKey.txt".
  static std::string RSA_PRIVATE_KEY_PATH();

  // The file for the plain data `bytes`, or null (logged) when no private key is available.
  static std::optional<std::vector<uint8_t>> Encode(std::span<const uint8_t> bytes);

  // Editor tools only: the private key in the XML key-value form; false when it is not one. An empty
  // text forgets the key.
  static bool UsePrivateKey(std::string_view keyXml);
};
