#pragma once

#include "Common/AspectContainer/StateMachine/BaseState.h"
#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// Fetches the manifest of the chosen version.
class FsmUpdatePackageManifest : public marlo::container::BaseState {
 public:
  void Enter() override;

 private:
  static tasks::Task<> Run(FsmUpdatePackageManifest* self);
};

}  // namespace velmora::game::aot
