#pragma once

#include "Common/AspectContainer/StateMachine/BaseState.h"
#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// Makes the downloader of the files the device lacks, stopping one still running.
class FsmCreatePackageDownloader : public marlo::container::BaseState {
 public:
  void Enter() override;
};

}  // namespace velmora::game::aot
