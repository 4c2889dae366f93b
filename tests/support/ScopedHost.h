#pragma once

#include <string>

namespace testsupport {

// A fresh host for one test: every host part (and the tweens) back at its start-up state, with the
// persistent-data, streaming-assets and resources folders inside a new temporary folder (removed
// afterwards). Its end tears the scenes down, calling OnDisable and OnDestroy: declare whatever the
// test's components point to before the ScopedHost so that it is still there.
class ScopedHost {
 public:
  ScopedHost();
  ~ScopedHost();
  ScopedHost(const ScopedHost&) = delete;
  ScopedHost& operator=(const ScopedHost&) = delete;

  const std::string& root() const { return root_; }
  std::string persistentPath() const { return root_ + "/persistent"; }
  std::string resourcesPath() const { return root_ + "/Resources"; }
  std::string streamingAssetsPath() const { return root_ + "/StreamingAssets"; }
  // `relative` below the temporary folder.
  std::string operator/(const std::string& relative) const { return root_ + "/" + relative; }

  // Writes a file below the temporary folder (making its folders); returns its path.
  std::string writeFile(const std::string& relativePath, const std::string& content) const;

 private:
  std::string root_;
};

}  // namespace testsupport
