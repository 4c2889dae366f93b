#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Common/AspectContainer/StateMachine/BaseState.h"
#include "platform/packages/Package.h"
#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// Chooses the package version: the server's newest when it belongs to this application and is at least
// as new as what the device has, otherwise the last recorded server version, otherwise the built-in
// resources (through FsmVersionUpdateError).
class FsmUpdatePackageVersion : public marlo::container::BaseState {
 public:
  // A downloadable-content package waits this long for the server's answer.
  static constexpr float kDlcVersionWaitSeconds = 5.0f;

  void Enter() override;

  bool IsOnlineVersionNewer(const packages::VersionRequest& request);
  void LoadPackageOnline(const packages::VersionRequest& request);
  void LoadPackageLocal();
  // The build number: the part after the last "." as a signed 64-bit integer (white space around it and
  // a sign allowed); 0 without a ".", or when that part is not such an integer.
  static int64_t GetResVersion(std::string_view version);
  // Whether the version belongs to the application: it is the application's version, or begins with it
  // followed by ".".
  static bool BelongsToApplication(std::string_view version);

  // The built-in default package's version text; none until it has been read.
  std::optional<std::string> m_inPackageVersion;

 private:
  static tasks::Task<> Run(FsmUpdatePackageVersion* self);
  static tasks::Task<> ReadInPackageVersion(FsmUpdatePackageVersion* self);
};

}  // namespace velmora::game::aot
