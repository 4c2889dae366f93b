/*
 * Encrypts plain data and puts an RSA signature of the encrypted bytes in front of it. Encode
 * encrypts first and then signs the MD5 digest of the result, so a reader can check a file before
 * decrypting it. The private key sits in one process-wide slot behind a mutex; while UsePrivateKey
 * has put no key there, Encode returns null.
 */
#include "Common/Coder/FileEncoder.h"

#include <filesystem>
#include <mutex>

#include "Common/Coder/AESCoder.h"
#include "Common/Coder/RsaKeys.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostLog.h"

namespace {

struct PrivateKey {
  std::mutex mutex;
  RsaKeys::Key key;
};

PrivateKey& Shared() {
  static PrivateKey shared;
  return shared;
}

}  // namespace

std::string FileEncoder::RSA_PRIVATE_KEY_PATH() {
  // The content folder sits inside the data folder.
  const std::string data =
      std::filesystem::path(host::Application::StreamingAssetsPath()).parent_path().string();
  return data + "/../PrivateKey.txt";
}

std::optional<std::vector<uint8_t>> FileEncoder::Encode(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> body = AESCoder::AESEncrypt(bytes);
  PrivateKey& shared = Shared();
  std::optional<std::vector<uint8_t>> signature;
  {
    // Held through the signing, because UsePrivateKey frees the old key when it replaces it.
    std::lock_guard lock(shared.mutex);
    if (shared.key != nullptr) signature = RsaKeys::SignMd5(shared.key.get(), RsaKeys::Md5(body));
  }
  if (!signature) {
    host::LogError("编辑器下才能创建RSA签名!");
    return std::nullopt;
  }
  signature->insert(signature->end(), body.begin(), body.end());
  return signature;
}

bool FileEncoder::UsePrivateKey(std::string_view keyXml) {
  RsaKeys::Key key = keyXml.empty() ? nullptr : RsaKeys::ReadPrivateKey(keyXml);
  // The file form has room for the signature of a 1024-bit key only.
  const bool ok = keyXml.empty() || (key != nullptr && RsaKeys::SignatureSize(key.get()) == 128);
  PrivateKey& shared = Shared();
  std::lock_guard lock(shared.mutex);
  // A rejected key leaves the earlier one in place.
  if (ok) shared.key = std::move(key);
  return ok;
}
