/*
 * Generates an RSA key with OpenSSL and writes it as XML text, one Base64 element for each number.
 * The private text repeats the public elements and adds the secret ones.
 */
#include "CoderKeys.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "Common/Utils/Base64.h"

namespace {

std::string Element(EVP_PKEY* key, const char* param, const std::string& name) {
  // Starting from null makes OpenSSL allocate the number, which is why it is freed below.
  BIGNUM* bn = nullptr;
  if (EVP_PKEY_get_bn_param(key, param, &bn) != 1) throw std::runtime_error("key part missing");
  // Sized without leading zero bytes; an exponent of 65537 takes three.
  std::vector<uint8_t> bytes(static_cast<size_t>(BN_num_bytes(bn)));
  BN_bn2bin(bn, bytes.data());
  BN_free(bn);
  return "<" + name + ">" + Match3::Util::Base64Encode(bytes) + "</" + name + ">";
}

}  // namespace

XmlKeyPair MakeXmlKeyPair(int bits) {
  // The deleter frees the key even when Element throws.
  std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(EVP_RSA_gen(static_cast<unsigned>(bits)), EVP_PKEY_free);
  if (key == nullptr) throw std::runtime_error("cannot make an RSA key");
  EVP_PKEY* k = key.get();
  const std::string pub =
      Element(k, OSSL_PKEY_PARAM_RSA_N, "Modulus") + Element(k, OSSL_PKEY_PARAM_RSA_E, "Exponent");
  const std::string priv =
      Element(k, OSSL_PKEY_PARAM_RSA_FACTOR1, "P") + Element(k, OSSL_PKEY_PARAM_RSA_FACTOR2, "Q") +
      Element(k, OSSL_PKEY_PARAM_RSA_EXPONENT1, "DP") + Element(k, OSSL_PKEY_PARAM_RSA_EXPONENT2, "DQ") +
      Element(k, OSSL_PKEY_PARAM_RSA_COEFFICIENT1, "InverseQ") + Element(k, OSSL_PKEY_PARAM_RSA_D, "D");
  return {"<RSAKeyValue>" + pub + "</RSAKeyValue>", "<RSAKeyValue>" + pub + priv + "</RSAKeyValue>"};
}
