#pragma once

#include <optional>
#include <string>

#include "Aot/Internal/WebRecords.h"
#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// Asks the selected environment's router where the hot-update check lives, then asks that check whether
// a forced update is due and where the resource server is. Both calls send the device and application
// description scrambled, and read scrambled replies. A failed call never fails the check: it only leaves
// the results unset, with a warning when a send failed. Main thread only.
class HotFixChecker {
 public:
  static constexpr double kRequestTimeoutSeconds = 3;

  explicit HotFixChecker(double requestTimeoutSeconds = kRequestTimeoutSeconds)
      : requestTimeoutSeconds_(requestTimeoutSeconds) {}

  bool NeedForceUpdate = false;
  std::optional<std::string> HotFixUrl;
  // An empty address counts as set.
  bool NeedHotFix() const { return HotFixUrl.has_value(); }

  // Runs the router call and then the check call. The checker must outlive the task.
  tasks::Task<> Check();

 private:
  // The check service's address from the router, or none.
  tasks::Task<std::optional<std::string>> GetHotFixCheckUrl();
  // Sends the request record to `url`; the unscrambled reply of a 200 answer, or none.
  tasks::Task<std::optional<std::string>> Request(std::string url, CommonRequest request);

  double requestTimeoutSeconds_;
};

}  // namespace velmora::game::aot
