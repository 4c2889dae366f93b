/*
 * Checks the signature at the front of a data file and decrypts the rest only when it matches.
 * Decode splits the input at byte 128 and verifies the first part against the MD5 digest of the
 * second; Decode2String adds the UTF-8 step. The public key is shared, loaded under a mutex at the
 * first check and kept until ResetPublicKey.
 */
#include "Common/Coder/RSADecoder.h"

#include <mutex>
#include <string_view>

#include "Common/Coder/AESCoder.h"
#include "Common/Coder/RsaKeys.h"
#include "Common/Utils/Utf8Text.h"
#include "platform/host/HostLog.h"
#include "platform/host/Resources.h"

namespace {

struct PublicKey {
  std::mutex mutex;
  bool loaded = false;
  RsaKeys::Key key;
};

PublicKey& Shared() {
  static PublicKey shared;
  return shared;
}

// The built-in key, loaded once; null when the resource is missing or not a key.
EVP_PKEY* LoadedKey() {
  PublicKey& shared = Shared();
  std::lock_guard lock(shared.mutex);
  if (!shared.loaded) {
    // Set before the attempt, so a failed load is not repeated; verification then fails until
    // ResetPublicKey clears the flag.
    shared.loaded = true;
    // Only the application's own resources are asked, never a downloaded package.
    if (const auto asset = host::Resources::Load(RSADecoder::RSA_PUBLIC_KEY_PATH)) {
      shared.key = RsaKeys::ReadPublicKey(asset->text());
    }
  }
  return shared.key.get();
}

}  // namespace

std::optional<std::vector<uint8_t>> RSADecoder::Decode(std::span<const uint8_t> bytes) {
  if (bytes.empty()) {
    host::LogError("解密数据失败!原始数据为空!");
    return std::nullopt;
  }
  // The size test must come first: splitting off the signature needs at least 128 bytes.
  const bool verified = bytes.size() >= kSignatureSize &&
                        RsaKeys::VerifyMd5(LoadedKey(), RsaKeys::Md5(bytes.subspan(kSignatureSize)),
                                           bytes.first(kSignatureSize));
  if (!verified) {
    host::LogError("解密数据失败,解密结果数据为空!");
    return std::nullopt;
  }
  return AESCoder::AESDecrypt(bytes.subspan(kSignatureSize));
}

std::optional<std::string> RSADecoder::Decode2String(std::span<const uint8_t> bytes) {
  if (bytes.empty()) {
    host::LogError("解密数据成字符串失败!原始数据为空!");
    return std::nullopt;
  }
  const auto plain = Decode(bytes);
  // Decode may succeed with an empty result; here that counts as a failure.
  if (!plain || plain->empty()) {
    host::LogError("解密数据成字符串失败,解密结果数据为空!");
    return std::nullopt;
  }
  return Match3::Util::DecodeUtf8(
      std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()));
}

void RSADecoder::ResetPublicKey() {
  PublicKey& shared = Shared();
  std::lock_guard lock(shared.mutex);
  shared.loaded = false;
  shared.key.reset();
}
