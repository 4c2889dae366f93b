#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The package formats. A package's version file holds its version text. Its manifest is a JSON object
// {"package": name, "version": text, "files": [{"name", "size", "sha256"}]} with a detached signature
// file beside it: the Ed25519 signature of the manifest's exact bytes, as 128 hexadecimal digits.
// Every name and version in them is a plain token, so none of them can ever become a path elsewhere.
namespace packages {

struct ManifestFile {
  std::string name;    // the asset name, a plain token
  uint64_t size = 0;   // bytes
  std::string sha256;  // 64 lower-case hexadecimal digits
  bool operator==(const ManifestFile&) const = default;
};

struct Manifest {
  std::string package;
  std::string version;
  std::vector<ManifestFile> files;

  const ManifestFile* Find(std::string_view name) const;
  bool operator==(const Manifest&) const = default;
};

// Limits on what a manifest may declare.
inline constexpr size_t kMaxManifestFiles = 100000;
inline constexpr uint64_t kMaxFileBytes = uint64_t{1} << 32;
inline constexpr size_t kMaxManifestBytes = size_t{16} << 20;
inline constexpr size_t kMaxVersionBytes = 256;

// 1 to 128 characters of letters, digits, '.', '_' and '-', not beginning with '.'.
bool IsPlainToken(std::string_view text);

// File names of a package's parts: "<package>.version", "<package>_<version>.json" and its ".sig".
std::string VersionFileName(std::string_view package);
std::string ManifestFileName(std::string_view package, std::string_view version);
std::string SignatureFileName(std::string_view package, std::string_view version);

// The version text of a version file: trimmed; none when it is not a plain token.
std::optional<std::string> ParseVersionText(std::string_view text);

// Reads a manifest and checks it belongs to `package` at `version` (an empty `version` accepts any);
// none, with the reason in `error`, for anything malformed, oversized, duplicated or unsafe.
std::optional<Manifest> ParseManifest(std::string_view text, std::string_view package,
                                      std::string_view version, std::string* error);
// The manifest as its canonical JSON text.
std::string WriteManifest(const Manifest& manifest);

// SHA-256 as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::span<const uint8_t> bytes);
std::string Sha256Hex(std::string_view bytes);
// The file's SHA-256 and size; none when it cannot be read.
struct FileDigest {
  std::string sha256;
  uint64_t size = 0;
};
std::optional<FileDigest> DigestFile(const std::string& path);

// Ed25519 with keys and signatures as hexadecimal text (32-byte keys, 64-byte signatures). A key or
// signature that is not well-formed never verifies.
bool VerifySignature(std::string_view publicKeyHex, std::string_view message, std::string_view signatureHex);
// For package tools: signs with a 32-byte private seed; empty on a bad seed.
std::string SignMessage(std::string_view privateSeedHex, std::string_view message);
std::string PublicKeyOf(std::string_view privateSeedHex);

}  // namespace packages
