/*
 * Serves named files through a LoopbackServer, counting the requests for each and damaging or
 * delaying replies as configured. Contents, faults and counts live in one mutex-guarded block that
 * the handlers look up on each request, so a fault set later affects files already served.
 */
#include "tools/loopback/PackageServer.h"

namespace loopback {

PackageServer::PackageServer() : shared_(std::make_shared<Shared>()), url_(server_.url()) {}

void PackageServer::serve(const std::string& fileName, std::string content) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->files[fileName] = std::move(content);
  }
  // The handler holds its own reference to the state, not a pointer to this object.
  std::shared_ptr<Shared> shared = shared_;
  server_.on("/" + fileName, [shared, fileName](const LoopbackServer::Received&) {
    std::lock_guard<std::mutex> lock(shared->mutex);
    int count = ++shared->counts[fileName];
    std::string body = shared->files[fileName];
    FaultSpec spec;
    if (auto it = shared->faults.find(fileName); it != shared->faults.end()) spec = it->second;
    // The count runs from the file's first request: with times = 2, requests 1 and 2 get the fault
    // and the third is answered normally.
    if (spec.times >= 0 && count > spec.times) spec.fault = Fault::None;
    switch (spec.fault) {
      case Fault::None:
        break;
      case Fault::ServerError:
        return LoopbackServer::Reply::With(500, "server error");
      case Fault::ShortBody:
        body.resize(body.size() / 2);
        break;
      case Fault::WrongBytes:
        if (!body.empty()) body[body.size() / 2] ^= 0x5a;
        break;
      case Fault::Slow:
        // The delay is only recorded here; the server sleeps after this handler returns, with the
        // mutex released.
        return LoopbackServer::Reply::With(200, body, spec.delayMs);
    }
    return LoopbackServer::Reply::With(200, body);
  });
}

void PackageServer::publish(const packages::BuiltPackage& built) {
  for (const packages::SourceFile& f : built.Layout()) serve(f.name, f.bytes);
}

void PackageServer::fault(const std::string& fileName, FaultSpec spec) {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->faults[fileName] = spec;
}

int PackageServer::requests(const std::string& fileName) const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  auto it = shared_->counts.find(fileName);
  return it == shared_->counts.end() ? 0 : it->second;
}

}  // namespace loopback
