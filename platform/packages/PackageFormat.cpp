/*
 * Defines how packages are named, written, parsed and authenticated. ParseManifest hands out a
 * manifest only after every entry has passed its checks, and WriteManifest goes the other way.
 * Signatures cover the manifest's text and not its parsed form, so verifying needs the bytes
 * exactly as they were signed. Keys, hashes and signatures pass in and out as hexadecimal text,
 * while OpenSSL's EVP functions work on the raw bytes. Malformed keys or signatures give false or
 * an empty result, not an exception.
 */
#include "platform/packages/PackageFormat.h"

#include <openssl/evp.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

namespace packages {

namespace {

// Compares explicit ASCII ranges, so the answer does not depend on the locale, and path separators
// fall outside the set.
bool IsTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

std::string ToHex(const uint8_t* data, size_t size) {
  static const char* digits = "0123456789abcdef";
  std::string out(size * 2, '0');
  for (size_t i = 0; i < size; ++i) {
    // The high four bits come first: the byte 0xAF becomes "af".
    out[2 * i] = digits[data[i] >> 4];
    out[2 * i + 1] = digits[data[i] & 15];
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Exactly `size` bytes of hexadecimal text (white space around it allowed); none otherwise.
std::optional<std::vector<uint8_t>> FromHex(std::string_view text, size_t size) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // The length must match exactly, so a 32-byte key needs 64 digits after trimming, and the loop
  // below can index the text without further checks.
  if (text.size() != size * 2) return std::nullopt;
  std::vector<uint8_t> out(size);
  for (size_t i = 0; i < size; ++i) {
    int hi = HexValue(text[2 * i]);
    int lo = HexValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // For "1f" this gives 1 * 16 + 15 = 31.
    out[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  return out;
}

// Stricter than HexValue: upper case is refused, because ToHex writes lower case and hashes can
// then be compared as plain strings.
bool IsSha256Hex(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;
using MdCtxPtr = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// Null for a seed that is not 64 hexadecimal digits; SignMessage and PublicKeyOf turn that into an
// empty result.
PkeyPtr PrivateKey(std::string_view seedHex) {
  auto seed = FromHex(seedHex, 32);
  if (!seed) return nullptr;
  return PkeyPtr(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed->data(), seed->size()));
}

}  // namespace

// A linear search that returns a pointer into `files`, so the result is valid only while the
// manifest lives and that vector is unchanged.
const ManifestFile* Manifest::Find(std::string_view name) const {
  for (const ManifestFile& file : files) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

bool IsPlainToken(std::string_view text) {
  // Refusing a leading dot rules out "." and ".." as well as hidden file names.
  if (text.empty() || text.size() > 128 || text.front() == '.') return false;
  for (char c : text) {
    if (!IsTokenChar(c)) return false;
  }
  return true;
}

std::string VersionFileName(std::string_view package) { return std::string(package) + ".version"; }

std::string ManifestFileName(std::string_view package, std::string_view version) {
  return std::string(package) + "_" + std::string(version) + ".json";
}

std::string SignatureFileName(std::string_view package, std::string_view version) {
  return ManifestFileName(package, version) + ".sig";
}

std::optional<std::string> ParseVersionText(std::string_view text) {
  // Measured before trimming, so surrounding white space counts towards the limit.
  if (text.size() > kMaxVersionBytes) return std::nullopt;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (!IsPlainToken(text)) return std::nullopt;
  return std::string(text);
}

std::optional<Manifest> ParseManifest(std::string_view text, std::string_view package,
                                      std::string_view version, std::string* error) {
  auto refuse = [error](std::string why) -> std::optional<Manifest> {
    if (error) *error = "manifest refused: " + why;
    return std::nullopt;
  };
  if (text.size() > kMaxManifestBytes) return refuse("too large");
  // The last argument turns parse exceptions off; malformed text comes back as a discarded value,
  // tested on the next line.
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return refuse("not a JSON object");
  auto pkg = doc.find("package");
  auto ver = doc.find("version");
  auto files = doc.find("files");
  if (pkg == doc.end() || !pkg->is_string() || ver == doc.end() || !ver->is_string() || files == doc.end() ||
      !files->is_array())
    return refuse("package, version or files missing");
  Manifest m;
  m.package = pkg->get<std::string>();
  m.version = ver->get<std::string>();
  if (m.package != package) return refuse("it is for another package");
  // Needed even when the caller accepts any version, since the version becomes part of file names.
  if (!IsPlainToken(m.version)) return refuse("bad version");
  if (!version.empty() && m.version != version) return refuse("it is for another version");
  if (files->size() > kMaxManifestFiles) return refuse("too many files");
  std::set<std::string> names;
  for (const nlohmann::json& entry : *files) {
    if (!entry.is_object()) return refuse("a file entry is not an object");
    auto name = entry.find("name");
    auto size = entry.find("size");
    auto sha = entry.find("sha256");
    // The unsigned test refuses negative and fractional sizes, such as -1 or 1.5, before the
    // conversion to uint64_t below.
    if (name == entry.end() || !name->is_string() || size == entry.end() || !size->is_number_unsigned() ||
        sha == entry.end() || !sha->is_string())
      return refuse("a file entry lacks name, size or sha256");
    ManifestFile f{name->get<std::string>(), size->get<uint64_t>(), sha->get<std::string>()};
    if (!IsPlainToken(f.name)) return refuse("bad file name");
    // A file of exactly 4,294,967,296 bytes (1 << 32) still passes.
    if (f.size > kMaxFileBytes) return refuse("file too large: " + f.name);
    if (!IsSha256Hex(f.sha256)) return refuse("bad sha256 of " + f.name);
    // insert reports false when the name is already present. Unique names mean that Find has only
    // one possible match.
    if (!names.insert(f.name).second) return refuse("duplicate file " + f.name);
    m.files.push_back(std::move(f));
  }
  return m;
}

std::string WriteManifest(const Manifest& manifest) {
  // The ordered type keeps keys in insertion order, so equal manifests give identical text.
  // Changing the order or the indent changes the bytes that get signed.
  nlohmann::ordered_json doc;
  doc["package"] = manifest.package;
  doc["version"] = manifest.version;
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const ManifestFile& f : manifest.files) {
    nlohmann::ordered_json entry;
    entry["name"] = f.name;
    entry["size"] = f.size;
    entry["sha256"] = f.sha256;
    files.push_back(std::move(entry));
  }
  doc["files"] = std::move(files);
  return doc.dump(1);
}

std::string Sha256Hex(std::span<const uint8_t> bytes) {
  std::array<uint8_t, 32> digest{};
  unsigned int length = 0;
  // SHA-256 always yields 32 bytes, which fill the array and become 64 digits.
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
  return ToHex(digest.data(), digest.size());
}

std::string Sha256Hex(std::string_view bytes) {
  return Sha256Hex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<FileDigest> DigestFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  MdCtxPtr ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
  FileDigest out;
  // Hashing in 64 KiB pieces keeps memory use the same however large the file is.
  std::array<char, 1 << 16> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    // The final short read ends the stream but still delivers data: a 70,000-byte file arrives as
    // 65,536 and then 4,464 bytes, and both are hashed.
    std::streamsize got = in.gcount();
    if (got <= 0) break;
    EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(got));
    out.size += static_cast<uint64_t>(got);
  }
  // Reaching the end of the file does not set bad(), but a read error does; without this test the
  // digest of a partial file could be returned.
  if (in.bad()) return std::nullopt;
  std::array<uint8_t, 32> digest{};
  unsigned int length = 0;
  EVP_DigestFinal_ex(ctx.get(), digest.data(), &length);
  out.sha256 = ToHex(digest.data(), digest.size());
  return out;
}

bool VerifySignature(std::string_view publicKeyHex, std::string_view message, std::string_view signatureHex) {
  auto key = FromHex(publicKeyHex, 32);
  auto signature = FromHex(signatureHex, 64);
  if (!key || !signature) return false;
  PkeyPtr pkey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key->data(), key->size()));
  MdCtxPtr ctx(EVP_MD_CTX_new());
  if (!pkey || !ctx) return false;
  // No digest is named because Ed25519 does its own hashing; OpenSSL therefore needs the whole
  // message in one call, as below.
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
  // Compared with 1 because OpenSSL can report errors with negative values, which would otherwise
  // count as true.
  return EVP_DigestVerify(ctx.get(), signature->data(), signature->size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

std::string SignMessage(std::string_view privateSeedHex, std::string_view message) {
  PkeyPtr pkey = PrivateKey(privateSeedHex);
  MdCtxPtr ctx(EVP_MD_CTX_new());
  if (!pkey || !ctx) return {};
  if (EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return {};
  std::array<uint8_t, 64> signature{};
  // Goes in as the buffer's capacity and comes back as the number of bytes written.
  size_t length = signature.size();
  if (EVP_DigestSign(ctx.get(), signature.data(), &length,
                     reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
    return {};
  return ToHex(signature.data(), length);
}

// Derives the public half from the seed, in the form VerifySignature takes as its key.
std::string PublicKeyOf(std::string_view privateSeedHex) {
  PkeyPtr pkey = PrivateKey(privateSeedHex);
  if (!pkey) return {};
  std::array<uint8_t, 32> key{};
  size_t length = key.size();
  if (EVP_PKEY_get_raw_public_key(pkey.get(), key.data(), &length) != 1) return {};
  return ToHex(key.data(), length);
}

}  // namespace packages
