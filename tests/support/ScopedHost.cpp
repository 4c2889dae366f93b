/*
 * Gives a test a fresh host whose folders lie under one temporary root, and resets the shared
 * state again at the end.
 */
#include "support/ScopedHost.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/host/FrameLoop.h"
#include "platform/host/HostApplication.h"
#include "platform/host/Resources.h"
#include "platform/packages/PackageManager.h"
#include "platform/tween/Tween.h"

namespace testsupport {

ScopedHost::ScopedHost() {
  std::string pattern = (std::filesystem::temp_directory_path() / "m3host-XXXXXX").string();
  // mkdtemp fills in the X characters in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  root_ = pattern;
  tween::Reset();
  packages::Manager::ResetForTests();
  host::ResetHost();
  host::Application::SetPersistentDataPath(persistentPath());
  host::Application::SetStreamingAssetsPath(streamingAssetsPath());
  host::Resources::SetRoot(resourcesPath());
}

ScopedHost::~ScopedHost() {
  tween::Reset();
  packages::Manager::ResetForTests();
  host::ResetHost();
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root_, ec);
}

std::string ScopedHost::writeFile(const std::string& relativePath, const std::string& content) const {
  std::filesystem::path path = std::filesystem::path(root_) / relativePath;
  std::filesystem::create_directories(path.parent_path());
  // The temporary stream closes at the end of this statement, before the path is returned.
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

}  // namespace testsupport
