/*
 * Encrypts and decrypts byte buffers with AES-128 in CBC mode through OpenSSL. Both directions
 * check the size and share Run, which takes the key and initialisation vector from one
 * process-wide Settings object at each call. Data must therefore be decrypted under the same
 * settings it was encrypted with.
 */
#include "Common/Coder/AESCoder.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

struct Settings {
  std::string keyText{AESCoder::kDefaultKeyText};
  AESCoder::InitVector iv{};
};

Settings& Current() {
  static Settings settings;
  return settings;
}

// Uses the first 16 bytes of the key text and fills a shorter one with zeros: 5 characters give 5
// bytes and 11 zeros.
std::array<uint8_t, 16> KeyBytes() {
  std::array<uint8_t, 16> key{};
  const std::string& text = Current().keyText;
  std::copy_n(text.begin(), std::min(text.size(), key.size()), key.begin());
  return key;
}

std::vector<uint8_t> Run(std::span<const uint8_t> bytes, bool encrypt) {
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  const auto key = KeyBytes();
  if (ctx == nullptr || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(),
                                          Current().iv.data(), encrypt ? 1 : 0) != 1)
    throw std::runtime_error("AES: the cipher cannot be set up");
  if (!encrypt && bytes.size() % 16 != 0)
    throw std::runtime_error("AES: the data is not a whole number of blocks");
  // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 become 32.
  std::vector<uint8_t> out(bytes.size() + 16);
  int written = 0;
  int last = 0;
  // Final writes after the bytes Update produced, and the two counts together give the true
  // length. When decrypting, it also checks and strips the padding.
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, bytes.data(), static_cast<int>(bytes.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
    throw std::runtime_error(encrypt ? "AES: encryption failed" : "AES: the padding is invalid");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace

// Returns a reference to the live setting, so a later SetKeyText or ResetSettings changes what it
// reads.
const std::string& AESCoder::AES_PRIVATE_KEY() { return Current().keyText; }
void AESCoder::SetKeyText(std::string_view keyText) { Current().keyText = std::string(keyText); }
const AESCoder::InitVector& AESCoder::InitialisationVector() { return Current().iv; }
void AESCoder::SetInitialisationVector(const InitVector& iv) { Current().iv = iv; }
void AESCoder::ResetSettings() { Current() = Settings{}; }

std::vector<uint8_t> AESCoder::AESEncrypt(std::span<const uint8_t> bytes) {
  // Keeps the length within the int that OpenSSL takes, with room for the padding block.
  if (bytes.size() > static_cast<size_t>(INT32_MAX) - 32)
    throw std::runtime_error("AES: the data is too large");
  return Run(bytes, true);
}

std::vector<uint8_t> AESCoder::AESDecrypt(std::span<const uint8_t> bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX) - 32)
    throw std::runtime_error("AES: the data is too large");
  return Run(bytes, false);
}
