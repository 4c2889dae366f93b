#include "Aot/ResourcePatch/FsmStates/FsmClearPackageCache.h"

#include <string>
#include <vector>

#include "Aot/ResourcePatch/FsmStates/FsmUpdaterDone.h"
#include "Aot/ResourcePatch/PatchOperation.h"

namespace velmora::game::aot {

void FsmClearPackageCache::Enter() {
  patch::PostStateChange(*this);
  patch::Owner(*this).StartRoutine(Run(this));
}

tasks::Task<> FsmClearPackageCache::Run(FsmClearPackageCache* self) {
  if (std::shared_ptr<packages::Package> package = patch::Package(*self)) {
    // The recorded version stays usable until the new one is recorded, and the one whose modules loaded
    // last until the new one's have loaded: a kill or a failing module leaves a version to fall back to.
    const PatchOperation& owner = patch::Owner(*self);
    std::vector<std::string> keep = {owner.GetLoadedResVersion()};
    if (!owner.IsLastResLocal()) keep.push_back(owner.GetLastResVersion());
    std::shared_ptr<packages::Operation> clear = package->ClearUnusedCacheFiles(keep);
    co_await tasks::WaitFor(*clear);
    if (patch::Ended(*self)) co_return;
  }
  // The clean-up's result changes nothing.
  self->ChangeState<FsmUpdaterDone>();
}

}  // namespace velmora::game::aot
