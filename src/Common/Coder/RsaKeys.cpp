/*
 * Turns XML key text into OpenSSL keys and uses them to make or check signatures over MD5 digests.
 * Both readers go through Build, which extracts the numbers with Element, gathers them in a
 * parameter list and has OpenSSL create the key from it; one missing number makes the whole key
 * null. Signing and verifying share SignatureContext, so their padding and digest settings cannot
 * drift apart.
 */
#include "Common/Coder/RsaKeys.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Utils/Base64.h"

namespace RsaKeys {

void KeyFree::operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }

namespace {

using Bn = std::unique_ptr<BIGNUM, void (*)(BIGNUM*)>;

// The big-endian number in the element `name`, or null when it is absent or not Base64.
std::optional<Bn> Element(std::string_view xml, const std::string& name) {
  const std::string open = "<" + name + ">";
  const std::string close = "</" + name + ">";
  // A plain text search for the exact tag, so a tag with attributes is not found. The brackets
  // keep the short names apart: "<D>" does not match inside "<DP>".
  const size_t start = xml.find(open);
  if (start == std::string_view::npos) return std::nullopt;
  const size_t from = start + open.size();
  const size_t end = xml.find(close, from);
  if (end == std::string_view::npos) return std::nullopt;
  std::vector<uint8_t> bytes;
  try {
    bytes = Match3::Util::Base64Decode(xml.substr(from, end - from));
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
  if (bytes.empty()) return std::nullopt;
  // The first byte is the most significant: the text AQAB decodes to 1, 0, 1, which gives 65536 +
  // 0 + 1 = 65537.
  Bn bn(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr), BN_free);
  if (bn == nullptr) return std::nullopt;
  return bn;
}

Key Build(std::string_view xml, bool withPrivate) {
  struct Part {
    const char* element;
    const char* param;
  };
  static const Part kPublic[] = {{"Modulus", OSSL_PKEY_PARAM_RSA_N}, {"Exponent", OSSL_PKEY_PARAM_RSA_E}};
  static const Part kPrivate[] = {
      {"D", OSSL_PKEY_PARAM_RSA_D},          {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
      {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
      {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2}, {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1}};
  std::unique_ptr<OSSL_PARAM_BLD, void (*)(OSSL_PARAM_BLD*)> builder(OSSL_PARAM_BLD_new(),
                                                                     OSSL_PARAM_BLD_free);
  if (builder == nullptr) return nullptr;
  // The builder stores only pointers to the numbers, so they must live until
  // OSSL_PARAM_BLD_to_param has run. Growing the vector moves the owners, not the numbers
  // themselves.
  std::vector<Bn> numbers;
  auto add = [&](const Part& part) {
    std::optional<Bn> bn = Element(xml, part.element);
    if (!bn || OSSL_PARAM_BLD_push_BN(builder.get(), part.param, bn->get()) != 1) return false;
    numbers.push_back(std::move(*bn));
    return true;
  };
  for (const Part& part : kPublic) {
    if (!add(part)) return nullptr;
  }
  if (withPrivate) {
    // All six are required, so a private key that lacks only the CRT values is refused.
    for (const Part& part : kPrivate) {
      if (!add(part)) return nullptr;
    }
  }
  std::unique_ptr<OSSL_PARAM, void (*)(OSSL_PARAM*)> params(OSSL_PARAM_BLD_to_param(builder.get()),
                                                            OSSL_PARAM_free);
  std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> ctx(
      EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
  if (params == nullptr || ctx == nullptr || EVP_PKEY_fromdata_init(ctx.get()) != 1) return nullptr;
  EVP_PKEY* key = nullptr;
  if (EVP_PKEY_fromdata(ctx.get(), &key, withPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY,
                        params.get()) != 1)
    return nullptr;
  return Key(key);
}

}  // namespace

Key ReadPublicKey(std::string_view xml) { return Build(xml, false); }
Key ReadPrivateKey(std::string_view xml) { return Build(xml, true); }

size_t SignatureSize(EVP_PKEY* key) {
  // The size is in whole bytes: a 1024-bit modulus gives 128. A null key gives 0.
  return key != nullptr ? static_cast<size_t>(EVP_PKEY_get_size(key)) : 0;
}

Md5Digest Md5(std::span<const uint8_t> data) {
  Md5Digest digest{};
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 ||
      size != digest.size())
    throw std::runtime_error("MD5 is not available");
  return digest;
}

namespace {

using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)>;

// The init call fixes the operation and must come before the two settings. Naming MD5 makes
// OpenSSL wrap the given 16 bytes in the digest-info; it does not hash them again. A null key
// yields a null context, which both callers report as failure.
PkeyCtx SignatureContext(EVP_PKEY* key, bool sign) {
  PkeyCtx ctx(key != nullptr ? EVP_PKEY_CTX_new(key, nullptr) : nullptr, EVP_PKEY_CTX_free);
  if (ctx == nullptr || (sign ? EVP_PKEY_sign_init(ctx.get()) : EVP_PKEY_verify_init(ctx.get())) != 1 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
      EVP_PKEY_CTX_set_signature_md(ctx.get(), EVP_md5()) != 1)
    return PkeyCtx(nullptr, EVP_PKEY_CTX_free);
  return ctx;
}

}  // namespace

bool VerifyMd5(EVP_PKEY* key, const Md5Digest& digest, std::span<const uint8_t> signature) {
  PkeyCtx ctx = SignatureContext(key, false);
  // OpenSSL returns 0 for a mismatch and may return a negative number for other errors, so only 1
  // counts as verified.
  return ctx != nullptr &&
         EVP_PKEY_verify(ctx.get(), signature.data(), signature.size(), digest.data(), digest.size()) == 1;
}

std::optional<std::vector<uint8_t>> SignMd5(EVP_PKEY* key, const Md5Digest& digest) {
  PkeyCtx ctx = SignatureContext(key, true);
  size_t size = 0;
  // With a null output this call only asks for the largest possible signature size; the second
  // call signs and sets the size really written.
  if (ctx == nullptr || EVP_PKEY_sign(ctx.get(), nullptr, &size, digest.data(), digest.size()) != 1)
    return std::nullopt;
  std::vector<uint8_t> signature(size);
  if (EVP_PKEY_sign(ctx.get(), signature.data(), &size, digest.data(), digest.size()) != 1)
    return std::nullopt;
  signature.resize(size);
  return signature;
}

}  // namespace RsaKeys
