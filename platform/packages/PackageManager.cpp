/*
 * Holds the process-wide packages, settings and running work, and moves that work along from a
 * host frame service. Starting an operation or watching a download lists it and makes sure the
 * service exists; each Update then steps the listed work and drops what has ended. The folder
 * functions read the settings on every call, so changed settings apply from the next lookup.
 * Destroy leaves the settings and the frame service in place, while ResetForTests clears those
 * too.
 */
#include "platform/packages/PackageManager.h"

#include <algorithm>

#include "platform/host/FrameLoop.h"
#include "platform/host/HostApplication.h"
#include "platform/host/HostTime.h"
#include "platform/packages/Downloader.h"

namespace packages {

namespace {

struct State {
  bool initialized = false;
  Settings settings;
  std::vector<std::shared_ptr<Package>> packages;
  std::vector<std::shared_ptr<CustomOperation>> operations;
  std::vector<std::shared_ptr<Downloader>> downloads;
  int serviceId = 0;
};

// Built on first use, so it is ready even when called during another file's static initialisation.
State& S() {
  static State state;
  return state;
}

void EnsureService() {
  State& s = S();
  // A host reset drops the frame services; a lost one would leave the operations hanging.
  if (s.serviceId == 0 || !host::HasFrameService(s.serviceId))
    s.serviceId = host::AddFrameService([] { Manager::Update(); });
}

}  // namespace

void Manager::Initialize() { S().initialized = true; }

bool Manager::IsInitialized() { return S().initialized; }

void Manager::Destroy() {
  State& s = S();
  // Taken out of the state first and released last, so a package destroyed here finds the manager
  // already emptied and turned off.
  std::vector<std::shared_ptr<Package>> packages = std::move(s.packages);
  s.packages.clear();
  for (auto& d : s.downloads) d->Cancel();
  s.downloads.clear();
  s.operations.clear();
  s.initialized = false;
  packages.clear();
}

const Settings& Manager::GetSettings() { return S().settings; }

void Manager::SetSettings(Settings settings) { S().settings = std::move(settings); }

const char* Manager::DefaultBuiltinFolderName() { return "Packages"; }

std::string Manager::BuiltinRoot() {
  const Settings& s = S().settings;
  if (!s.builtinRoot.empty()) return s.builtinRoot;
  return host::Application::StreamingAssetsPath() + "/" + DefaultBuiltinFolderName();
}

std::string Manager::CacheRoot() {
  const Settings& s = S().settings;
  if (!s.cacheRoot.empty()) return s.cacheRoot;
  return host::Application::PersistentDataPath() + "/PackageCache";
}

std::string Manager::SimulatedBuildFolder(std::string_view package) {
  const Settings& s = S().settings;
  std::string root = s.simulatedBuildRoot.empty()
                         ? host::Application::StreamingAssetsPath() + "/SimulatedBuild"
                         : s.simulatedBuildRoot;
  return root + "/" + std::string(package);
}

std::shared_ptr<Package> Manager::GetPackage(std::string_view name) {
  for (auto& p : S().packages) {
    if (p->PackageName() == name) return p;
  }
  return nullptr;
}

std::shared_ptr<Package> Manager::CreatePackage(std::string_view name) {
  // Returning the existing package keeps names unique in the list, which lets GetPackage and
  // RemovePackage stop at the first match.
  if (auto existing = GetPackage(name)) return existing;
  auto package = std::make_shared<Package>(std::string(name));
  S().packages.push_back(package);
  return package;
}

bool Manager::ContainsPackage(std::string_view name) { return GetPackage(name) != nullptr; }

bool Manager::RemovePackage(std::string_view name) {
  auto& list = S().packages;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p->PackageName() == name; });
  if (it == list.end()) return false;
  // Keeps the package alive until the list is consistent again; if this was the last reference, it
  // is destroyed on return.
  std::shared_ptr<Package> removed = std::move(*it);
  list.erase(it);
  return true;
}

void Manager::StartOperation(std::shared_ptr<CustomOperation> operation) {
  // The flag is not cleared when the operation ends, so a finished one is ignored here too.
  if (!operation || operation->started_) return;
  operation->started_ = true;
  operation->MarkProcessing();
  S().operations.push_back(operation);
  EnsureService();
  // Runs last, once the operation is listed and marked as processing; one that ends inside OnStart
  // is simply dropped by the next Update.
  operation->OnStart();
}

void Manager::Watch(std::shared_ptr<Downloader> downloader) {
  S().downloads.push_back(std::move(downloader));
  EnsureService();
}

void Manager::Update() {
  State& s = S();
  const float dt = host::Time::DeltaTime();
  // Both lists may grow while they are walked.
  for (size_t i = 0; i < s.operations.size(); ++i) {
    // The copied pointer keeps the operation alive, and the index stays usable, if OnUpdate starts
    // another operation and the vector reallocates. The newcomer is then reached in this same
    // pass.
    std::shared_ptr<CustomOperation> op = s.operations[i];
    if (op->Status() == OperationStatus::Processing) op->OnUpdate(dt);
  }
  for (size_t i = 0; i < s.downloads.size(); ++i) {
    std::shared_ptr<Downloader> d = s.downloads[i];
    d->Tick();
  }
  // Finished entries go only after both walks, so no index shifts during them.
  std::erase_if(s.operations, [](const auto& op) { return op->IsDone(); });
  std::erase_if(s.downloads, [](const auto& d) { return d->IsDone(); });
}

void Manager::ResetForTests() {
  Destroy();
  State& s = S();
  // The host may already have dropped the service, so its id is checked before removal.
  if (s.serviceId != 0 && host::HasFrameService(s.serviceId)) host::RemoveFrameService(s.serviceId);
  // Zero makes the next EnsureService register a new service.
  s.serviceId = 0;
  s.settings = Settings();
}

}  // namespace packages
