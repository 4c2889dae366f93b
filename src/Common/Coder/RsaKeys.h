#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;

// RSA keys and PKCS#1 v1.5 signatures over MD5 digests. Keys come in the XML key-value form: <RSAKeyValue>
// with Base64 <Modulus> and <Exponent>, and for a private key also <P>, <Q>, <DP>, <DQ>, <InverseQ> and <D>.
namespace RsaKeys {

struct KeyFree {
  void operator()(EVP_PKEY* key) const;
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

// Null when the text is not such a key.
Key ReadPublicKey(std::string_view xml);
Key ReadPrivateKey(std::string_view xml);

// Bytes in a signature made with `key`.
size_t SignatureSize(EVP_PKEY* key);

using Md5Digest = std::array<uint8_t, 16>;
Md5Digest Md5(std::span<const uint8_t> data);
// Whether `signature` signs `digest` under `key` (PKCS#1 v1.5 with the MD5 digest-info).
bool VerifyMd5(EVP_PKEY* key, const Md5Digest& digest, std::span<const uint8_t> signature);
// The signature of `digest` with the private `key`, or null when signing fails.
std::optional<std::vector<uint8_t>> SignMd5(EVP_PKEY* key, const Md5Digest& digest);

}  // namespace RsaKeys
