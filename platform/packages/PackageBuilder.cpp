/*
 * Builds a signed package in memory from a list of files, and can write it to a folder. The
 * sources are hashed into a manifest, the manifest is turned into text once, and that text is both
 * signed and stored. The folder writer goes through Layout, so the disk holds the same names and
 * contents that Layout reports.
 */
#include "platform/packages/PackageBuilder.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/packages/PackageFiles.h"

namespace packages {

std::vector<SourceFile> BuiltPackage::Layout() const {
  std::vector<SourceFile> out;
  out.push_back({VersionFileName(manifest.package), versionText});
  out.push_back({ManifestFileName(manifest.package, manifest.version), manifestText});
  out.push_back({SignatureFileName(manifest.package, manifest.version), signature});
  for (const SourceFile& f : files) out.push_back(f);
  return out;
}

BuiltPackage BuildPackage(const std::string& package, const std::string& version,
                          std::vector<SourceFile> files, const std::string& privateSeedHex) {
  if (!IsPlainToken(package)) throw std::invalid_argument("bad package name: " + package);
  if (!IsPlainToken(version)) throw std::invalid_argument("bad version: " + version);
  BuiltPackage built;
  built.manifest.package = package;
  built.manifest.version = version;
  for (const SourceFile& f : files) {
    if (!IsPlainToken(f.name)) throw std::invalid_argument("bad file name: " + f.name);
    built.manifest.files.push_back({f.name, f.bytes.size(), Sha256Hex(f.bytes)});
  }
  built.versionText = version;
  built.manifestText = WriteManifest(built.manifest);
  // The signature covers these exact bytes, so manifestText must be stored as it is and not
  // written out again later.
  built.signature = SignMessage(privateSeedHex, built.manifestText);
  if (built.signature.empty()) throw std::invalid_argument("bad signing seed");
  // Moved only now, because the loop above still had to read the names and bytes.
  built.files = std::move(files);
  return built;
}

bool WritePackageFolder(const BuiltPackage& built, const std::string& folder) {
  std::error_code ec;
  // An error here is not reported by itself; it shows when the first write below fails.
  std::filesystem::create_directories(folder, ec);
  for (const SourceFile& f : built.Layout()) {
    if (!WriteFileAtomic(folder + "/" + f.name, f.bytes)) return false;
  }
  return true;
}

}  // namespace packages
