#pragma once

#include <string>
#include <vector>

#include "platform/packages/PackageFormat.h"

// Builds packages in the layer's formats: for package tools, test fixtures and the desktop runner.
namespace packages {

struct SourceFile {
  std::string name;   // the asset name, a plain token
  std::string bytes;  // the content
};

struct BuiltPackage {
  Manifest manifest;
  std::string versionText;   // the version file's content
  std::string manifestText;  // the manifest file's content
  std::string signature;     // the signature file's content
  std::vector<SourceFile> files;

  // Every file of the package by its file name: version file, manifest, signature, assets.
  std::vector<SourceFile> Layout() const;
};

// Throws std::invalid_argument for names that are not plain tokens or a bad seed.
BuiltPackage BuildPackage(const std::string& package, const std::string& version,
                          std::vector<SourceFile> files, const std::string& privateSeedHex);

// Writes Layout() into `folder` (made when absent); false when a file cannot be written.
bool WritePackageFolder(const BuiltPackage& built, const std::string& folder);

}  // namespace packages
