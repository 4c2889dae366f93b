/*
 * A pass-through step between the finished download and the clean-up of the cache.
 */
#pragma once

#include "Common/AspectContainer/StateMachine/BaseState.h"
#include "platform/tasks/Task.h"

namespace velmora::game::aot {

class FsmDownloadPackageOver : public marlo::container::BaseState {
 public:
  void Enter() override;
};

}  // namespace velmora::game::aot
