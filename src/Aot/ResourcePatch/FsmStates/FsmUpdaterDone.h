#pragma once

#include "Common/AspectContainer/StateMachine/BaseState.h"
#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// Records the version (not in editor simulation) and ends the patch.
class FsmUpdaterDone : public marlo::container::BaseState {
 public:
  void Enter() override;
};

}  // namespace velmora::game::aot
