#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/packages/PackageBuilder.h"
#include "tools/loopback/LoopbackServer.h"

namespace loopback {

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

}  // namespace loopback
