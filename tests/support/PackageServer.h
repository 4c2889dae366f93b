#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/packages/PackageBuilder.h"
#include "support/LoopbackServer.h"

namespace testsupport {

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

// Serves packages at the root of a loopback server, with faults injected per file name.
class PackageServer {
 public:
  enum class Fault { None, ServerError, ShortBody, WrongBytes, Slow };
  struct FaultSpec {
    Fault fault = Fault::None;
    int times = -1;      // requests that get the fault; -1: every one
    int delayMs = 1500;  // for Slow
  };

  PackageServer();
  const std::string& url() const { return url_; }
  // Serves every file of the package; its version file becomes the version the server offers.
  void publish(const packages::BuiltPackage& built);
  // Serves `content` under `fileName` (replacing what was there).
  void serve(const std::string& fileName, std::string content);
  void fault(const std::string& fileName, FaultSpec spec);
  // GET requests for `fileName` so far.
  int requests(const std::string& fileName) const;

 private:
  struct Shared {
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::map<std::string, FaultSpec> faults;
    std::map<std::string, int> counts;
  };
  std::shared_ptr<Shared> shared_;
  LoopbackServer server_;
  std::string url_;
};

}  // namespace testsupport
