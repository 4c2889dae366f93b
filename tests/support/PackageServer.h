#pragma once

#include <string>
#include <vector>

#include "platform/packages/PackageBuilder.h"
#include "support/LoopbackServer.h"
#include "tools/loopback/PackageServer.h"

namespace testsupport {

using loopback::PackageServer;

// The signing seed of test packages and its public key.
inline constexpr const char* kPackageSeed =
    "4c1f9a0e2b7d3c5a6e8f1b2d4a6c8e0f13579bdf2468ace0fdb97531eca86420";
std::string PackagePublicKey();

// Package settings for a test: the test public key, the built-in and cache folders of the host.
void UsePackageSettings();

// A built package from (name, content) pairs, signed with the test seed.
packages::BuiltPackage TestPackage(const std::string& package, const std::string& version,
                                   std::vector<packages::SourceFile> files);

// Writes a package as the application's built-in package (in the host's streaming-assets folder).
void InstallBuiltin(const packages::BuiltPackage& built);

}  // namespace testsupport
