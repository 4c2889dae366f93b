#pragma once

#include "Aot/Managers/Boot.h"

namespace velmora::game::aot {

// The boot of the boot scene: before the collected managers it runs the hot-update step and loads the
// game modules; once they are started it disables the scene's input-event system and starts loading the
// scene "Login" from the default package, which the game modules then own.
class HotFixBoot final : public Boot {
 public:
  static constexpr const char* kLoginScene = "Login";

 protected:
  tasks::Task<> PreloadData() override;
  void InitializeFinished() override;
};

}  // namespace velmora::game::aot
