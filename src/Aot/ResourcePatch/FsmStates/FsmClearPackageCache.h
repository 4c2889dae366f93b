#pragma once

#include "Common/AspectContainer/StateMachine/BaseState.h"
#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// Removes cached files the manifest no longer uses.
class FsmClearPackageCache : public marlo::container::BaseState {
 public:
  void Enter() override;

 private:
  static tasks::Task<> Run(FsmClearPackageCache* self);
};

}  // namespace velmora::game::aot
