/*
 * Reads module bytes from a resource package and hands them to the module loader, one module at a
 * time. The public load wraps an inner coroutine that handles the metadata modules and then the
 * game modules, both through the same read helper. Settings live in one shared object, from which
 * name lists are copied before waiting. Success or failure is reported to the patch records before
 * the caller learns of it.
 */
#include "Aot/DllLoader/DllLoader.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "Aot/ResourcePatch/PatchOperation.h"
#include "platform/host/HostLog.h"
#include "platform/modules/ModuleLoader.h"
#include "platform/packages/PackageManager.h"

namespace velmora::game::aot {

namespace {

// Built from the defaults on first use, then replaced as a whole by ApplySettings.
DllLoaderSettings& current() {
  static DllLoaderSettings settings = DllLoader::DefaultSettings();
  return settings;
}

// An uninitialised package manager and an unknown package end in the same exception, so callers
// never get a null pointer.
std::shared_ptr<packages::Package> modulePackage() {
  const std::string& name = current().packageName;
  std::shared_ptr<packages::Package> package =
      packages::Manager::IsInitialized() ? packages::Manager::GetPackage(name) : nullptr;
  if (package == nullptr) throw std::runtime_error("resource package " + name + " is not available");
  return package;
}

// The hash the signed manifest gives for the asset.
std::string manifestHash(const packages::Package& package, const std::string& name) {
  // Having no active manifest counts as not finding the asset; both throw, so no module is loaded
  // without an expected hash.
  const packages::Manifest* manifest = package.ActiveManifest();
  const packages::ManifestFile* file = manifest != nullptr ? manifest->Find(name) : nullptr;
  if (file == nullptr) throw std::runtime_error("asset " + name + " is not in the package's manifest");
  return file->sha256;
}

}  // namespace

DllLoaderSettings DllLoader::DefaultSettings() {
  // The package name comes from the struct's own default; only the two lists are filled here.
  // Their order is the load order.
  DllLoaderSettings s;
  s.metadataModules = {"CoreRuntime.dll",      "SystemRuntime.dll",  "SystemCoreRuntime.dll",
                       "JsonSerializer.dll",   "HostJavaBridge.dll", "HostCore.dll",
                       "CooperativeTasks.dll", "TuvoCommon.dll",     "SkeletalAnimation.dll"};
  s.gameModules = {"GameScripts.dll", "TuvoFramework.dll", "IapCenter.dll",
                   "ClanCore.dll",    "Match3.Level.dll",  "TuvoGame.dll"};
  return s;
}

const DllLoaderSettings& DllLoader::Settings() { return current(); }

void DllLoader::ApplySettings(DllLoaderSettings settings) { current() = std::move(settings); }

// The name is taken by value so the coroutine owns it while it is suspended.
tasks::Task<std::vector<uint8_t>> DllLoader::ReadDllBytes(std::string name) {
  std::shared_ptr<packages::Package> package = modulePackage();
  std::shared_ptr<packages::BytesHandle> handle = package->LoadRawFileAsync(name);
  co_await tasks::WaitFor(*handle);
  if (handle->Status() != packages::OperationStatus::Succeeded) {
    throw std::runtime_error("cannot read module asset " + name + ": " + handle->Error());
  }
  // The bytes are held in a local vector before the handle is released, so the result does not
  // depend on the handle.
  std::vector<uint8_t> bytes = handle->Bytes();
  handle->Release();
  co_return bytes;
}

tasks::Task<> DllLoader::LoadMetadataForAOTAssemblies() {
  const modules::MetadataMode mode = modules::MetadataMode::SuperSet;
  // A copy: the settings may change while the load waits.
  const std::vector<std::string> names = current().metadataModules;
  for (const std::string& name : names) {
    tasks::Task<std::vector<uint8_t>> read = ReadDllBytes(name);
    const std::vector<uint8_t> bytes = co_await read;
    // The result is only logged, so a rejected metadata module does not stop the loop. A failed
    // read does, since its exception leaves this coroutine.
    const modules::MetadataResult result = modules::ModuleLoader::LoadSupplementaryMetadata(bytes, mode);
    host::Log("Supplementary metadata " + name + " mode " + modules::ToString(mode) + ": " +
              modules::ToString(result));
  }
}

tasks::Task<> DllLoader::LoadAll() {
  tasks::Task<> metadata = LoadMetadataForAOTAssemblies();
  co_await metadata;
  // Read only after the metadata is done, then copied so that the loop is unaffected by new
  // settings during its waits.
  const std::vector<std::string> names = current().gameModules;
  for (const std::string& name : names) {
    tasks::Task<std::vector<uint8_t>> read = ReadDllBytes(name);
    const std::vector<uint8_t> bytes = co_await read;
    // The expected hash comes from the manifest, not from the bytes just read, so the loader has
    // an independent value to compare. An exception here leaves the later modules unloaded.
    modules::ModuleLoader::LoadModule(name, bytes, manifestHash(*modulePackage(), name));
  }
}

tasks::Task<> DllLoader::Load() {
  // The package version whose modules are loaded, for the patch's records; the settings may change
  // while the load waits.
  const std::string packageName = current().packageName;
  std::shared_ptr<packages::Package> package =
      packages::Manager::IsInitialized() ? packages::Manager::GetPackage(packageName) : nullptr;
  // An unavailable package gives an empty version instead of an error here, so that a failure
  // raised by the reads still reaches the record below.
  const std::string version = package != nullptr ? package->GetPackageVersion() : std::string();
  const std::vector<std::string> names = current().gameModules;
  std::exception_ptr failure;
  try {
    tasks::Task<> all = LoadAll();
    co_await all;
  } catch (...) {
    // Holds the original exception so that the failure is recorded first and the caller then
    // receives the same exception.
    failure = std::current_exception();
  }
  if (failure) {
    PatchOperation::RecordModulesFailed(packageName, version);
    std::rethrow_exception(failure);
  }
  PatchOperation::RecordModulesLoaded(packageName, version);
  // The empty test is needed because front() on an empty vector is undefined.
  host::Log("Game modules loaded, beginning with " + (names.empty() ? std::string("none") : names.front()));
}

}  // namespace velmora::game::aot
