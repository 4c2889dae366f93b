/*
 * Builds, signs and installs packages for tests with one fixed seed.
 */
#include "support/PackageServer.h"

#include "platform/packages/PackageManager.h"

namespace testsupport {

// Derived from the seed TestPackage signs with, so the key in the settings matches its signatures.
std::string PackagePublicKey() { return packages::PublicKeyOf(kPackageSeed); }

void UsePackageSettings() {
  packages::Settings settings;
  settings.manifestPublicKey = PackagePublicKey();
  packages::Manager::SetSettings(settings);
}

packages::BuiltPackage TestPackage(const std::string& package, const std::string& version,
                                   std::vector<packages::SourceFile> files) {
  return packages::BuildPackage(package, version, std::move(files), kPackageSeed);
}

void InstallBuiltin(const packages::BuiltPackage& built) {
  // The folder carries no version, so two versions of one package share it.
  packages::WritePackageFolder(built, packages::Manager::BuiltinRoot() + "/" + built.manifest.package);
}

}  // namespace testsupport
