#pragma once

#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// The hot-update step of the boot: the hot-update check, then, unless it asks for a forced update or the
// resource package manager is running already, the resource patch of the default package from the
// address the check gave (none: the patch falls back to the resources inside the application).
class HotFix {
 public:
  HotFix() = delete;
  static tasks::Task<> Start();
};

}  // namespace velmora::game::aot
