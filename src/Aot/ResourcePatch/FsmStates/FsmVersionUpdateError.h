#pragma once

#include "Common/AspectContainer/StateMachine/BaseState.h"
#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// Throws the package away and sets it up again from the built-in resources (ends a downloadable-content
// patch instead); the second time, the patch reports that the built-in resources failed too.
class FsmVersionUpdateError : public marlo::container::BaseState {
 public:
  void Enter() override;

 private:
  static tasks::Task<> Run(FsmVersionUpdateError* self);
};

}  // namespace velmora::game::aot
