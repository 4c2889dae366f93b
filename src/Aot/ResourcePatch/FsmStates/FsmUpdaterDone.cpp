/*
 * Records the package's version, flagged as local when the play mode is Offline, and then finishes
 * the patch; without a package nothing is recorded, but the patch still finishes.
 */
#include "Aot/ResourcePatch/FsmStates/FsmUpdaterDone.h"

#include "Aot/ResourcePatch/PatchOperation.h"

namespace velmora::game::aot {

void FsmUpdaterDone::Enter() {
  BaseState::Enter();
  PatchOperation& owner = patch::Owner(*this);
  const auto playMode = StateMachine()->GetBlackboardValue<packages::PlayMode>("PlayMode");
  if (playMode != packages::PlayMode::EditorSimulation) {
    if (std::shared_ptr<packages::Package> package = patch::Package(*this))
      owner.SetLastResVersion(package->GetPackageVersion(), playMode == packages::PlayMode::Offline);
  }
  owner.SetFinish();
}

}  // namespace velmora::game::aot
