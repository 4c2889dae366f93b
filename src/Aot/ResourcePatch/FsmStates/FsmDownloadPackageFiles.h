#pragma once

#include "Common/AspectContainer/StateMachine/BaseState.h"
#include "platform/tasks/Task.h"

namespace velmora::game::aot {

// Downloads the files, reporting progress and failures; a failed download is tried again a few times,
// then the patch falls back to the built-in resources.
class FsmDownloadPackageFiles : public marlo::container::BaseState {
 public:
  void Enter() override;

 private:
  static tasks::Task<> Run(FsmDownloadPackageFiles* self);
};

}  // namespace velmora::game::aot
