#pragma once

#include "Common/AspectContainer/StateMachine/BaseState.h"
#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// Initialises the package in the play mode's set-up.
class FsmInitializePackage : public marlo::container::BaseState {
 public:
  void Enter() override;

 private:
  static tasks::Task<> Run(FsmInitializePackage* self);
};

}  // namespace velmora::game::aot
